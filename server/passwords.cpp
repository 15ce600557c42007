#include "passwords.h"

#include <sodium.h>

#include <atomic>
#include <semaphore>

namespace server {
namespace {

// Each interactive hash takes 64 MiB; at most two at a time keeps a burst of sign-ins from
// exhausting memory on a small machine.
std::counting_semaphore<2> hashSlots(2);
std::atomic<int> verifying{0};  // holding a slot or waiting for one

struct HashSlot {
    HashSlot() { hashSlots.acquire(); }
    ~HashSlot() { hashSlots.release(); }
};

const std::string& DummyHash() {
    static const std::string hash = HashPassword("no such user", HashCost::kInteractive);
    return hash;
}

std::string ToHex(const unsigned char* data, size_t size) {
    std::string hex(size * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), data, size);
    hex.pop_back();
    return hex;
}

}  // namespace

bool InitCrypto() { return sodium_init() >= 0; }

std::string HashPassword(std::string_view password, HashCost cost) {
    unsigned long long ops =
        cost == HashCost::kLight ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE;
    size_t memory =
        cost == HashCost::kLight ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE;
    char out[crypto_pwhash_STRBYTES];
    HashSlot slot;
    if (crypto_pwhash_str_alg(out, password.data(), password.size(), ops, memory,
                              crypto_pwhash_ALG_ARGON2ID13) != 0)
        return {};
    return out;
}

bool VerifyPassword(std::string_view password, const std::string& hash) {
    const std::string& target = hash.empty() ? DummyHash() : hash;
    HashSlot slot;
    bool match = crypto_pwhash_str_verify(target.c_str(), password.data(), password.size()) == 0;
    return match && !hash.empty();
}

std::optional<bool> VerifyPasswordOrBusy(std::string_view password, const std::string& hash) {
    if (verifying.fetch_add(1) >= 2 + kHashQueue) {
        verifying.fetch_sub(1);
        return std::nullopt;
    }
    bool match = VerifyPassword(password, hash);
    verifying.fetch_sub(1);
    return match;
}

std::string NewCookie() { return RandomHex(16); }

std::string CookieDigest(std::string_view cookie) {
    unsigned char digest[32];
    crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(cookie.data()),
                       cookie.size(), nullptr, 0);
    return ToHex(digest, sizeof digest);
}

bool LooksLikeCookie(std::string_view text) {
    if (text.size() != 32) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')))
            return false;
    return true;
}

std::string RandomHex(size_t bytes) {
    std::string raw(bytes, '\0');
    randombytes_buf(raw.data(), raw.size());
    return ToHex(reinterpret_cast<const unsigned char*>(raw.data()), raw.size());
}

unsigned RandomBelow(unsigned bound) { return randombytes_uniform(bound); }

}  // namespace server
