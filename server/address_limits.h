// Per-address budgets for work that is costly or scarce: password checks and captchas. A token
// bucket per source address; one address spending its budget leaves every other address alone.
#pragma once

#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

namespace server {

class AddressLimiter {
  public:
    // burst: what an address may spend at once; perMinute: what it earns back each minute.
    AddressLimiter(double burst, double perMinute) : burst_(burst), perSecond_(perMinute / 60) {}

    // Spends one unit of the address's budget; false when it is spent.
    bool Take(const std::string& address, std::chrono::steady_clock::time_point now);

  private:
    struct Bucket {
        double tokens = 0;
        std::chrono::steady_clock::time_point updated;
    };
    double burst_;
    double perSecond_;
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
};

}  // namespace server
