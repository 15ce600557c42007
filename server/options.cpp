#include "options.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "client_address.h"
#include "wire.h"

namespace server {

const char* Usage() {
    // Also the source of the manual page (help2man): sections "Usage:", "Options:", ... .
    return "Usage: usercenter [OPTION]...\n"
           "  or:  usercenter admin [--data DIR | --database URL] COMMAND\n"
           "The user center of the Lumbrook Xiangqi arena and the maker's web host in one HTTP\n"
           "service, with its data in SQLite or PostgreSQL; \"admin\" works on the same store.\n"
           "\n"
           "Options:\n"
           "  --listen HOST:PORT       address to listen on (default 127.0.0.1:8780; port 0 takes "
           "a\n"
           "                           free port, named on the first line of standard error)\n"
           "  --data DIR               SQLite folder (default ~/.local/share/lumbrook/usercenter)\n"
           "  --database URL           PostgreSQL connection string "
           "(postgresql://user@host:port/db),\n"
           "                           shared by any number of processes\n"
           "  --tls-cert FILE, --tls-key FILE\n"
           "                           serve HTTPS with this PEM certificate and key\n"
           "  --weibo-key KEY, --weibo-secret SECRET\n"
           "                           a real Weibo application; --weibo-key off closes Weibo "
           "sign-in\n"
           "  --weibo-api URL          base address of the Weibo API\n"
           "  --weibo-standin          this service plays Weibo itself, for sign-in on one "
           "machine;\n"
           "                           only with a loopback --listen address\n"
           "  --min-version V          clients older than V are told they are obsolete (default "
           "5.52)\n"
           "  --pictures DIR           the folder holding IMAGES_S, IMAGES_L, IMAGES_X and WEB for "
           "the\n"
           "                           board pictures and the thumbnail (default this program's "
           "folder)\n"
           "  --trusted-proxy ADDR     an HTTP front at this IP address: the last X-Forwarded-For\n"
           "                           address it sends counts as the client's for sign-in and\n"
           "                           captcha limits (repeatable)\n"
           "  --test-hooks             tests only: captcha texts and the lowest password-hash "
           "cost\n"
           "  -h, --help               print this help and exit\n"
           "\n"
           "Admin commands:\n"
           "  add-user NAME PASSWORD [EMAIL]   a new account\n"
           "  set-balance NAME HUNDREDTHS      the balance for paid retractions\n"
           "  set-vip NAME 0|1                 VIP accounts retract free\n"
           "  set-netwins NAME N               the net wins\n"
           "  set-password NAME PASSWORD       a new password; also lifts a sign-in lock\n"
           "  revoke NAME                      ends every session of the account\n"
           "  list                             the accounts\n"
           "\n"
           "Exit status:\n"
           "  0 on success, 1 on a failure of the service or the store, 2 on a wrong option.\n";
}

bool IsLoopbackHost(const std::string& host) {
    return host == "localhost" || host == "::1" ||
           (host.starts_with("127.") && host.find_first_not_of("0123456789.") == std::string::npos);
}

std::string DefaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    std::string base = xdg && *xdg     ? std::string(xdg)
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
        static constexpr const char* kValued[] = {
            "--data",      "--database",     "--listen",    "--tls-cert", "--tls-key",
            "--weibo-key", "--weibo-secret", "--weibo-api", "--pictures", "--min-version", "--trusted-proxy"};
        if (std::find(std::begin(kValued), std::end(kValued), arg) == std::end(kValued))
            return std::string("unknown option: ") + arg;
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
            auto port = colon == std::string::npos ? std::nullopt
                                                   : ParseInteger(v->substr(colon + 1), 0, 65535);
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
        } else if (arg == "--trusted-proxy") {
            auto address = CanonicalAddress(*v);
            if (!address) return "--trusted-proxy wants an IP address such as 127.0.0.1";
            options.trustedProxies.push_back(*address);
        } else if (arg == "--min-version") {
            auto version = ParseVersion(*v);
            if (!version) return "--min-version wants a number such as 5.52";
            options.minVersion = *version;
        } else {
            return std::string("unknown option: ") + arg;
        }
    }
    if (options.tlsCert.empty() != options.tlsKey.empty())
        return "--tls-cert and --tls-key go together";
    bool closed = options.weiboKey == "off";
    if (!closed && options.weiboKey.empty() != options.weiboSecret.empty())
        return "--weibo-key and --weibo-secret go together";
    if (options.admin && options.adminArgs.empty()) return "admin wants a command";
    if (options.weiboStandIn) {
        // The stand-in signs anyone in under any Weibo name it is shown: never off this machine.
        if (!closed && !options.weiboKey.empty())
            return "--weibo-standin and --weibo-key exclude each other";
        if (!IsLoopbackHost(options.host))
            return "--weibo-standin needs a loopback --listen address (127.0.0.1, ::1)";
    }
    if (options.dataDir.empty()) options.dataDir = DefaultDataDir();
    return options;
}

}  // namespace server
