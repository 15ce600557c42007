#include "vestra/see.h"

#include <algorithm>
#include <cstdlib>

namespace vestra {
namespace {

using namespace position;

// Number of pieces strictly between two squares on one file or rank; -1 when not in line.
int PiecesBetween(const Board& b, int from, int to) {
    if (from == to) return -1;
    int step;
    if ((from & 15) == (to & 15)) step = to > from ? 16 : -16;
    else if ((from >> 4) == (to >> 4)) step = to > from ? 1 : -1;
    else return -1;
    int n = 0;
    for (int s = from + step; s != to; s += step) n += b.squares[s] != 0;
    return n;
}

bool KnightReaches(const Board& b, int from, int to) {
    int leg;
    switch (to - from) {
        case -33: case -31: leg = from - 16; break;
        case 31: case 33: leg = from + 16; break;
        case -18: case 14: leg = from - 1; break;
        case 18: case -14: leg = from + 1; break;
        default: return false;
    }
    return b.squares[leg] == 0;
}

bool PawnReaches(int from, int to, int side) {
    const int forward = side == kRed ? -16 : 16;
    if (to == from + forward) return true;
    const bool crossed = side == kRed ? (from >> 4) <= 7 : (from >> 4) >= 8;
    return crossed && (to == from + 1 || to == from - 1);
}

bool BishopReaches(const Board& b, int from, int to, int side) {
    const int d = to - from;
    if (d != 30 && d != 34 && d != -30 && d != -34) return false;
    const bool ownHalf = side == kRed ? (to >> 4) >= 8 : (to >> 4) <= 7;
    return ownHalf && b.squares[from + d / 2] == 0;
}

}  // namespace

int LeastValuableAttacker(const Board& b, int sq, int side) {
    const int base = SideBase(side);
    // Calls reaches(square) for each piece of kind in turn; the first that reaches sq answers.
    auto first = [&](int kind, auto reaches) {
        for (int i = kPieceSlots[kind].first; i <= kPieceSlots[kind].last; ++i) {
            const int s = b.pieceSquares[base + i];
            if (s != 0 && reaches(s)) return s;
        }
        return 0;
    };
    if (int s = first(kPawn, [&](int from) { return PawnReaches(from, sq, side); })) return s;
    if (InPalace(sq, side))
        if (int s = first(kAdvisor, [&](int from) {
                return std::abs(sq - from) == 15 || std::abs(sq - from) == 17;
            }))
            return s;
    if (int s = first(kBishop, [&](int from) { return BishopReaches(b, from, sq, side); })) return s;
    if (int s = first(kKnight, [&](int from) { return KnightReaches(b, from, sq); })) return s;
    if (int s = first(kCannon, [&](int from) { return PiecesBetween(b, from, sq) == 1; })) return s;
    if (int s = first(kRook, [&](int from) { return PiecesBetween(b, from, sq) == 0; })) return s;
    if (InPalace(sq, side))
        if (int s = first(kKing, [&](int from) {
                return std::abs(sq - from) == 1 || std::abs(sq - from) == 16;
            }))
            return s;
    return 0;
}

int StaticExchange(const Board& board, Move mv) {
    Board b = board;
    const int to = Destination(mv);
    int gain[40];
    int depth = 0;
    gain[0] = b.squares[to] ? kSeeValue[PieceTypeOf(b.squares[to])] : 0;
    int onSquare = kSeeValue[PieceTypeOf(b.squares[Source(mv)])];
    MakeMove(b, mv);
    while (depth < 38) {
        const int from = LeastValuableAttacker(b, to, b.side);
        if (from == 0) break;
        // A king may take only when nothing takes it back.
        if (PieceTypeOf(b.squares[from]) == kKing) {
            b.side ^= 1;
            const bool defended = LeastValuableAttacker(b, to, b.side) != 0;
            b.side ^= 1;
            if (defended) break;
        }
        ++depth;
        gain[depth] = onSquare - gain[depth - 1];
        onSquare = kSeeValue[PieceTypeOf(b.squares[from])];
        MakeMove(b, MakeMoveCode(from, to));
    }
    while (depth > 0) {
        gain[depth - 1] = -std::max(-gain[depth - 1], gain[depth]);
        --depth;
    }
    return gain[0];
}

}  // namespace vestra
