#pragma once
// The addresses of the Weibo sign-in (OAuth 2.0 authorization-code flow) and the reading of the
// address Weibo sends the browser back to.
#include <string>
#include <string_view>

namespace usercenter {

// The landing page Weibo sends the browser back to: "https://" + the user center's host and port
// as the base names them (any user part dropped, host in lower case) + "/lumbrook/weibo.htm".
// The user center names this address again when it trades the code, built from the Host header
// of the client's request, so both must name the host the same way. Returns "" for a base
// without a host.
std::string WeiboRedirectAddress(std::string_view userCenterBase);

// Weibo's authorization page on the API host: "/oauth2/authorize?client_id=" + appKey +
// "&response_type=code&redirect_uri=" + redirect, the redirect placed unencoded. A loopback API
// host (the user center's own stand-in) keeps its scheme; any other is reached over HTTPS.
std::string WeiboAuthorizeAddress(std::string_view apiBase, std::string_view appKey,
                                  std::string_view redirect);

// What an address means to the sign-in window.
struct WeiboLanding {
    bool reached = false;  // the address begins with the redirect address: the window closes
    std::string code;      // the last "code=" piece after a '#' or '?' that follows it, as sent
};
// An address that does not begin with redirect (exact, case-sensitive) is not a landing; an
// empty redirect matches nothing.
WeiboLanding ReadWeiboLanding(std::string_view address, std::string_view redirect);

}  // namespace usercenter
