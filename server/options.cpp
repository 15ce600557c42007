#include "options.h"

#include "wire.h"

#include <cstdlib>

namespace server {

const char* Usage() {
    return "usage: usercenter [--listen HOST:PORT] [--data DIR | --database postgresql://...]\n"
           "                  [--tls-cert FILE --tls-key FILE] [--weibo-key KEY --weibo-secret SECRET]\n"
           "                  [--weibo-api URL | --weibo-standin] [--min-version 5.52] [--pictures DIR]\n"
           "                  [--test-hooks]\n"
           "       usercenter admin [--data DIR | --database URL] COMMAND\n"
           "  commands: add-user NAME PASSWORD [EMAIL] | set-balance NAME HUNDREDTHS | set-vip NAME 0|1\n"
           "            set-netwins NAME N | set-password NAME PASSWORD | revoke NAME | list\n"
           "  --weibo-standin: this service plays Weibo itself, for sign-in on one machine; only with a\n"
           "                   loopback --listen address\n"
           "  --pictures DIR: the folder holding IMAGES_S, IMAGES_L, IMAGES_X and WEB for the board\n"
           "                  pictures and the thumbnail; default the folder of this program\n";
}

bool IsLoopbackHost(const std::string& host) {
    return host == "localhost" || host == "::1" || (host.starts_with("127.") && host.find_first_not_of("0123456789.") == std::string::npos);
}

std::string DefaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    std::string base = xdg && *xdg ? std::string(xdg)
                       : home && *home ? std::string(home).append("/.local/share")
                                       : std::string(".");
    return base.append("/lumbrook/usercenter");
}

std::variant<Options, std::string> ParseOptions(const std::vector<std::string>& args) {
    Options options;
    size_t i = 0;
    if (!args.empty() && args[0] == "admin") {
        options.admin = true;
        i = 1;
    }
    auto value = [&]() -> std::optional<std::string> {
        if (i + 1 >= args.size()) return std::nullopt;
        return args[++i];
    };
    for (; i < args.size(); ++i) {
        const std::string& arg = args[i];
        std::optional<std::string> v;
        if (arg == "--test-hooks") {
            options.testHooks = true;
            continue;
        }
        if (arg == "--weibo-standin" && !options.admin) {
            options.weiboStandIn = true;
            continue;
        }
        if (!arg.starts_with("--")) {
            if (!options.admin) return std::string("unexpected argument: ") + arg;
            options.adminArgs.assign(args.begin() + static_cast<long>(i), args.end());
            break;
        }
        if (!(v = value())) return std::string("missing value after ") + arg;
        if (arg == "--data") {
            options.dataDir = *v;
        } else if (arg == "--database") {
            if (!v->starts_with("postgresql://") && !v->starts_with("postgres://"))
                return "--database wants a postgresql:// connection string";
            options.databaseUrl = *v;
        } else if (options.admin) {
            return std::string("unknown option for admin: ") + arg;
        } else if (arg == "--listen") {
            size_t colon = v->rfind(':');
            auto port = colon == std::string::npos ? std::nullopt : ParseInteger(v->substr(colon + 1), 0, 65535);
            if (!port || colon == 0) return "--listen wants HOST:PORT";
            options.host = v->substr(0, colon);
            // An IPv6 address comes in brackets: [::1]:8780.
            if (options.host.size() > 2 && options.host.front() == '[')
                options.host = options.host.substr(1, options.host.size() - 2);
            options.port = static_cast<int>(*port);
        } else if (arg == "--tls-cert") {
            options.tlsCert = *v;
        } else if (arg == "--tls-key") {
            options.tlsKey = *v;
        } else if (arg == "--weibo-key") {
            options.weiboKey = *v;
        } else if (arg == "--weibo-secret") {
            options.weiboSecret = *v;
        } else if (arg == "--weibo-api") {
            options.weiboApi = *v;
        } else if (arg == "--pictures") {
            options.picturesDir = *v;
        } else if (arg == "--min-version") {
            auto version = ParseVersion(*v);
            if (!version) return "--min-version wants a number such as 5.52";
            options.minVersion = *version;
        } else {
            return std::string("unknown option: ") + arg;
        }
    }
    if (options.tlsCert.empty() != options.tlsKey.empty()) return "--tls-cert and --tls-key go together";
    bool closed = options.weiboKey == "off";
    if (!closed && options.weiboKey.empty() != options.weiboSecret.empty())
        return "--weibo-key and --weibo-secret go together";
    if (options.admin && options.adminArgs.empty()) return "admin wants a command";
    if (options.weiboStandIn) {
        // The stand-in signs anyone in under any Weibo name it is shown: never off this machine.
        if (!closed && !options.weiboKey.empty()) return "--weibo-standin and --weibo-key exclude each other";
        if (!IsLoopbackHost(options.host)) return "--weibo-standin needs a loopback --listen address (127.0.0.1, ::1)";
    }
    if (options.dataDir.empty()) options.dataDir = DefaultDataDir();
    return options;
}

}  // namespace server
