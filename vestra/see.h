// Static exchange evaluation: what a move wins or loses in material when both sides keep taking
// back on its destination with their least valuable piece.
#pragma once

#include <array>

#include "position/board.h"

namespace vestra {

// The piece codes of one kind within a side's 16: SideBase(side) + first .. last.
struct PieceSlots {
    int first, last;
};
inline constexpr PieceSlots kPieceSlots[7] = {{0, 0}, {1, 2},  {3, 4},  {5, 6},
                                              {7, 8}, {9, 10}, {11, 15}};

// The nine squares of side's palace, looked up: the evaluation's sliding scans ask for every
// square they pass.
inline const auto kPalace = [] {
    std::array<std::array<bool, 256>, 2> t{};
    for (int side = 0; side < 2; ++side)
        for (int sq = 0; sq < 256; ++sq) {
            const int x = sq & 15, y = sq >> 4;
            t[side][sq] = position::OnBoard(sq) && x >= 6 && x <= 8 &&
                          (side == position::kRed ? y >= 10 : y <= 5);
        }
    return t;
}();
inline bool InPalace(int sq, int side) { return kPalace[side][sq]; }

// Exchange values: a pawn is counted as 100 here, whatever its square.
inline constexpr int kSeeValue[7] = {10000, 110, 110, 300, 650, 310, 100};

// The material the side to move gains by mv (a pseudo-legal move, capture or not) and the best
// sequence of recaptures on its destination; negative when it loses material.
int StaticExchange(const position::Board& board, position::Move mv);

// The square of the least valuable piece of side that can capture on sq, or 0. Kings count only
// as a last resort.
int LeastValuableAttacker(const position::Board& board, int sq, int side);

}  // namespace vestra
