#include "vestra/tt.h"

#include <algorithm>
#include <new>

namespace vestra {

std::size_t TranspositionTable::Resize(std::size_t megabytes) {
    megabytes = std::clamp<std::size_t>(megabytes, 1, 4096);
    std::size_t count = 1;
    while (count * 2 * sizeof(Bucket) <= megabytes * 1024 * 1024) count *= 2;
    // The old table goes first so its memory counts towards the new one.
    std::vector<Bucket>().swap(buckets_);
    for (;; count /= 2) {
        try {
            buckets_.assign(count, Bucket{});
            break;
        } catch (const std::bad_alloc&) {
            if (count == 1) throw;
        }
    }
    mask_ = count - 1;
    return std::max<std::size_t>(Megabytes(), 1);
}

void TranspositionTable::Clear() { std::fill(buckets_.begin(), buckets_.end(), Bucket{}); }

const TTEntry* TranspositionTable::Probe(std::uint64_t key) const {
    const Bucket& b = BucketOf(key);
    const auto check = static_cast<std::uint32_t>(key >> 32);
    if (b.deep.bound != kBoundNone && b.deep.check == check) return &b.deep;
    if (b.recent.bound != kBoundNone && b.recent.check == check) return &b.recent;
    return nullptr;
}

void TranspositionTable::Store(std::uint64_t key, position::Move move, int score, int eval,
                               int depth, Bound bound) {
    Bucket& b = BucketOf(key);
    const auto check = static_cast<std::uint32_t>(key >> 32);
    TTEntry entry{check, move, static_cast<std::int16_t>(score), static_cast<std::int16_t>(eval),
                  static_cast<std::uint8_t>(std::max(depth, 0)), static_cast<std::uint8_t>(bound), generation_};
    TTEntry& slot = (b.deep.check == check || depth >= b.deep.depth ||
                     b.deep.generation != generation_) ? b.deep : b.recent;
    // Keep a known best move when the new result has none.
    if (entry.move == 0 && slot.check == check) entry.move = slot.move;
    slot = entry;
}

}  // namespace vestra
