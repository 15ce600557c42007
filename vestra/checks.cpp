#include "vestra/checks.h"

#include <array>
#include <cstdint>

#include "vestra/geometry.h"

namespace vestra {

using namespace position;

namespace {

enum CheckMark : std::uint8_t { kRookCheck = 1, kCannonCheck = 2, kKnightCheck = 4, kPawnCheck = 8 };

// Empty squares from which a piece of the side to move would attack the king on ksq.
std::array<std::uint8_t, 256> MarkChecks(const Board& b, int ksq) {
    std::array<std::uint8_t, 256> marks{};
    for (int d : kOrth) {
        int to = ksq + d;
        for (; OnBoard(to) && b.squares[to] == 0; to += d) marks[to] |= kRookCheck;
        if (OnBoard(ksq + d) && b.squares[ksq + d] == 0) marks[ksq + d] |= kPawnCheck;
        if (!OnBoard(to)) continue;
        // Past the first piece a cannon has its screen.
        for (to += d; OnBoard(to) && b.squares[to] == 0; to += d) marks[to] |= kCannonCheck;
    }
    for (int l = 0; l < 4; ++l)
        for (int step : kKnightTo[l]) {
            const int from = ksq - step;
            if (OnBoard(from) && b.squares[from + kKnightLegs[l]] == 0) marks[from] |= kKnightCheck;
        }
    return marks;
}

}  // namespace

int GenerateQuietChecks(const Board& board, Move* out) {
    const int enemyKing = board.pieceSquares[SideBase(board.side ^ 1)];
    const auto marks = MarkChecks(board, enemyKing);
    Move moves[kMaxMoves];
    const int n = GenerateMoves(board, moves);
    int count = 0;
    for (int i = 0; i < n; ++i) {
        const int to = Destination(moves[i]);
        if (board.squares[to] != 0 || marks[to] == 0) continue;
        std::uint8_t wanted = 0;
        switch (PieceTypeOf(board.squares[Source(moves[i])])) {
            case kRook: wanted = kRookCheck; break;
            case kCannon: wanted = kCannonCheck; break;
            case kKnight: wanted = kKnightCheck; break;
            case kPawn: wanted = kPawnCheck; break;
            default: break;
        }
        // The mark holds for the board before the move; a piece moving along the king's own
        // line changes it, so the caller still confirms the check after making the move.
        if (marks[to] & wanted) out[count++] = moves[i];
    }
    return count;
}

}  // namespace vestra
