// Transposition table: two-entry buckets, one entry kept by depth and one always replaced.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "position/board.h"

namespace vestra {

enum Bound : std::uint8_t { kBoundNone, kBoundUpper, kBoundLower, kBoundExact };

struct TTEntry {
    std::uint32_t check = 0;  // high half of the key
    position::Move move = 0;
    std::int16_t score = 0;
    std::int16_t eval = 0;
    std::uint8_t depth = 0;
    std::uint8_t bound = kBoundNone;
    std::uint8_t generation = 0;
};

class TranspositionTable {
public:
    explicit TranspositionTable(std::size_t megabytes = 32) { Resize(megabytes); }

    // Reallocates to the largest power-of-two bucket count within the budget, and clears. When
    // the memory cannot be had, halves the size until it can; returns the megabytes in use.
    std::size_t Resize(std::size_t megabytes);
    std::size_t Megabytes() const { return count_ * sizeof(Bucket) >> 20; }
    void Clear();
    // Marks entries of earlier searches as replaceable.
    void NewSearch() { ++generation_; }

    // Starts loading the bucket of key into the cache before the probe needs it.
    void Prefetch(std::uint64_t key) const { __builtin_prefetch(&BucketOf(key)); }
    // The entry stored for key, or nullptr.
    const TTEntry* Probe(std::uint64_t key) const;
    void Store(std::uint64_t key, position::Move move, int score, int eval, int depth,
               Bound bound);

private:
    // Aligned so that no bucket straddles two cache lines.
    struct alignas(32) Bucket {
        TTEntry deep, recent;
    };
    Bucket& BucketOf(std::uint64_t key) { return buckets_.get()[key & mask_]; }
    const Bucket& BucketOf(std::uint64_t key) const { return buckets_.get()[key & mask_]; }

    struct Release {
        std::size_t alignment;
        void operator()(Bucket* p) const;
    };
    std::unique_ptr<Bucket, Release> buckets_{nullptr, Release{alignof(Bucket)}};
    std::size_t count_ = 0;
    std::uint64_t mask_ = 0;
    std::uint8_t generation_ = 0;
};

}  // namespace vestra
