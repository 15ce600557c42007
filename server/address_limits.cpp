#include "address_limits.h"

#include <algorithm>

namespace server {
namespace {

// Beyond this many remembered addresses, the full buckets (addresses quiet long enough to have
// earned everything back) are forgotten: they would start full anyway.
constexpr size_t kRememberedAddresses = 100000;

}  // namespace

bool AddressLimiter::Take(const std::string& address, std::chrono::steady_clock::time_point now) {
    std::lock_guard lock(mutex_);
    auto refill = [&](Bucket& bucket) {
        double seconds = std::chrono::duration<double>(now - bucket.updated).count();
        bucket.tokens = std::min(burst_, bucket.tokens + std::max(0.0, seconds) * perSecond_);
        bucket.updated = now;
    };
    if (buckets_.size() >= kRememberedAddresses) {
        for (auto it = buckets_.begin(); it != buckets_.end();) {
            refill(it->second);
            it = it->second.tokens >= burst_ ? buckets_.erase(it) : std::next(it);
        }
    }
    auto [found, fresh] = buckets_.try_emplace(address, Bucket{burst_, now});
    if (!fresh) refill(found->second);
    if (found->second.tokens < 1) return false;
    found->second.tokens -= 1;
    return true;
}

}  // namespace server
