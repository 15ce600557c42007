// Password hashes and session cookies (libsodium). Call InitCrypto once before anything else.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace server {

// Initialises libsodium; false when it cannot be used.
bool InitCrypto();

// Cost of new password hashes. kLight exists only for tests (the --test-hooks switch); stored
// hashes carry their own cost, so verification works for either.
enum class HashCost { kInteractive, kLight };

// The Argon2id hash string of a password; empty when hashing fails (out of memory).
std::string HashPassword(std::string_view password, HashCost cost);

// Checks a password against a hash string in constant time. An empty hash matches nothing, but
// costs the same time, so an unknown user cannot be told from a wrong password by timing.
bool VerifyPassword(std::string_view password, const std::string& hash);

// The same check, but nullopt at once when kHashQueue checks already wait for a hash slot: a
// flood of sign-ins then costs its senders a refusal instead of holding every worker thread.
inline constexpr int kHashQueue = 8;
std::optional<bool> VerifyPasswordOrBusy(std::string_view password, const std::string& hash);

// A new session cookie: 32 lower-case hexadecimal digits of a random 128-bit value.
std::string NewCookie();

// The form a cookie is stored in: hexadecimal BLAKE2b of it, so a copy of the database holds no
// usable session.
std::string CookieDigest(std::string_view cookie);

// True when text has the shape of a cookie (32 hexadecimal digits).
bool LooksLikeCookie(std::string_view text);

// Random hexadecimal text of the given number of bytes.
std::string RandomHex(size_t bytes);

// A uniform random number in [0, bound).
unsigned RandomBelow(unsigned bound);

}  // namespace server
