// Move ordering: the hash move, then captures by most valuable victim and least valuable
// attacker, then the two killer moves of the ply, then quiet moves by history.
#pragma once

#include <cstdint>

#include "position/board.h"

namespace vestra {

using position::Move;

inline constexpr int kMaxPly = 128;  // deepest ply of a search line

// Quiet-move statistics shared by every node of one search.
struct History {
    int table[48][256] = {};  // by piece code and destination
    Move killers[kMaxPly][2] = {};

    void Clear();
    // Halves every value so older searches weigh less.
    void Age();
    void RewardCutoff(const position::Board& board, Move mv, int depth, int ply);
};

class MovePicker {
public:
    // capturesOnly keeps only captures (quiescence outside check).
    MovePicker(const position::Board& board, const History& history, Move hashMove, int ply,
               bool capturesOnly);

    // The next move by score, or 0 when none is left.
    Move Next();
    // True when the last move returned by Next was ordered as a quiet, non-killer move.
    bool LastWasQuiet() const { return lastScore_ < kKillerScore; }
    bool LastWasCapture() const { return lastScore_ >= kCaptureScore && lastScore_ < kHashScore; }

private:
    static constexpr int kHashScore = 1 << 30;
    static constexpr int kCaptureScore = 1 << 24;
    static constexpr int kKillerScore = 1 << 22;

    Move moves_[position::kMaxMoves];
    int scores_[position::kMaxMoves];
    int count_ = 0;
    int next_ = 0;
    int lastScore_ = 0;
};

}  // namespace vestra
