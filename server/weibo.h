// Weibo sign-in: the exchange of an authorization code for the Weibo user, against Weibo's API
// or against the local stand-in that this service serves when it has no real application key.
#pragma once

#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace server {

struct WeiboUser {
    std::string uid;
    std::string screenName;
};

struct WeiboConfig {
    std::string key;
    std::string secret;
    std::string apiBase;  // "https://api.weibo.com", or this service's own loopback address
    bool closed = false;  // Weibo sign-in switched off by the operator
};

// Reads one top-level field of a flat JSON object as text (a string unescaped, a number as
// written). Returns nullopt when the field is missing or not a string or number.
std::optional<std::string> JsonField(std::string_view json, std::string_view key);

// Exchanges an authorization code for the Weibo user: the token endpoint, then the user
// endpoint. Returns nullopt on any failure.
std::optional<WeiboUser> ExchangeWeiboCode(const WeiboConfig& config, const std::string& code,
                                           const std::string& redirectUri);

// True for the redirect address the stand-in may send a browser to: the sign-in landing page of
// a loopback host.
bool IsLoopbackRedirect(std::string_view uri);

// The stand-in for Weibo on one machine: authorize page, token and user endpoints, share page.
// Codes and tokens live in memory for a few minutes; their number is bounded.
class WeiboStandIn {
  public:
    WeiboStandIn(std::string key, std::string secret)
        : key_(std::move(key)), secret_(std::move(secret)) {}

    // GET "/oauth2/authorize": the page asking for a screen name (400 for a foreign application or
    // redirect address).
    void AuthorizePage(const httplib::Request& req, httplib::Response& res);
    // POST "/oauth2/authorize": redirects the browser with a code, bound to its stand-in user.
    void Authorize(const httplib::Request& req, httplib::Response& res);
    // POST "/oauth2/access_token": a single-use code for a token.
    void AccessToken(const httplib::Request& req, httplib::Response& res);
    // GET "/2/users/show.json": the user a token belongs to.
    void ShowUser(const httplib::Request& req, httplib::Response& res);

  private:
    struct Grant {
        WeiboUser user;
        std::chrono::steady_clock::time_point expires;
    };
    std::string Issue(std::map<std::string, Grant>& table, const WeiboUser& user);
    // The stand-in user id a browser's signed cookie names; empty without a valid one.
    std::string StandInUser(const httplib::Request& req) const;
    std::string Signature(const std::string& uid) const;
    std::optional<WeiboUser> Take(std::map<std::string, Grant>& table, const std::string& key,
                                  bool once);

    std::string key_;
    std::string secret_;
    std::mutex mutex_;
    std::map<std::string, Grant> codes_;
    std::map<std::string, Grant> tokens_;
};

// GET "/share/share.php": what a share to Weibo would show.
void ServeSharePage(const httplib::Request& req, httplib::Response& res);

}  // namespace server
