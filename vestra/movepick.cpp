#include "vestra/movepick.h"

#include <algorithm>

#include "vestra/evaluate.h"

namespace vestra {

using namespace position;

void History::Clear() {
    for (auto& row : table) std::fill(std::begin(row), std::end(row), 0);
    for (auto& k : killers) k[0] = k[1] = 0;
}

void History::Age() {
    for (auto& row : table)
        for (int& v : row) v /= 2;
    for (auto& k : killers) k[0] = k[1] = 0;
}

void History::RewardCutoff(const Board& board, Move mv, int depth, int ply) {
    int& h = table[board.squares[Source(mv)]][Destination(mv)];
    h = std::min(h + depth * depth, 1 << 20);
    if (ply < kMaxPly && killers[ply][0] != mv) {
        killers[ply][1] = killers[ply][0];
        killers[ply][0] = mv;
    }
}

MovePicker::MovePicker(const Board& board, const History& history, Move hashMove, int ply,
                       bool capturesOnly) {
    count_ = capturesOnly ? GenerateCaptures(board, moves_) : GenerateMoves(board, moves_);
    const Move k0 = ply < kMaxPly ? history.killers[ply][0] : 0;
    const Move k1 = ply < kMaxPly ? history.killers[ply][1] : 0;
    for (int i = 0; i < count_; ++i) {
        const Move mv = moves_[i];
        const int pc = board.squares[Source(mv)];
        const int victim = board.squares[Destination(mv)];
        int score;
        if (mv == hashMove)
            score = kHashScore;
        else if (victim != 0)
            score = kCaptureScore + kPieceValue[PieceTypeOf(victim)] * 8 -
                    kPieceValue[PieceTypeOf(pc)] / 8 + (PieceTypeOf(victim) == kKing ? 1 << 20 : 0);
        else if (mv == k0)
            score = kKillerScore + 2;
        else if (mv == k1)
            score = kKillerScore + 1;
        else
            score = history.table[pc][Destination(mv)];
        scores_[i] = score;
    }
}

Move MovePicker::Next() {
    if (next_ >= count_) return 0;
    int best = next_;
    for (int i = next_ + 1; i < count_; ++i)
        if (scores_[i] > scores_[best]) best = i;
    std::swap(moves_[best], moves_[next_]);
    std::swap(scores_[best], scores_[next_]);
    lastScore_ = scores_[next_];
    return moves_[next_++];
}

}  // namespace vestra
