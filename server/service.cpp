#include "service.h"

#include "arena.h"
#include "board_picture.h"
#include "captcha.h"
#include "charset.h"
#include "game_page.h"
#include "pages.h"
#include "registration.h"
#include "weibo.h"
#include "wire.h"

#include <httplib.h>

#include <csignal>
#include <ctime>
#include <iostream>

namespace server {
namespace {

constexpr size_t kMaxBody = 64 * 1024;
// A keep-alive connection holds its worker thread, so the pool must cover every open connection
// a busy club produces; idle connections are dropped after a few seconds.
constexpr size_t kWorkerThreads = 160;

std::int64_t Now() { return static_cast<std::int64_t>(std::time(nullptr)); }

// The "login" answer: sign in as the linked account with a fresh session.
void WeiboLogin(const WeiboConfig& weibo, Store& store, const httplib::Request& req, httplib::Response& res) {
    std::string code = req.get_header_value("Login-WeiboCode");
    auto charset = ParseCharset(req.get_header_value("Login-Charset"));
    if (!charset || code.size() > kMaxHeaderValue || HasLineBreak(code)) {
        res.set_header("Login-Result", "invalid");
        return;
    }
    if (weibo.closed) {
        res.set_header("Login-Result", "register");
        return;
    }
    auto user = code.empty() ? std::nullopt
                             : ExchangeWeiboCode(weibo, code, "https://" + req.get_header_value("Host") +
                                                                  "/lumbrook/weibo.htm");
    if (!user) {
        res.set_header("Login-Result", "auth");
        return;
    }
    auto [name, cookie] = store.WeiboSignIn(user->uid, user->screenName, Now());
    res.set_header("Login-Cookie", cookie);
    res.set_header("Login-UserName", EncodeText(name, *charset));
    res.set_header("Login-Result", "login");
}

void ClientRegistration(Store& store, const httplib::Request& req, httplib::Response& res) {
    RegisterRequest request{req.get_header_value("Register-UserName"), req.get_header_value("Register-Password"),
                            req.get_header_value("Register-Email"),    req.get_header_value("Register-SessionId"),
                            req.get_header_value("Register-Captcha"),  req.get_header_value("Register-Charset")};
    res.set_header("Register-Result", RegisterFromHeaders(store, request, Now()));
}

void Captcha(Store& store, const httplib::Request& req, httplib::Response& res) {
    std::string session = req.get_param_value("session_id");
    if (!IsCaptchaSessionId(session)) {
        res.status = 400;
        return;
    }
    std::string text = NewCaptchaText();
    std::string gif = RenderCaptchaGif(text);
    if (gif.empty()) {
        res.status = 500;
        return;
    }
    store.PutCaptcha(session, text, Now());
    res.set_header("Cache-Control", "no-store");
    res.set_content(gif, "image/gif");
}

void RankList(Store& store, const httplib::Request& req, httplib::Response& res) {
    std::string encoding = req.get_param_value("encoding");
    auto charset = ParseCharset(encoding);
    if (!charset) {
        res.status = 400;
        return;
    }
    std::string text;
    for (const RankEntry& entry : store.RankList(Now())) text += std::to_string(entry.rating) + "|" + entry.name + "\r\n";
    res.set_content(EncodeText(text, *charset), *charset == Charset::kBig5 ? "text/plain; charset=BIG5"
                                                                           : "text/plain; charset=GBK");
}

void Routes(httplib::Server& http, const Options& options, Store& store, ArenaService& arena,
            const WeiboConfig& weibo, PictureService& pictures) {
    http.Post("/pavorel/", [&](const httplib::Request& req, httplib::Response& res) {
        ArenaRequest request{req.get_header_value("Login-Version"), req.get_header_value("Login-UserName"),
                             req.get_header_value("Login-Password"), req.get_header_value("Login-Charset"), req.body};
        ArenaResponse response = arena.Handle(request, Now());
        if (!response.cookie.empty()) res.set_header("Login-Cookie", response.cookie);
        res.set_header("Login-Result", response.result);
    });
    http.Get("/pavorel/", [&](const httplib::Request& req, httplib::Response& res) {
        if (req.get_param_value("cmd") == "ranklist") RankList(store, req, res);
        else res.status = 404;
    });
    http.Get("/users/", [&](const httplib::Request& req, httplib::Response& res) {
        std::string cmd = req.get_param_value("cmd");
        if (cmd == "weibo") WeiboLogin(weibo, store, req, res);
        else if (cmd == "captcha") Captcha(store, req, res);
        else if (cmd == "register" && (req.has_header("Register-Charset") || req.has_header("Register-UserName")))
            ClientRegistration(store, req, res);
        else ServeUsersPage(store, req, res);
    });
    RegisterPages(http, store);
    RegisterGamePage(http);
    RegisterPictures(http, pictures);
    if (options.testHooks) {
        // Lets the integration tests read a captcha; never enabled in production.
        http.Get("/test/captcha", [&](const httplib::Request& req, httplib::Response& res) {
            auto text = store.PeekCaptcha(req.get_param_value("session_id"));
            if (text) res.set_content(*text, "text/plain");
            else res.status = 404;
        });
    }
    http.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr error) {
        // A store failure: no result header, so the client reports that the center is unreachable.
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            std::cerr << "usercenter: " << e.what() << '\n';
        } catch (...) {
        }
        res.status = 500;
    });
}

std::unique_ptr<httplib::Server> MakeServer(const Options& options) {
    if (options.tlsCert.empty()) return std::make_unique<httplib::Server>();
    auto server = std::make_unique<httplib::SSLServer>(options.tlsCert.c_str(), options.tlsKey.c_str());
    if (!server->is_valid()) return nullptr;
    return server;
}

}  // namespace

bool RunService(const Options& options, Store& store) {
    auto http = MakeServer(options);
    if (!http) {
        std::cerr << "usercenter: cannot load the TLS certificate or key\n";
        return false;
    }
    int port = options.port;
    bool bound = port == 0 ? (port = http->bind_to_any_port(options.host.c_str())) > 0
                           : http->bind_to_port(options.host.c_str(), port);
    if (!bound) {
        std::cerr << "usercenter: cannot listen on " << options.host << ":" << options.port << '\n';
        return false;
    }
    std::string scheme = options.tlsCert.empty() ? "http://" : "https://";
    std::string host = options.host == "0.0.0.0" || options.host == "::" ? "127.0.0.1" : options.host;
    if (host.find(':') != std::string::npos) host = "[" + host + "]";
    std::string self = scheme + host + ":" + std::to_string(port);

    WeiboConfig weibo;
    std::unique_ptr<WeiboStandIn> standIn;
    if (options.weiboKey == "off") {
        weibo.closed = true;
    } else if (options.weiboKey.empty()) {
        // No real application: this service plays Weibo too, with a key and secret of its own.
        weibo = {"718290415", RandomHex(16), options.weiboApi.empty() ? self : options.weiboApi, false};
        standIn = std::make_unique<WeiboStandIn>(weibo.key, weibo.secret);
        standIn->Register(*http);
    } else {
        weibo = {options.weiboKey, options.weiboSecret,
                 options.weiboApi.empty() ? "https://api.weibo.com" : options.weiboApi, false};
    }

    ArenaService arena(store, options.minVersion);
    PictureService pictures(options.picturesDir.empty() ? ExecutableFolder() : options.picturesDir);
    Routes(*http, options, store, arena, weibo, pictures);
    http->new_task_queue = [] { return new httplib::ThreadPool(kWorkerThreads); };
    http->set_payload_max_length(kMaxBody);
    http->set_keep_alive_max_count(100000);
    http->set_keep_alive_timeout(5);
    http->set_read_timeout(10);
    http->set_write_timeout(10);

    std::signal(SIGPIPE, SIG_IGN);
    // Tests start the service on port 0 and read the address from this line.
    std::cerr << "usercenter: listening on " << self << std::endl;
    if (!pictures.Complete())
        std::cerr << "usercenter: board pictures or the thumbnail are missing under "
                  << (options.picturesDir.empty() ? ExecutableFolder() : options.picturesDir) << '\n';
    return http->listen_after_bind();
}

}  // namespace server
