// The address a request comes from, for the per-address budgets and locks. Behind an HTTP front
// every request arrives from the front, so the front's own record of its client counts instead,
// but only from a front the operator named: anyone else could write the header.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace server {

// The IP address in text, in the form inet_ntop writes it; nullopt for anything else.
std::optional<std::string> CanonicalAddress(std::string_view text);

// peer itself, unless it is one of trustedFronts and forwardedFor (the X-Forwarded-For value)
// ends in an address: then that last address, the one the front appended. Earlier entries
// came from the client and prove nothing.
std::string ClientAddress(const std::string& peer, const std::vector<std::string>& trustedFronts,
                          std::string_view forwardedFor);

}  // namespace server
