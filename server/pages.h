// The maker's web host as this service serves it: version and clock answers, what-is-new texts,
// the advertisement script, and the plain HTML pages the client opens in the browser.
#pragma once

#include <string>
#include <string_view>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace server {

class Store;

inline constexpr const char* kCurrentVersion = "5.52";

// Escapes &, <, >, " and ' for HTML text and attribute values.
std::string HtmlEscape(std::string_view text);

// A whole page in the house style; body is HTML.
std::string HtmlPage(std::string_view title, std::string_view body);

// The six-line version reply; base is this host's address as the client reaches it.
std::string VersionReply(std::string_view base);

// Answers a browser's GET of "/users/": the home page with the rank list, or the page its "cmd"
// names ("getpassword", "register", "suggest").
void ServeUsersPage(Store& store, const httplib::Request& req, httplib::Response& res);

// Answers the forms posted to "/users/": web registration ("cmd=register") and suggestions
// ("cmd=suggest"); 404 for any other "cmd".
void PostUsersForm(Store& store, const httplib::Request& req, httplib::Response& res);

// The maker's web host, one answer each, whatever the query.
void ServeVersion(const httplib::Request& req, httplib::Response& res);  // version.jsp, GBK
void ServeWhatsNewSimplified(const httplib::Request& req, httplib::Response& res);   // GBK
void ServeWhatsNewTraditional(const httplib::Request& req, httplib::Response& res);  // Big5
void ServeTime(const httplib::Request& req, httplib::Response& res);  // seconds since 1970
void ServeAdvertScript(const httplib::Request& req, httplib::Response& res);
void ServeChargePage(const httplib::Request& req, httplib::Response& res);
void ServeDownloadPage(const httplib::Request& req, httplib::Response& res);
void ServeWeiboLandingPage(const httplib::Request& req, httplib::Response& res);
void ServePublishHelpPage(const httplib::Request& req, httplib::Response& res);
void ServeIphonePage(const httplib::Request& req, httplib::Response& res);
void ServeWeiboAccountPage(const httplib::Request& req, httplib::Response& res);
void ServeProductPage(const httplib::Request& req, httplib::Response& res);

}  // namespace server
