#include "vestra/movepick.h"

#include <algorithm>
#include <cstdlib>

#include "vestra/evaluate.h"
#include "vestra/see.h"

namespace vestra {

using namespace position;

namespace {

constexpr int kPieceIndexes = 14;  // 7 kinds for each side
constexpr int kSquareIndexes = 90;
constexpr int kRowLength = kPieceIndexes * kSquareIndexes;
static_assert(kRowLength == History::kCells);
// Capture history may reorder captures of pieces of near value, but not a rook behind a pawn.
constexpr int kCaptureHistoryDivisor = 8;

int PieceIndex(int pc) { return SideOf(pc) * 7 + PieceTypeOf(pc); }
int SquareIndex(int sq) { return ((sq >> 4) - 3) * 9 + (sq & 15) - 3; }
int Cell(int pc, int sq) { return PieceIndex(pc) * kSquareIndexes + SquareIndex(sq); }

// Moves v towards the bonus' sign, slower as it nears the limit, so values stay bounded.
template <typename T>
void Gravity(T& v, int bonus) {
    v = static_cast<T>(v + bonus - v * std::abs(bonus) / History::kLimit);
}

// The capture history entry of mv: the piece that takes, where, and the kind it takes.
template <typename Table>
auto& CaptureEntry(Table& captures, const Board& board, Move mv) {
    return captures[Cell(board.squares[Source(mv)], Destination(mv))]
                   [PieceTypeOf(board.squares[Destination(mv)])];
}

// A cut-off deeper in the tree says more, up to a cap.
int Bonus(int depth) { return std::min(depth * depth + depth, 1200); }

}  // namespace

History::History() : continuation(new std::int16_t[kRowLength * kRowLength]) { Clear(); }

void History::Clear() {
    for (auto& row : table) std::fill(std::begin(row), std::end(row), 0);
    for (auto& row : captures) std::fill(std::begin(row), std::end(row), 0);
    for (auto& k : killers) k[0] = k[1] = 0;
    for (auto& row : counters) std::fill(std::begin(row), std::end(row), Move{0});
    std::fill(continuation.get(), continuation.get() + kRowLength * kRowLength, 0);
}

void History::Age() {
    for (auto& row : table)
        for (int& v : row) v /= 2;
    for (auto& k : killers) k[0] = k[1] = 0;
}

std::int16_t* History::ContinuationRow(PreviousMove previous) const {
    if (previous.piece == 0) return nullptr;
    return continuation.get() + Cell(previous.piece, previous.to) * kRowLength;
}

int History::Capture(const Board& board, Move mv) const { return CaptureEntry(captures, board, mv); }

void History::UpdateCaptures(const Board& board, Move best, bool bestIsCapture, const Move* failed,
                             int failedCount, int depth) {
    const int bonus = Bonus(depth);
    if (bestIsCapture) Gravity(CaptureEntry(captures, board, best), bonus);
    for (int i = 0; i < failedCount; ++i) Gravity(CaptureEntry(captures, board, failed[i]), -bonus);
}

int History::Continuation(PreviousMove previous, int piece, int to) const {
    const std::int16_t* row = ContinuationRow(previous);
    return row ? row[Cell(piece, to)] : 0;
}

void History::Update(const Board& board, Move mv, const Move* failed, int failedCount, int depth,
                     int ply, PreviousMove previous) {
    const int bonus = Bonus(depth);
    std::int16_t* row = ContinuationRow(previous);
    auto reward = [&](Move m, int amount) {
        const int pc = board.squares[Source(m)];
        Gravity(table[pc][Destination(m)], amount);
        if (row) Gravity(row[Cell(pc, Destination(m))], amount);
    };
    reward(mv, bonus);
    for (int i = 0; i < failedCount; ++i) reward(failed[i], -bonus);
    if (ply < kMaxPly && killers[ply][0] != mv) {
        killers[ply][1] = killers[ply][0];
        killers[ply][0] = mv;
    }
    if (previous.piece != 0) counters[previous.piece][previous.to] = mv;
}

MovePicker::MovePicker(const Board& board, const History& history, Move hashMove, int ply,
                       bool capturesOnly, PreviousMove previous)
    : board_(&board), capturesOnly_(capturesOnly) {
    count_ = capturesOnly ? GenerateCaptures(board, moves_) : GenerateMoves(board, moves_);
    const Move k0 = ply < kMaxPly ? history.killers[ply][0] : 0;
    const Move k1 = ply < kMaxPly ? history.killers[ply][1] : 0;
    const Move counter = previous.piece != 0 ? history.counters[previous.piece][previous.to] : 0;
    const std::int16_t* row = history.ContinuationRow(previous);
    for (int i = 0; i < count_; ++i) {
        const Move mv = moves_[i];
        const int pc = board.squares[Source(mv)];
        const int victim = board.squares[Destination(mv)];
        int score;
        if (mv == hashMove) {
            score = kHashScore;
        } else if (victim != 0) {
            // Never negative, so the capture stays within its band.
            const int order = kPieceValue[PieceTypeOf(victim)] * 8 - kPieceValue[PieceTypeOf(pc)] / 8 +
                              (PieceTypeOf(victim) == kKing ? 1 << 20 : 0) +
                              (History::kLimit + history.Capture(board, mv)) / kCaptureHistoryDivisor;
            // Taking a piece worth at least the taker never loses material by exchange; the
            // others are weighed only when their turn comes.
            score = kCaptureScore + order;
            if (kSeeValue[PieceTypeOf(victim)] < kSeeValue[PieceTypeOf(pc)]) score -= kUnchecked;
        } else if (mv == k0) {
            score = kKillerScore + 2;
        } else if (mv == k1) {
            score = kKillerScore + 1;
        } else if (mv == counter) {
            score = kCounterScore;
        } else {
            score = history.table[pc][Destination(mv)] + (row ? row[Cell(pc, Destination(mv))] : 0);
        }
        scores_[i] = score;
    }
}

Move MovePicker::Next() {
    while (next_ < count_) {
        int best = next_;
        for (int i = next_ + 1; i < count_; ++i)
            if (scores_[i] > scores_[best]) best = i;
        std::swap(moves_[best], moves_[next_]);
        std::swap(scores_[best], scores_[next_]);
        const int score = scores_[next_];
        if (score >= kCaptureScore - kUnchecked && score < kCaptureScore &&
            StaticExchange(*board_, moves_[next_]) < 0) {
            // A losing capture: last of all, or not at all in quiescence.
            if (capturesOnly_) {
                moves_[next_] = moves_[--count_];
                scores_[next_] = scores_[count_];
            } else {
                scores_[next_] = kBadCaptureTop - kUnchecked + (score - (kCaptureScore - kUnchecked));
            }
            continue;
        }
        if (score >= kCaptureScore - kUnchecked && score < kCaptureScore) scores_[next_] += kUnchecked;
        lastScore_ = scores_[next_];
        return moves_[next_++];
    }
    return 0;
}

}  // namespace vestra
