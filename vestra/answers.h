// When the engine answers with a draw or a resignation, read from its own search scores of the
// game: a record of the score of each of its searches by the number of moves played before it.
#pragma once

#include <map>

#include "vestra/protocol.h"

namespace vestra {

inline constexpr int kResignScore = -700;      // a rook and more behind
inline constexpr int kResignMoves = 3;         // ... over this many own moves in a row
inline constexpr int kDeadLevelScore = 10;     // |score| at most this is dead level
inline constexpr int kDeadLevelMoves = 5;      // ... over this many own moves in a row
inline constexpr int kDrawOfferAfterPly = 120;  // only in long games
// A draw offered by the opponent is taken only when it cannot be a cheap trick of the opening.
inline constexpr int kNoDrawBeforePly = 20;        // never before this many moves are played
inline constexpr int kLevelDrawAfterPly = 60;      // a level game is given up as drawn from here
inline constexpr int kLevelDrawScore = 20;         // ... when |score| is at most this
inline constexpr int kWorseDrawScore = -80;        // a clearly worse game takes a draw earlier

using ScoreRecord = std::map<int, int>;  // moves played -> score for the side to move

// The answer to add to the move found at ply (which must be in scores):
// - a draw offered by the opponent is accepted from kNoDrawBeforePly on when the engine is
//   clearly worse, or when the game is long and level;
// - resign when mated by force, or when the last kResignMoves own scores are all lost;
// - offer a draw in a long game whose last kDeadLevelMoves own scores are all dead level.
// Acceptance comes first: a draw is better than resigning.
Offer DecideOffer(const ScoreRecord& scores, int ply, bool drawOffered);

// Forgets the scores of searches made after the first keptPlies moves (a retraction or another
// game replaces them).
void ForgetAfter(ScoreRecord& scores, int keptPlies);

}  // namespace vestra
