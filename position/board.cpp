// Making and taking back moves, attack tests and legality on the mailbox.
#include "position/board.h"

#include "position/board_internal.h"
#include "position/zobrist.h"

namespace position {

using namespace internal;

int MakeMove(Board& board, Move mv) {
    const int src = Source(mv), dst = Destination(mv);
    const int pc = board.squares[src];
    const int captured = board.squares[dst];
    if (captured != 0) {
        board.pieceSquares[captured] = 0;
        board.key ^= zobrist::PieceKey(captured, dst);
    }
    board.squares[dst] = static_cast<std::uint8_t>(pc);
    board.squares[src] = 0;
    board.pieceSquares[pc] = static_cast<std::uint8_t>(dst);
    board.key ^=
        zobrist::PieceKey(pc, src) ^ zobrist::PieceKey(pc, dst) ^ zobrist::kKeys.blackToMove;
    board.side ^= 1;
    return captured;
}

void UnmakeMove(Board& board, Move mv, int captured) {
    const int src = Source(mv), dst = Destination(mv);
    const int pc = board.squares[dst];
    board.side ^= 1;
    board.key ^=
        zobrist::PieceKey(pc, src) ^ zobrist::PieceKey(pc, dst) ^ zobrist::kKeys.blackToMove;
    board.squares[src] = static_cast<std::uint8_t>(pc);
    board.pieceSquares[pc] = static_cast<std::uint8_t>(src);
    board.squares[dst] = static_cast<std::uint8_t>(captured);
    if (captured != 0) {
        board.pieceSquares[captured] = static_cast<std::uint8_t>(dst);
        board.key ^= zobrist::PieceKey(captured, dst);
    }
}

bool IsAttacked(const Board& board, int sq, int bySide) {
    if (!OnBoard(sq)) return false;
    const int them = SideBase(bySide);
    const auto& sqs = board.squares;
    // Lines: rook on the first piece, cannon on the second; a king on the first piece when it
    // is one step away inside its palace, or when both kings face each other on a file.
    for (int d : tables::kRookSteps) {
        int s = sq + d;
        while (kOnBoard[s] && sqs[s] == 0) s += d;
        if (!kOnBoard[s]) continue;
        const int first = sqs[s];
        if (IsSide(first, them)) {
            const int type = kTypeOfCode[first];
            if (type == kRook) return true;
            if (type == kKing) {
                if (s == sq + d && tables::InPalace(sq)) return true;
                if ((d == 16 || d == -16) && sqs[sq] != 0 && kTypeOfCode[sqs[sq]] == kKing)
                    return true;
            }
        }
        s += d;
        while (kOnBoard[s] && sqs[s] == 0) s += d;
        if (kOnBoard[s] && sqs[s] != 0 && IsSide(sqs[s], them) && kTypeOfCode[sqs[s]] == kCannon)
            return true;
    }
    for (int i = 0; i < 2; ++i) {
        const int ksq = board.pieceSquares[them + 5 + i];
        if (ksq != 0 && KnightAttacks(board, ksq, sq)) return true;
    }
    // Pawns: from behind (as the pawn moves) or from the side once they have crossed.
    const int behind = sq - tables::PawnForward(bySide);
    if (IsSide(sqs[behind], them) && kTypeOfCode[sqs[behind]] == kPawn) return true;
    if (tables::PawnCrossed(sq, bySide)) {
        for (int s : {sq - 1, sq + 1})
            if (IsSide(sqs[s], them) && kTypeOfCode[sqs[s]] == kPawn) return true;
    }
    for (int i = 1; i <= 2; ++i) {
        const int asq = board.pieceSquares[them + i];
        if (asq != 0 && tables::InPalace(sq) && IsDiagonalNeighbour(asq, sq)) return true;
        const int bsq = board.pieceSquares[them + 2 + i];
        if (bsq != 0 && tables::OnOwnHalf(sq, bySide) && BishopAttacks(board, bsq, sq)) return true;
    }
    return false;
}

bool InCheck(const Board& board, int side) {
    const int ksq = board.pieceSquares[SideBase(side)];
    return ksq != 0 && KingAttacked(board, ksq, side);
}

bool IsLegal(const Board& board, Move mv) {
    const int src = Source(mv), dst = Destination(mv);
    if (!OnBoard(src) || !OnBoard(dst)) return false;
    const int pc = board.squares[src];
    if (!IsSide(pc, SideBase(board.side))) return false;
    if (!IsPseudoLegal(board, mv)) return false;
    Board copy = board;
    return LeavesKingSafe(copy, mv);
}

bool HasLegalMove(const Board& board) {
    Move moves[kMaxMoves];
    const int n = GenerateMoves(board, moves);
    Board copy = board;
    for (int i = 0; i < n; ++i)
        if (LeavesKingSafe(copy, moves[i])) return true;
    return false;
}

int GenerateLegalMoves(const Board& board, Move* out) {
    Move moves[kMaxMoves];
    const int n = GenerateMoves(board, moves);
    Board copy = board;
    const int ksq = board.pieceSquares[SideBase(board.side)];
    if (ksq == 0) {
        for (int i = 0; i < n; ++i) out[i] = moves[i];
        return n;
    }
    const bool inCheck = KingAttacked(board, ksq, board.side);
    int count = 0;
    for (int i = 0; i < n; ++i)
        if (KeepsKingSafe(copy, moves[i], inCheck)) out[count++] = moves[i];
    return count;
}

bool KeepsKingSafe(Board& board, Move mv, bool inCheck) {
    const int ksq = board.pieceSquares[SideBase(board.side)];
    if (!inCheck && ksq != 0 && !MayExposeKing(mv, ksq)) return true;
    return LeavesKingSafe(board, mv);
}

bool LeftKingAttacked(const Board& board, Move mv, bool wasInCheck) {
    const int mover = board.side ^ 1;
    const int ksq = board.pieceSquares[SideBase(mover)];
    if (ksq == 0) return false;
    const int src = Source(mv), dst = Destination(mv);
    if (wasInCheck || ksq == dst) return KingAttacked(board, ksq, mover);
    // Leaving a line can open it; landing on one can only give a cannon its screen.
    const int fromLine = LineStep(ksq, src), toLine = LineStep(ksq, dst);
    if (fromLine != 0 && KingAttackedAlong(board, ksq, mover, fromLine)) return true;
    if (toLine != 0 && toLine != fromLine && KingAttackedAlong(board, ksq, mover, toLine))
        return true;
    return IsDiagonalNeighbour(src, ksq) && KnightAttacksOverLeg(board, ksq, mover, src);
}

bool GaveCheck(const Board& board, Move mv) {
    const int side = board.side;
    const int ksq = board.pieceSquares[SideBase(side)];
    if (ksq == 0) return false;
    const int src = Source(mv), dst = Destination(mv);
    // The moved piece along its line, or as a cannon's new screen; then what it uncovered.
    const int toLine = LineStep(ksq, dst), fromLine = LineStep(ksq, src);
    if (toLine != 0 && KingAttackedAlong(board, ksq, side, toLine)) return true;
    if (fromLine != 0 && fromLine != toLine && KingAttackedAlong(board, ksq, side, fromLine))
        return true;
    if (IsDiagonalNeighbour(src, ksq) && KnightAttacksOverLeg(board, ksq, side, src)) return true;
    switch (kTypeOfCode[board.squares[dst]]) {
        case kKnight: return KnightAttacks(board, dst, ksq);
        case kPawn:
            return dst == ksq - tables::PawnForward(side ^ 1) || dst == ksq - 1 || dst == ksq + 1;
        default: return false;
    }
}

int CountLegalMoves(const Board& board) {
    Move moves[kMaxMoves];
    return GenerateLegalMoves(board, moves);
}

}  // namespace position
