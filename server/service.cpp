#include "service.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <ctime>
#include <iostream>

#include "address_limits.h"
#include "arena.h"
#include "board_picture.h"
#include "captcha.h"
#include "charset.h"
#include "client_address.h"
#include "game_page.h"
#include "http_server.h"
#include "pages.h"
#include "registration.h"
#include "weibo.h"
#include "wire.h"

namespace server {
namespace {

constexpr size_t kMaxBody = 64 * 1024;
// Workers serve only requests whose header block has arrived (idle and slow connections wait in
// the epoll thread), so the pool covers database and hashing waits, not open connections.
constexpr size_t kWorkerThreads = 64;
// No client of ours sends more than a dozen headers.
constexpr size_t kMaxHeaderCount = 48;

// A client of ours that is told "noretry" stops asking; one that keeps asking is guessing.
constexpr std::chrono::milliseconds kRefusedSignInHold{1000};

thread_local std::chrono::steady_clock::time_point requestStart;

std::int64_t Now() { return static_cast<std::int64_t>(std::time(nullptr)); }

// The "login" answer: sign in as the linked account with a fresh session.
void WeiboLogin(const WeiboConfig& weibo, Store& store, const httplib::Request& req,
                httplib::Response& res) {
    std::string code = req.get_header_value("Login-WeiboCode");
    auto charset = ParseCharset(req.get_header_value("Login-Charset"));
    if (!charset || code.size() > kMaxHeaderValue || HasControlByte(code)) {
        res.set_header("Login-Result", "invalid");
        return;
    }
    if (weibo.closed) {
        res.set_header("Login-Result", "register");
        return;
    }
    auto user =
        code.empty()
            ? std::nullopt
            : ExchangeWeiboCode(weibo, code,
                                "https://" + req.get_header_value("Host") + "/lumbrook/weibo.htm");
    if (!user) {
        res.set_header("Login-Result", "auth");
        return;
    }
    // A name the client's charset cannot carry could never be typed back at sign-in.
    std::string screenName = KeepRepresentable(user->screenName, *charset);
    if (screenName.empty())
        screenName = "weibo" + user->uid.substr(user->uid.size() > 6 ? user->uid.size() - 6 : 0);
    auto [name, cookie] = store.WeiboSignIn(user->uid, screenName, Now());
    res.set_header("Login-Cookie", cookie);
    res.set_header("Login-UserName", EncodeText(name, *charset));
    res.set_header("Login-Result", "login");
}

// A header value byte for byte: the library trims blanks, but a password may begin or end with
// them. Falls back to the trimmed value where the raw block is not kept (TLS).
std::string AsSent(const httplib::Request& req, const char* name) {
    std::string_view raw = CurrentRawHeaders();
    if (!raw.empty()) return RawHeaderValue(raw, name).value_or("");
    return req.get_header_value(name);
}

void ClientRegistration(Store& store, const httplib::Request& req, httplib::Response& res) {
    RegisterRequest request{
        req.get_header_value("Register-UserName"), AsSent(req, "Register-Password"),
        req.get_header_value("Register-Email"),    req.get_header_value("Register-SessionId"),
        req.get_header_value("Register-Captcha"),  req.get_header_value("Register-Charset")};
    res.set_header("Register-Result", RegisterFromHeaders(store, request, Now()));
}

// Where the request comes from: the peer, or the client a trusted front names. The front adds
// its own X-Forwarded-For header after any the client sent, so its header is the last one.
std::string RequestAddress(const Options& options, const httplib::Request& req) {
    const size_t count = req.get_header_value_count("X-Forwarded-For");
    return ClientAddress(req.remote_addr, options.trustedProxies,
                         count == 0 ? "" : req.get_header_value("X-Forwarded-For", count - 1));
}

bool FromTrustedFront(const Options& options, const httplib::Request& req) {
    return std::find(options.trustedProxies.begin(), options.trustedProxies.end(),
                     req.remote_addr) != options.trustedProxies.end();
}

void Captcha(Store& store, AddressLimiter& captchas, const std::string& address,
             const httplib::Request& req, httplib::Response& res) {
    std::string session = req.get_param_value("session_id");
    if (!IsCaptchaSessionId(session)) {
        res.status = 400;
        return;
    }
    // The store keeps a bounded number of captchas: one address must not push out everyone's.
    if (!captchas.Take(address, std::chrono::steady_clock::now())) {
        res.status = 429;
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
    if (req.get_param_value("cmd") != "ranklist") {
        res.status = 404;
        return;
    }
    std::string encoding = req.get_param_value("encoding");
    auto charset = ParseCharset(encoding);
    if (!charset) {
        res.status = 400;
        return;
    }
    std::string text;
    for (const RankEntry& entry : store.RankList(Now()))
        text += std::to_string(entry.rating) + "|" + entry.name + "\r\n";
    res.set_content(EncodeText(text, *charset), *charset == Charset::kBig5
                                                    ? "text/plain; charset=BIG5"
                                                    : "text/plain; charset=GBK");
}

void ArenaCommand(ArenaService& arena, const Options& options, const httplib::Request& req,
                  httplib::Response& res) {
    const std::string address = RequestAddress(options, req);
    ArenaRequest request{req.get_header_value("Login-Version"),
                         req.get_header_value("Login-UserName"),
                         AsSent(req, "Login-Password"),
                         req.get_header_value("Login-Charset"),
                         req.body,
                         address};
    ArenaResponse response = arena.Handle(request, Now());
    if (!response.cookie.empty()) res.set_header("Login-Cookie", response.cookie);
    res.set_header("Login-Result", response.result);
    // A refused sign-in (a lock, or the address's password budget spent) is answered at once, but
    // the connection's next request waits: a guesser would otherwise be answered as fast as the
    // service can, taking the time of everyone else. A front's connection carries other clients'
    // requests too: there the front has to slow the guesser down.
    if (response.result == "noretry" && !FromTrustedFront(options, req))
        HoldNextRequest(kRefusedSignInHold);
}

// GET "/users/": the client's Weibo sign-in, captcha and registration commands, else a page.
void UsersCommand(Store& store, const WeiboConfig& weibo, AddressLimiter& captchas,
                  const Options& options, const httplib::Request& req, httplib::Response& res) {
    std::string cmd = req.get_param_value("cmd");
    if (cmd == "weibo")
        WeiboLogin(weibo, store, req, res);
    else if (cmd == "captcha")
        Captcha(store, captchas, RequestAddress(options, req), req, res);
    else if (cmd == "register" &&
             (req.has_header("Register-Charset") || req.has_header("Register-UserName")))
        ClientRegistration(store, req, res);
    else
        ServeUsersPage(store, req, res);
}

void PeekCaptcha(Store& store, const httplib::Request& req, httplib::Response& res) {
    auto text = store.PeekCaptcha(req.get_param_value("session_id"));
    if (text)
        res.set_content(*text, "text/plain");
    else
        res.status = 404;
}

// Refuses, before any handler, requests that no client of ours sends: header bytes that C strings
// would cut, too many headers, a body without a length (which would hold a worker until the read
// times out). Starts the request's clock for the access log.
httplib::Server::HandlerResponse Screen(const httplib::Request& req, httplib::Response& res) {
    requestStart = std::chrono::steady_clock::now();
    bool control = HeaderBlockHasControlByte(CurrentRawHeaders());
    for (const auto& [name, value] : req.headers) control = control || HasControlByte(value);
    int refusal = 0;
    if (control)
        refusal = 400;
    else if (req.headers.size() > kMaxHeaderCount)
        refusal = 431;
    else if ((req.method == "POST" || req.method == "PUT") && !req.has_header("Content-Length") &&
             req.get_header_value("Transfer-Encoding") != "chunked")
        refusal = 411;
    if (refusal == 0) return httplib::Server::HandlerResponse::Unhandled;
    res.status = refusal;
    if (req.path == "/pavorel/") res.set_header("Login-Result", "invalid");
    CloseAfterThisRequest();
    return httplib::Server::HandlerResponse::Handled;
}

// One line per request: method, path without its query (queries can carry codes and tokens),
// status and time taken. Never a header value.
void AccessLog(const httplib::Request& req, const httplib::Response& res) {
    auto micros = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - requestStart);
    std::string path = req.path.size() > 200 ? req.path.substr(0, 200) : req.path;
    for (char& c : path)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F || c == ' ') c = '_';
    std::string line = "usercenter: " + req.method + " " + path + " " + std::to_string(res.status) +
                       " " + std::to_string(micros.count() / 1000) + "." +
                       std::to_string(micros.count() / 100 % 10) + " ms\n";
    std::cerr << line;
}

// Everything the service answers, in one table: the client's wire commands, the maker's web
// host, the browser pages, the Weibo stand-in (only when it is switched on) and the test hooks.
struct Route {
    enum class Method { kGet, kPost } method;
    const char* path;  // matched whole
    httplib::Server::Handler handler;
    bool enabled = true;
};

void Routes(httplib::Server& http, const Options& options, Store& store, ArenaService& arena,
            const WeiboConfig& weibo, WeiboStandIn* standIn, PictureService& pictures,
            AddressLimiter& captchas) {
    using enum Route::Method;
    using Request = httplib::Request;
    using Response = httplib::Response;
    auto withStore = [&store](void (*serve)(Store&, const Request&, Response&)) {
        return [&store, serve](const Request& req, Response& res) { serve(store, req, res); };
    };
    auto withPictures = [&pictures](void (*serve)(PictureService&, const Request&, Response&)) {
        return [&pictures, serve](const Request& req, Response& res) { serve(pictures, req, res); };
    };
    auto onStandIn = [standIn](void (WeiboStandIn::*serve)(const Request&, Response&)) {
        return [standIn, serve](const Request& req, Response& res) { (standIn->*serve)(req, res); };
    };
    const Route routes[] = {
        {kPost, "/pavorel/",
         [&](const Request& req, Response& res) { ArenaCommand(arena, options, req, res); }},
        {kGet, "/pavorel/", withStore(RankList)},  // ?cmd=ranklist
        {kGet, "/users/",
         [&](const Request& req, Response& res) {
             UsersCommand(store, weibo, captchas, options, req, res);
         }},
        {kPost, "/users/", withStore(PostUsersForm)},
        {kGet, "/lumbrook/version.jsp", ServeVersion},
        {kGet, "/lumbrook/time.jsp", ServeTime},
        {kGet, "/lumbrook/whatsnew_simp.txt", ServeWhatsNewSimplified},
        {kGet, "/lumbrook/whatsnew_trad.txt", ServeWhatsNewTraditional},
        {kGet, "/advert/advert.js", ServeAdvertScript},
        {kGet, "/lumbrook/lumbrook.htm", ServeProductPage},
        {kGet, "/lumbrook/download.jsp", ServeDownloadPage},
        {kGet, "/lumbrook/iphone.htm", ServeIphonePage},
        {kGet, "/lumbrook/charge.htm", ServeChargePage},
        {kGet, "/lumbrook/help_publish.htm", ServePublishHelpPage},
        {kGet, "/lumbrook/weibo.htm", ServeWeiboLandingPage},
        {kGet, "/lumbrook", ServeWeiboAccountPage},
        {kGet, "/s/", ServeGamePage},
        {kGet, "/pub/board.jsp", withPictures(ServeBoardPicture)},
        {kGet, "/lumbrook/screenshot_thumbnail.gif", withPictures(ServeThumbnail)},
        {kGet, "/oauth2/authorize", onStandIn(&WeiboStandIn::AuthorizePage), standIn != nullptr},
        {kPost, "/oauth2/authorize", onStandIn(&WeiboStandIn::Authorize), standIn != nullptr},
        {kPost, "/oauth2/access_token", onStandIn(&WeiboStandIn::AccessToken), standIn != nullptr},
        {kGet, "/2/users/show.json", onStandIn(&WeiboStandIn::ShowUser), standIn != nullptr},
        {kGet, "/share/share.php", ServeSharePage, standIn != nullptr},
        // Lets the integration tests read a captcha; never enabled in production.
        {kGet, "/test/captcha", withStore(PeekCaptcha), options.testHooks},
    };
    for (const Route& route : routes) {
        if (!route.enabled) continue;
        if (route.method == kGet)
            http.Get(route.path, route.handler);
        else
            http.Post(route.path, route.handler);
    }
    http.set_pre_routing_handler(Screen);
    http.set_logger(AccessLog);
    http.set_exception_handler(
        [](const httplib::Request&, httplib::Response& res, std::exception_ptr error) {
            // A store failure: no result header, so the client reports that the center is
            // unreachable.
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
    if (options.tlsCert.empty())
        return std::make_unique<BoundedServer>(ConnectionLimits{}, kWorkerThreads);
    // Over TLS the library's own connection handling serves (or put a TLS proxy in front).
    auto server =
        std::make_unique<httplib::SSLServer>(options.tlsCert.c_str(), options.tlsKey.c_str());
    if (!server->is_valid()) return nullptr;
    server->new_task_queue = [] { return new httplib::ThreadPool(160); };
    server->set_socket_options([](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    return server;
}

// Why a port cannot be bound, in the system's words.
std::string BindError(const std::string& host, int port) {
    addrinfo hints{}, *found = nullptr;
    hints.ai_socktype = SOCK_STREAM;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0 || !found)
        return "the address cannot be resolved";
    int fd = socket(found->ai_family, SOCK_STREAM, 0);
    int yes = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    int failed = bind(fd, found->ai_addr, found->ai_addrlen) != 0 ? errno : 0;
    close(fd);
    freeaddrinfo(found);
    if (failed == EADDRINUSE)
        return "the port is in use by another program (is another usercenter running?)";
    return failed ? std::strerror(failed) : "the listener could not be opened";
}

// Idle keep-alive connections each hold a descriptor: allow as many as the system lets us.
void RaiseDescriptorLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return;
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
}

}  // namespace

bool RunService(const Options& options, Store& store) {
    auto http = MakeServer(options);
    if (!http) {
        std::cerr << "usercenter: cannot load the TLS certificate or key\n";
        return false;
    }
    RaiseDescriptorLimit();
    int port = options.port;
    bool bound = false;
    if (auto* bounded = dynamic_cast<BoundedServer*>(http.get())) {
        bound = (port = bounded->Bind(options.host, options.port)) > 0;
    } else {
        bound = port == 0 ? (port = http->bind_to_any_port(options.host.c_str())) > 0
                          : http->bind_to_port(options.host.c_str(), port);
    }
    if (!bound) {
        std::cerr << "usercenter: cannot listen on " << options.host << ":" << options.port << ": "
                  << BindError(options.host, options.port) << '\n';
        return false;
    }
    std::string scheme = options.tlsCert.empty() ? "http://" : "https://";
    std::string host =
        options.host == "0.0.0.0" || options.host == "::" ? "127.0.0.1" : options.host;
    if (host.find(':') != std::string::npos) host = "[" + host + "]";
    std::string self = scheme + host + ":" + std::to_string(port);

    WeiboConfig weibo;
    std::unique_ptr<WeiboStandIn> standIn;
    if (options.weiboStandIn) {
        // This service plays Weibo too, with a key and secret of its own (loopback only).
        weibo = {"718290415", RandomHex(16), options.weiboApi.empty() ? self : options.weiboApi,
                 false};
        standIn = std::make_unique<WeiboStandIn>(weibo.key, weibo.secret);
    } else if (options.weiboKey.empty() || options.weiboKey == "off") {
        weibo.closed = true;
    } else {
        weibo = {options.weiboKey, options.weiboSecret,
                 options.weiboApi.empty() ? "https://api.weibo.com" : options.weiboApi, false};
    }

    ArenaService arena(store, options.minVersion);
    PictureService pictures(options.picturesDir.empty() ? ExecutableFolder() : options.picturesDir);
    // Captchas per source address: a person needs a few; the store keeps at most kCaptchaLimit.
    AddressLimiter captchas(20, 10);
    Routes(*http, options, store, arena, weibo, standIn.get(), pictures, captchas);
    http->set_payload_max_length(kMaxBody);
    http->set_keep_alive_max_count(100000);
    http->set_keep_alive_timeout(5);
    http->set_read_timeout(5);
    http->set_write_timeout(5);

    std::signal(SIGPIPE, SIG_IGN);
    // Tests start the service on port 0 and read the address from this line.
    std::cerr << "usercenter: listening on " << self << std::endl;
    if (!pictures.Complete())
        std::cerr << "usercenter: board pictures or the thumbnail are missing under "
                  << (options.picturesDir.empty() ? ExecutableFolder() : options.picturesDir)
                  << '\n';
    return http->listen_after_bind();
}

}  // namespace server
