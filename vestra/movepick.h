// Move ordering: the hash move, then captures that do not lose material by most valuable victim
// and least valuable attacker, then the killer and counter moves, then quiet moves by history,
// and last the captures that lose material.
#pragma once

#include <cstdint>
#include <memory>

#include "position/board.h"

namespace vestra {

using position::Move;

inline constexpr int kMaxPly = 128;  // deepest ply of a search line

// The move before the one being chosen, as the continuation history indexes it.
struct PreviousMove {
    int piece = 0;  // piece code that moved, 0 at the root or after a passed turn
    int to = 0;
};

// Quiet-move statistics shared by every node of one search.
struct History {
    static constexpr int kLimit = 16384;  // history values stay within +/- this
    static constexpr int kCells = 14 * 90;  // a piece of either side on a square

    History();
    int table[48][256] = {};  // by piece code and destination
    Move killers[kMaxPly][2] = {};
    Move counters[48][256] = {};  // the refutation of a move, by its piece and destination
    // Quiet moves by the move before: [previous piece, to][piece, to], compact indices.
    std::unique_ptr<std::int16_t[]> continuation;
    // Captures by the piece that takes, where, and the kind it takes: [piece, to][kind].
    std::int16_t captures[kCells][8] = {};

    void Clear();
    // Halves the from-to history so older searches weigh less, and forgets the killers; counter
    // moves and continuation history carry over as they are.
    void Age();
    // The quiet move mv caused a cut-off; the quiets tried before it at that node did not.
    void Update(const position::Board& board, Move mv, const Move* failed, int failedCount,
                int depth, int ply, PreviousMove previous);
    // The move at the end of a cut-off node, a capture or not, was best; the captures tried
    // before it were not.
    void UpdateCaptures(const position::Board& board, Move best, bool bestIsCapture,
                        const Move* failed, int failedCount, int depth);
    int Capture(const position::Board& board, Move mv) const;
    int Continuation(PreviousMove previous, int piece, int to) const;
    std::int16_t* ContinuationRow(PreviousMove previous) const;
};

class MovePicker {
public:
    // capturesOnly keeps only captures (quiescence outside check); those losing material are
    // then left out.
    MovePicker(const position::Board& board, const History& history, Move hashMove, int ply,
               bool capturesOnly, PreviousMove previous = {});

    // The next move by score, or 0 when none is left.
    Move Next();
    // True when the last move returned by Next was ordered by history or as the counter move:
    // a quiet move that is neither the hash move nor a killer.
    bool LastWasQuiet() const { return lastScore_ < kKillerScore && lastScore_ > kBadCaptureTop; }
    // True when the last move was a capture that loses material by exchange.
    bool LastWasBadCapture() const { return lastScore_ <= kBadCaptureTop; }

private:
    static constexpr int kHashScore = 1 << 30;
    static constexpr int kCaptureScore = 1 << 24;
    static constexpr int kKillerScore = 1 << 22;
    static constexpr int kCounterScore = kKillerScore - 1;
    static constexpr int kBadCaptureTop = -(1 << 22);
    // Subtracted from captures whose exchange is still to be weighed: below every sure capture,
    // above the killers.
    static constexpr int kUnchecked = 1 << 23;

    const position::Board* board_;
    bool capturesOnly_;
    Move moves_[position::kMaxMoves];
    int scores_[position::kMaxMoves];
    int count_ = 0;
    int next_ = 0;
    int lastScore_ = 0;
};

}  // namespace vestra
