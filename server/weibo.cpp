#include "weibo.h"

#include <httplib.h>

#include "pages.h"
#include "passwords.h"

namespace server {
namespace {

constexpr auto kGrantLifetime = std::chrono::minutes(5);
constexpr size_t kGrantLimit = 10000;

void AppendUtf8(std::string& out, unsigned code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

std::string JsonString(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (static_cast<unsigned char>(c) < 0x20) continue;
        out += c;
    }
    return out + "\"";
}

}  // namespace

std::optional<std::string> JsonField(std::string_view json, std::string_view key) {
    std::string quoted = std::string("\"").append(key).append("\"");
    size_t at = 0;
    while ((at = json.find(quoted, at)) != std::string_view::npos) {
        size_t pos = json.find_first_not_of(" \t\r\n", at + quoted.size());
        at += quoted.size();
        if (pos == std::string_view::npos || json[pos] != ':') continue;
        pos = json.find_first_not_of(" \t\r\n", pos + 1);
        if (pos == std::string_view::npos) return std::nullopt;
        if (json[pos] != '"') {
            size_t end = json.find_first_of(",} \t\r\n", pos);
            std::string number(json.substr(pos, end - pos));
            if (number.empty() || number.find_first_not_of("-0123456789.eE+") != std::string::npos)
                return std::nullopt;
            return number;
        }
        std::string out;
        for (size_t i = pos + 1; i < json.size(); ++i) {
            char c = json[i];
            if (c == '"') return out;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (++i >= json.size()) return std::nullopt;
            switch (json[i]) {
                case 'n':
                    out += '\n';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'u': {
                    if (i + 4 >= json.size()) return std::nullopt;
                    unsigned code = std::stoul(std::string(json.substr(i + 1, 4)), nullptr, 16);
                    AppendUtf8(out, code);
                    i += 4;
                    break;
                }
                default:
                    out += json[i];
            }
        }
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<WeiboUser> ExchangeWeiboCode(const WeiboConfig& config, const std::string& code,
                                           const std::string& redirectUri) {
    try {
        httplib::Client client(config.apiBase);
        client.set_connection_timeout(5);
        client.set_read_timeout(5);
        httplib::Params form{{"client_id", config.key},
                             {"client_secret", config.secret},
                             {"grant_type", "authorization_code"},
                             {"code", code},
                             {"redirect_uri", redirectUri}};
        auto token = client.Post("/oauth2/access_token", form);
        if (!token || token->status != 200) return std::nullopt;
        auto accessToken = JsonField(token->body, "access_token");
        auto uid = JsonField(token->body, "uid");
        if (!accessToken || !uid || accessToken->empty() || uid->empty()) return std::nullopt;
        httplib::Params query{{"access_token", *accessToken}, {"uid", *uid}};
        auto user = client.Get("/2/users/show.json", query, httplib::Headers{});
        if (!user || user->status != 200) return std::nullopt;
        auto name = JsonField(user->body, "screen_name");
        if (!name || name->empty()) return std::nullopt;
        return WeiboUser{*uid, *name};
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool IsLoopbackRedirect(std::string_view uri) {
    for (std::string_view scheme : {"http://", "https://"}) {
        if (!uri.starts_with(scheme)) continue;
        std::string_view rest = uri.substr(scheme.size());
        size_t slash = rest.find('/');
        if (slash == std::string_view::npos || rest.substr(slash) != "/lumbrook/weibo.htm")
            return false;
        std::string_view host = rest.substr(0, slash);
        size_t colon = host.rfind(':');
        if (colon != std::string_view::npos && host.find(']') == std::string_view::npos) {
            std::string_view port = host.substr(colon + 1);
            if (port.empty() || port.find_first_not_of("0123456789") != std::string_view::npos)
                return false;
            host = host.substr(0, colon);
        } else if (host.starts_with("[::1]")) {
            host = "[::1]";
        }
        return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
    }
    return false;
}

std::string WeiboStandIn::Signature(const std::string& uid) const {
    return CookieDigest(secret_ + ":" + uid).substr(0, 32);
}

std::string WeiboStandIn::StandInUser(const httplib::Request& req) const {
    std::string cookies = req.get_header_value("Cookie");
    const std::string key = "weibo_standin=";
    size_t at = cookies.find(key);
    if (at == std::string::npos) return {};
    std::string value = cookies.substr(at + key.size(), cookies.find(';', at) - at - key.size());
    size_t dot = value.find('.');
    if (dot == std::string::npos) return {};
    std::string uid = value.substr(0, dot);
    if (uid.empty() || uid.size() > 20 || uid.find_first_not_of("0123456789") != std::string::npos)
        return {};
    return value.substr(dot + 1) == Signature(uid) ? uid : std::string();
}

std::string WeiboStandIn::Issue(std::map<std::string, Grant>& table, const WeiboUser& user) {
    std::lock_guard lock(mutex_);
    auto now = std::chrono::steady_clock::now();
    std::erase_if(table, [now](const auto& item) { return item.second.expires < now; });
    if (table.size() >= kGrantLimit) table.erase(table.begin());
    std::string key = RandomHex(16);
    table[key] = Grant{user, now + kGrantLifetime};
    return key;
}

std::optional<WeiboUser> WeiboStandIn::Take(std::map<std::string, Grant>& table,
                                            const std::string& key, bool once) {
    std::lock_guard lock(mutex_);
    auto found = table.find(key);
    if (found == table.end() || found->second.expires < std::chrono::steady_clock::now())
        return std::nullopt;
    WeiboUser user = found->second.user;
    if (once) table.erase(found);
    return user;
}

void WeiboStandIn::AuthorizePage(const httplib::Request& req, httplib::Response& res) {
    std::string redirect = req.get_param_value("redirect_uri");
    if (req.get_param_value("client_id") != key_ || !IsLoopbackRedirect(redirect)) {
        res.status = 400;
        res.set_content(HtmlPage("微博授权", "<p>应用或回调地址无效。</p>"),
                        "text/html; charset=UTF-8");
        return;
    }
    std::string body =
        "<p>本机微博替身：输入一个微博昵称即可授权云枰登录。</p>"
        "<form method=\"post\" action=\"/oauth2/authorize\">"
        "<input type=\"hidden\" name=\"client_id\" value=\"" +
        HtmlEscape(key_) +
        "\">"
        "<input type=\"hidden\" name=\"redirect_uri\" value=\"" +
        HtmlEscape(redirect) +
        "\">"
        "<p><label>微博昵称 <input name=\"screen_name\" maxlength=\"20\" required></label></p>"
        "<p><button name=\"action\" value=\"allow\">授权</button> "
        "<button name=\"action\" value=\"deny\">取消</button></p></form>";
    res.set_content(HtmlPage("微博授权", body), "text/html; charset=UTF-8");
}

void WeiboStandIn::Authorize(const httplib::Request& req, httplib::Response& res) {
    std::string redirect = req.get_param_value("redirect_uri");
    std::string name = req.get_param_value("screen_name");
    if (req.get_param_value("client_id") != key_ || !IsLoopbackRedirect(redirect)) {
        res.status = 400;
        return;
    }
    if (req.get_param_value("action") == "deny" || name.empty() || name.size() > 60) {
        res.set_redirect(redirect + "?error=access_denied");
        return;
    }
    // The browser's stand-in user: the one its stand-in cookie names, or a new one. A typed
    // name is only the screen name, so typing another player's name never reaches their
    // account.
    std::string uid = StandInUser(req);
    if (uid.empty()) {
        uid = "9";
        for (char c : RandomHex(8))
            uid += static_cast<char>('0' + (c <= '9' ? c - '0' : c - 'a') % 10);
    }
    res.set_header("Set-Cookie", "weibo_standin=" + uid + "." + Signature(uid) +
                                     "; Path=/oauth2; HttpOnly; SameSite=Lax; Max-Age=31536000");
    res.set_redirect(redirect + "?code=" + Issue(codes_, {uid, name}));
}

void WeiboStandIn::AccessToken(const httplib::Request& req, httplib::Response& res) {
    auto user = Take(codes_, req.get_param_value("code"), true);
    bool client =
        req.get_param_value("client_id") == key_ && req.get_param_value("client_secret") == secret_;
    if (!user || !client || req.get_param_value("grant_type") != "authorization_code") {
        res.status = 400;
        res.set_content("{\"error\":\"invalid_grant\",\"error_code\":21325}", "application/json");
        return;
    }
    std::string token = Issue(tokens_, *user);
    res.set_content("{\"access_token\":" + JsonString(token) +
                        ",\"remind_in\":\"300\",\"expires_in\":300,"
                        "\"uid\":" +
                        JsonString(user->uid) + "}",
                    "application/json");
}

void WeiboStandIn::ShowUser(const httplib::Request& req, httplib::Response& res) {
    auto user = Take(tokens_, req.get_param_value("access_token"), false);
    if (!user || user->uid != req.get_param_value("uid")) {
        res.status = 403;
        res.set_content("{\"error\":\"invalid_access_token\",\"error_code\":21332}",
                        "application/json");
        return;
    }
    res.set_content("{\"id\":" + user->uid + ",\"idstr\":" + JsonString(user->uid) +
                        ",\"screen_name\":" + JsonString(user->screenName) + "}",
                    "application/json");
}

void ServeSharePage(const httplib::Request& req, httplib::Response& res) {
    std::string body = "<p>本机微博替身：以下内容将分享到微博。</p><blockquote><p>" +
                       HtmlEscape(req.get_param_value("title")) + "</p>";
    std::string url = req.get_param_value("url"), pic = req.get_param_value("pic");
    auto web = [](const std::string& address) {
        return address.starts_with("http://") || address.starts_with("https://");
    };
    if (!web(url)) url.clear();
    if (!web(pic)) pic.clear();
    if (!url.empty())
        body += "<p><a href=\"" + HtmlEscape(url) + "\">" + HtmlEscape(url) + "</a></p>";
    if (!pic.empty()) body += "<p><img alt=\"棋盘\" src=\"" + HtmlEscape(pic) + "\"></p>";
    body += "</blockquote>";
    res.set_content(HtmlPage("分享到微博", body), "text/html; charset=UTF-8");
}

}  // namespace server
