// The board core shared by the rules library, the engine and the server: a 16x16 mailbox with
// piece lists and an incremental Zobrist key. Pure C++20, no Qt, no protocol code.
//
// Squares are x + 16 * y with the playing area at x 3..11, y 3..12 (Black's back row at y 3,
// Red's at y 12). Piece codes: 0 empty, 16..31 Red, 32..47 Black; offset from the side's base
// 0 king, 1-2 advisors, 3-4 bishops, 5-6 knights, 7-8 rooks, 9-10 cannons, 11-15 pawns.
// A move is source + 256 * destination; 0 is no move.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace position {

using Move = std::uint16_t;

inline constexpr int kRed = 0;
inline constexpr int kBlack = 1;
inline constexpr int kMaxMoves = 128;  // more than any Xiangqi position has pseudo-legal moves
inline constexpr const char* kStartFen =
    "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w";

enum PieceKind : int { kKing, kAdvisor, kBishop, kKnight, kRook, kCannon, kPawn };

constexpr int SideBase(int side) { return 16 + 16 * side; }
// At namespace scope: a table local to the function may be rebuilt on the stack at every call.
inline constexpr std::uint8_t kPieceTypeOfSlot[16] = {0, 1, 1, 2, 2, 3, 3, 4,
                                                      4, 5, 5, 6, 6, 6, 6, 6};
constexpr int PieceTypeOf(int pc) { return kPieceTypeOfSlot[pc & 15]; }
constexpr int SideOf(int pc) { return (pc & 32) ? kBlack : kRed; }
constexpr int Source(Move mv) { return mv & 255; }
constexpr int Destination(Move mv) { return mv >> 8; }
constexpr Move MakeMoveCode(int src, int dst) { return static_cast<Move>(src + 256 * dst); }
// Looked up rather than computed: the engine's scans ask it for every square they pass.
inline constexpr auto kOnBoardSquares = [] {
    std::array<bool, 256> a{};
    for (int sq = 0; sq < 256; ++sq)
        a[sq] = (sq & 15) >= 3 && (sq & 15) <= 11 && (sq >> 4) >= 3 && (sq >> 4) <= 12;
    return a;
}();
constexpr bool OnBoard(int sq) {
    return static_cast<unsigned>(sq) < 256 && kOnBoardSquares[static_cast<unsigned>(sq)];
}

struct Board {
    std::uint8_t squares[256] = {};      // piece code on each square, 0 empty
    std::uint8_t pieceSquares[48] = {};  // square of each piece code, 0 when captured
    int side = kRed;                     // side to move
    std::uint64_t key = 0;               // Zobrist key of pieces and side to move
};

// Sets the board from a Xiangqi FEN (short "... w" or full "... w - - 0 1"; "b" for Black to
// move). Returns false and leaves the board untouched when the text is malformed: wrong row or
// column counts, unknown letters, more pieces of a type than the set has, a missing king.
bool SetFen(Board& board, std::string_view fen);

// The FEN of the board in the short form: placement, a blank, "w" or "b".
std::string ToFen(const Board& board);

// Pseudo-legal moves of the side to move (legal except for leaving the own king in check or
// facing the other king). Writes at most kMaxMoves moves to out and returns their number.
int GenerateMoves(const Board& board, Move* out);

// The captures among the pseudo-legal moves.
int GenerateCaptures(const Board& board, Move* out);

// True when square sq is attacked by a piece of bySide (kings facing each other count).
bool IsAttacked(const Board& board, int sq, int bySide);

// True when the king of side is attacked or faces the other king on an open file.
bool InCheck(const Board& board, int side);

// Makes a pseudo-legal move without any test; returns the captured piece code (0 for none).
int MakeMove(Board& board, Move mv);

// Takes back MakeMove(board, mv) that returned captured.
void UnmakeMove(Board& board, Move mv, int captured);

// True when mv is a pseudo-legal move of the side to move that does not leave its own king in
// check. Any 16-bit value may be passed.
bool IsLegal(const Board& board, Move mv);

// True when the side to move has at least one legal move.
bool HasLegalMove(const Board& board);

// Additions beyond the core above.

// Legal moves of the side to move, in generation order (rooks and cannons first). Writes at most
// kMaxMoves moves to out and returns their number.
int GenerateLegalMoves(const Board& board, Move* out);

// True when a pseudo-legal move of the side to move (from GenerateMoves or GenerateCaptures)
// does not leave its own king attacked; inCheck must tell whether that king is attacked now.
// Cheaper than IsLegal or making the move and asking InCheck: most moves are cleared by their
// geometry alone. The board serves as scratch space and is exactly as before on return.
bool KeepsKingSafe(Board& board, Move mv, bool inCheck);

// For the search's make step, asked right after MakeMove(board, mv). Each looks only along
// the lines and knight legs the move touched, and agrees with InCheck.
// True when mv left the king of the side that made it attacked; wasInCheck tells whether that
// king was attacked before the move.
bool LeftKingAttacked(const Board& board, Move mv, bool wasInCheck);
// True when mv checks the king of the side to move now.
bool GaveCheck(const Board& board, Move mv);

// The number of legal moves of the side to move (perft's last ply).
int CountLegalMoves(const Board& board);

// The halfmove clock of a full-form FEN ("... w - - 12 40" gives 12); 0 when the text has no
// such field.
int FenHalfmoveClock(std::string_view fen);

}  // namespace position
