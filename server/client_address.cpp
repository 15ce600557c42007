#include "client_address.h"

#include <arpa/inet.h>

#include <algorithm>

namespace server {

std::optional<std::string> CanonicalAddress(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    if (text.empty() || text.size() >= INET6_ADDRSTRLEN) return std::nullopt;
    const std::string copy(text);
    unsigned char bytes[sizeof(in6_addr)];
    char out[INET6_ADDRSTRLEN];
    for (int family : {AF_INET, AF_INET6}) {
        if (inet_pton(family, copy.c_str(), bytes) == 1 &&
            inet_ntop(family, bytes, out, sizeof out) != nullptr)
            return std::string(out);
    }
    return std::nullopt;
}

std::string ClientAddress(const std::string& peer, const std::vector<std::string>& trustedFronts,
                          std::string_view forwardedFor) {
    if (forwardedFor.empty() ||
        std::find(trustedFronts.begin(), trustedFronts.end(), peer) == trustedFronts.end())
        return peer;
    const size_t comma = forwardedFor.rfind(',');
    const auto last = CanonicalAddress(
        comma == std::string_view::npos ? forwardedFor : forwardedFor.substr(comma + 1));
    return last.value_or(peer);
}

}  // namespace server
