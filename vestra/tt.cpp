#include "vestra/tt.h"

#include <algorithm>
#include <new>

#if __has_include(<sys/mman.h>)
#include <sys/mman.h>
#endif

namespace vestra {

namespace {

// Large tables are aligned to whole 2 MB pages and the kernel is asked to back them with huge
// pages: a probe then seldom misses the address cache as well as the data cache.
constexpr std::size_t kHugePage = std::size_t{2} << 20;

}  // namespace

void TranspositionTable::Release::operator()(Bucket* p) const {
    ::operator delete(p, std::align_val_t{alignment});
}

std::size_t TranspositionTable::Resize(std::size_t megabytes) {
    megabytes = std::clamp<std::size_t>(megabytes, 1, 4096);
    std::size_t count = 1;
    while (count * 2 * sizeof(Bucket) <= megabytes * 1024 * 1024) count *= 2;
    // The old table goes first so its memory counts towards the new one.
    buckets_.reset();
    count_ = 0;
    for (;; count /= 2) {
        const std::size_t bytes = count * sizeof(Bucket);
        const std::size_t alignment = bytes >= kHugePage ? kHugePage : alignof(Bucket);
        void* p = ::operator new(bytes, std::align_val_t{alignment}, std::nothrow);
        if (p != nullptr) {
#ifdef MADV_HUGEPAGE
            if (alignment == kHugePage) madvise(p, bytes, MADV_HUGEPAGE);
#endif
            buckets_ = std::unique_ptr<Bucket, Release>(static_cast<Bucket*>(p),
                                                        Release{alignment});
            count_ = count;
            break;
        }
        if (count == 1) throw std::bad_alloc();
    }
    mask_ = count_ - 1;
    Clear();
    return std::max<std::size_t>(Megabytes(), 1);
}

void TranspositionTable::Clear() { std::fill(buckets_.get(), buckets_.get() + count_, Bucket{}); }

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
