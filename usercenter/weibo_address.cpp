#include "usercenter/weibo_address.h"

#include "app/hosts.h"

namespace usercenter {

std::string WeiboRedirectAddress(std::string_view userCenterBase) {
    std::string_view authority = userCenterBase;
    if (const size_t scheme = authority.find("://"); scheme != std::string_view::npos) {
        authority = authority.substr(scheme + 3);
    }
    authority = authority.substr(0, authority.find_first_of("/?#"));
    if (const size_t at = authority.rfind('@'); at != std::string_view::npos) {
        authority = authority.substr(at + 1);
    }
    if (authority.empty()) return {};
    // The HTTP layer and the browser both write the host in lower case; the port stays as given.
    std::string host(authority);
    for (char& c : host) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return "https://" + host + "/lumbrook/weibo.htm";
}

std::string WeiboAuthorizeAddress(std::string_view apiBase, std::string_view appKey,
                                  std::string_view redirect) {
    return app::SecureUrl(apiBase, "/oauth2/authorize") + "?client_id=" + std::string(appKey) +
           "&response_type=code&redirect_uri=" + std::string(redirect);
}

WeiboLanding ReadWeiboLanding(std::string_view address, std::string_view redirect) {
    WeiboLanding landing;
    if (redirect.empty() || !address.starts_with(redirect)) return landing;
    landing.reached = true;
    std::string_view rest = address.substr(redirect.size());
    if (rest.empty() || (rest.front() != '#' && rest.front() != '?')) return landing;
    rest.remove_prefix(1);
    while (true) {
        const size_t end = rest.find('&');
        const std::string_view piece = rest.substr(0, end);
        if (piece.starts_with("code=")) landing.code = piece.substr(5);
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return landing;
}

}  // namespace usercenter
