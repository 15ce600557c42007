// The opening library: classifies a game's opening by the ECCO scheme (codes A00 to E99) and
// names it. The lines come from position/ecco_table.tsv, built into the library.
//
// A game takes the code of the deepest table line whose moves it has played: for each side the
// same moves as the line within the same number of plies, in any order (so transpositions meet),
// on either wing (a game on the other wing matches the mirrored line). Each side may slip one
// move of its own in before the line completes, but not as its first move, which decides the
// opening; at equal depth a line played without slipped moves wins. A line may leave a ply
// open ("----" in the table): any move of that side fills it. A game that leaves the lines keeps
// the deepest code it reached; a first move no line starts with gives A00.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "position/board.h"

// Once at start-up, after CchessInit and with the same language: 0 gives Simplified names, 1
// Traditional; codePage 936 writes GBK, 950 Big5 (which takes the Traditional names in either
// language, as Big5 lacks the Simplified-only characters).
void EccoInitOpenVar(std::int32_t language, std::int32_t codePage = 936);

// Classifies a game given as the four-character move codes of its moves from the start position
// (CchessMove2File's codes as text, joined without separators; "" for no moves). Returns the
// handle: the code's three ASCII characters in the lowest three bytes, first character lowest,
// and 0 in the highest. An unreadable code or an illegal move ends the reading.
std::int32_t EccoIndex(const char* codes);

// The opening and variation names of a handle, NUL-terminated in the script and code page set by
// EccoInitOpenVar. Either may be empty; both are for a handle no code has. The text belongs to
// the library and stays valid until the next EccoInitOpenVar.
const char* EccoOpening(std::int32_t handle);
const char* EccoVariation(std::int32_t handle);

namespace position {

// One line of the table. Names are UTF-8, index 0 Simplified and 1 Traditional; moves run from
// the start position, Red first, 0 standing for an open ply.
struct EccoLine {
    std::string code;
    std::string source;  // "confirmed", "confirmed-name" (moves recalled) or "recalled"
    std::string opening[2];
    std::string variation[2];
    std::vector<Move> moves;
};

// The table's lines in file order. A row that cannot be read is left out and reported by
// EccoTableErrors.
const std::vector<EccoLine>& EccoLines();

// One message per table row left out ("line 12: ..."); empty for a sound table.
const std::vector<std::string>& EccoTableErrors();

// A classification in UTF-8: the code and both scripts of its names.
struct OpeningClass {
    std::string code;
    std::string opening[2];
    std::string variation[2];
};

// Classifies the moves of a game from the start position; reading stops at the first illegal
// move.
OpeningClass ClassifyOpening(const std::vector<Move>& moves);

// The moves of a game given as joined four-character move codes, up to the first code that is
// unreadable or names no legal move (kept in the result: the game is read up to there).
std::vector<Move> MovesFromCodes(std::string_view codes);

// The moves of a game given as ICCS moves separated by blanks ("h2e2 h9g7"). Empty optional when
// a move is malformed or illegal; an empty or blank text is a game without moves.
std::optional<std::vector<Move>> MovesFromIccs(std::string_view text);

// The move with WXF code text (as MoveCode writes it) among the legal moves of board; 0 when
// none has it.
Move MoveFromCode(const Board& board, std::string_view code);

}  // namespace position
