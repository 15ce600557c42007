// The arena commands posted to "/pavorel/": sign-in by the Login-* headers, then "load",
// "newgame", "suspend", "gameover", "retract" or "rank". The outcome travels only in reply
// headers, as the client reads them.
#pragma once

#include <cstdint>
#include <string>

#include "address_limits.h"
#include "store.h"

namespace server {

// Raw header values and body as they arrived (bytes in the charset the request names).
struct ArenaRequest {
    std::string version;
    std::string userName;
    std::string password;
    std::string charset;
    std::string body;
    std::string address;  // the source address, for the per-address limits
};

// Reply header values, already in the request's charset; empty ones are not sent.
struct ArenaResponse {
    std::string result;  // "Login-Result"
    std::string cookie;  // "Login-Cookie"
};

inline constexpr size_t kMaxHeaderValue = 256;
inline constexpr size_t kMaxMoves = 1000;

class ArenaService {
  public:
    ArenaService(Store& store, double minVersion) : store_(store), minVersion_(minVersion) {}

    ArenaResponse Handle(const ArenaRequest& request, std::int64_t now);

  private:
    Store& store_;
    double minVersion_;
    // Password checks per source address: enough for a club behind one address, far too few to
    // guess with or to keep the hash slots busy.
    AddressLimiter passwordChecks_{30, 30};
};

// The "load" payload: nine fields joined by "|".
std::string FormatStanding(const Standing& standing);

}  // namespace server
