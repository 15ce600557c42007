// Helpers shared by the board's source files: lookups by piece code, attack tests for single
// pieces, and the quick legality filter. Internal to the position library.
#pragma once

#include <array>

#include "position/board.h"
#include "position/tables.h"

namespace position::internal {

inline constexpr const auto& kOnBoard = kOnBoardSquares;

// Piece type by code; 7 for an empty square or a value that is no piece code.
inline constexpr int kNoType = 7;
inline constexpr auto kTypeOfCode = [] {
    std::array<std::uint8_t, 256> a{};
    for (int pc = 0; pc < 256; ++pc)
        a[pc] = static_cast<std::uint8_t>(pc >= 16 && pc < 48 ? PieceTypeOf(pc) : kNoType);
    return a;
}();

// Leg offset of a knight move by its delta (index delta + 256), 0 when delta is no knight move.
inline constexpr auto kKnightLeg = [] {
    std::array<std::int8_t, 512> a{};
    constexpr int delta[8] = {-33, -31, -18, 14, -14, 18, 31, 33};
    constexpr int leg[8] = {-16, -16, -1, -1, 1, 1, 16, 16};
    for (int i = 0; i < 8; ++i) a[delta[i] + 256] = static_cast<std::int8_t>(leg[i]);
    return a;
}();

// True when pc belongs to the side whose base is sideBase (16 Red, 32 Black).
constexpr bool IsSide(int pc, int sideBase) { return (pc & sideBase) != 0; }

constexpr bool IsDiagonalNeighbour(int a, int b) {
    const int d = a - b;
    return d == 15 || d == 17 || d == -15 || d == -17;
}

inline bool KnightAttacks(const Board& board, int from, int to) {
    const int leg = kKnightLeg[to - from + 256];
    return leg != 0 && board.squares[from + leg] == 0;
}

inline bool BishopAttacks(const Board& board, int from, int to) {
    const int d = to - from;
    return (d == 30 || d == 34 || d == -30 || d == -34) && board.squares[from + d / 2] == 0;
}

// True when the king of side on ksq is attacked along step d: by a rook, a cannon over one
// screen, or the other king on the file.
inline bool KingAttackedAlong(const Board& board, int ksq, int side, int d) {
    const int them = SideBase(side ^ 1);
    const auto& sqs = board.squares;
    int s = ksq + d;
    while (sqs[s] == 0 && kOnBoard[s]) s += d;
    if (!kOnBoard[s]) return false;
    const int first = sqs[s];
    if (IsSide(first, them)) {
        const int type = kTypeOfCode[first];
        if (type == kRook || (type == kKing && (d == 16 || d == -16))) return true;
    }
    s += d;
    while (sqs[s] == 0 && kOnBoard[s]) s += d;
    return kOnBoard[s] && IsSide(sqs[s], them) && kTypeOfCode[sqs[s]] == kCannon;
}

// True when a knight of the other side attacks the king of side on ksq over leg, a diagonal
// neighbour of the king (each such leg serves two knight squares).
inline bool KnightAttacksOverLeg(const Board& board, int ksq, int side, int leg) {
    if (board.squares[leg] != 0) return false;
    const int them = SideBase(side ^ 1);
    const int e = leg - ksq;
    const int dy = e > 0 ? 16 : -16, dx = e - dy;
    for (int n : {ksq + 2 * dx + dy, ksq + dx + 2 * dy})
        if (IsSide(board.squares[n], them) && kTypeOfCode[board.squares[n]] == kKnight) return true;
    return false;
}

// The rook step from a to b when they share a file or a rank (and differ), else 0.
constexpr int LineStep(int a, int b) {
    if (a == b) return 0;
    if ((a & 15) == (b & 15)) return b > a ? 16 : -16;
    if ((a >> 4) == (b >> 4)) return b > a ? 1 : -1;
    return 0;
}

// True when the king of side, standing on ksq, is attacked. Advisors and bishops never reach
// the other palace, so only rooks, cannons, knights, pawns and the facing king are looked at.
inline bool KingAttacked(const Board& board, int ksq, int side) {
    for (int d : tables::kRookSteps)
        if (KingAttackedAlong(board, ksq, side, d)) return true;
    const int them = SideBase(side ^ 1);
    const auto& sqs = board.squares;
    for (int i = 5; i <= 6; ++i) {
        const int nsq = board.pieceSquares[them + i];
        if (nsq != 0 && KnightAttacks(board, nsq, ksq)) return true;
    }
    const int behind = ksq - tables::PawnForward(side ^ 1);
    if (IsSide(sqs[behind], them) && kTypeOfCode[sqs[behind]] == kPawn) return true;
    if (IsSide(sqs[ksq - 1], them) && kTypeOfCode[sqs[ksq - 1]] == kPawn) return true;
    if (IsSide(sqs[ksq + 1], them) && kTypeOfCode[sqs[ksq + 1]] == kPawn) return true;
    return false;
}

// Makes mv on the squares only, tests the mover's king and takes it back. The key and the side
// to move are not touched, so the board is exactly as before on return.
inline bool LeavesKingSafe(Board& board, Move mv) {
    const int src = Source(mv), dst = Destination(mv);
    const int pc = board.squares[src];
    const int captured = board.squares[dst];
    board.squares[dst] = static_cast<std::uint8_t>(pc);
    board.squares[src] = 0;
    board.pieceSquares[pc] = static_cast<std::uint8_t>(dst);
    if (captured != 0) board.pieceSquares[captured] = 0;
    const int side = board.side;
    const int ksq = board.pieceSquares[SideBase(side)];
    const bool safe = ksq == 0 || !KingAttacked(board, ksq, side);
    board.squares[src] = static_cast<std::uint8_t>(pc);
    board.squares[dst] = static_cast<std::uint8_t>(captured);
    board.pieceSquares[pc] = static_cast<std::uint8_t>(src);
    if (captured != 0) board.pieceSquares[captured] = static_cast<std::uint8_t>(dst);
    return safe;
}

// False when a move of a side that is not in check cannot expose its king at ksq: the moving
// piece is not the king, leaves no line of the king (rook, cannon screen, facing kings) and no
// knight leg next to it, and lands on no line of the king (where it could become a cannon's
// screen). Everything else needs the full test.
inline bool MayExposeKing(Move mv, int ksq) {
    const int src = Source(mv), dst = Destination(mv);
    const int kx = ksq & 15, ky = ksq >> 4;
    return (src & 15) == kx || (src >> 4) == ky || (dst & 15) == kx || (dst >> 4) == ky ||
           IsDiagonalNeighbour(src, ksq);
}

// True when mv moves a piece of the side to move by its own rule (ignoring the own king's
// safety). Source and destination must be on the board.
bool IsPseudoLegal(const Board& board, Move mv);

}  // namespace position::internal
