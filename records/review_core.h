#pragma once
// The review window's arithmetic, without any window: the engine's scores per position from
// Red's side, mates clamped to the graph's limit, mistakes found from a score table, the UCCI
// "info" fields the review reads, the move list's rows and the board's file numbers.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "position/notation.h"

namespace records {

// The largest advantage the graph and the mistake marking tell apart, in centipawns: a rook
// and more ahead decides the game, and a mate counts as this much.
inline constexpr int kReviewScoreLimit = 1000;
// The score beyond which an engine score means a forced mate (vestra's mates lie within 256
// plies of 30000; any score that large is no material count).
inline constexpr int kMateScoreBound = 20000;
// What the mover lost to earn a mark, in centipawns.
inline constexpr int kMistakeLoss = 150;
inline constexpr int kBlunderLoss = 300;

// A score clamped to +-kReviewScoreLimit.
int ClampScore(int score);

// The fields of an engine "info" line the review uses.
struct InfoScore {
    int score = 0;         // from the side to move; a mate is +-kReviewScoreLimit
    bool mate = false;     // "score mate N", or a score past kMateScoreBound
    std::string bestMove;  // the first move of the "pv", in ICCS ("h2e2"); may be empty
};

// Reads "info ... score S ..." (UCCI, S a number) or "info ... score cp S / mate N ..." (UCI),
// with its "pv". Nothing when the line is no info line or carries no score.
std::optional<InfoScore> ParseInfoScore(std::string_view line);

// A score from the side to move (0 Red, 1 Black) seen from Red's side.
constexpr int RedScore(int score, int sideToMove) { return sideToMove == 0 ? score : -score; }

enum class MoveMark { kNone, kMistake, kBlunder };

// The mark of the move between two positions scored from Red's side; mover is the side that
// made it. Scores are clamped first, so a move from one lost position to another earns nothing.
MoveMark MarkMove(int redScoreBefore, int redScoreAfter, int mover);

// The marks of plies 1..n from the scores of positions 0..n (entry i: the position after ply
// i, from Red's side, nothing while unknown). Entry i - 1 of the result marks ply i; a ply with
// an unknown score on either side is unmarked. Red makes the odd plies.
std::vector<MoveMark> MarkMoves(const std::vector<std::optional<int>>& redScores);

// One row of the move list: the move number, Red's ply and Black's (0 when not played).
struct MoveRow {
    int number = 0;
    int redPly = 0;
    int blackPly = 0;
};
// The rows of a game of plies plies, Red moving first.
std::vector<MoveRow> MoveRows(int plies);

// The file numbers along an edge, left to right as seen with Red at the bottom: Red's
// "九".."一" (its files count from its right), Black's full-width "１".."９". UTF-8; the same
// characters in both scripts.
std::vector<std::string> FileLabels(int side);

// A mark's suffix in the move list: "?" a mistake, "??" a blunder, "" none.
std::string_view MarkSuffix(MoveMark mark);

}  // namespace records
