#pragma once
// A finished game's result read from Red's side, the way the records write it.
#include <string>

namespace records {

// Red's result: 0 game running, 1 Red won, 2 draw, 3 Red lost.
inline constexpr int kRedRunning = 0;
inline constexpr int kRedWon = 1;
inline constexpr int kRedDrew = 2;
inline constexpr int kRedLost = 3;

// Red's result from gameResult (0 running, 1 the player won, 2 draw, 3 the player lost): the
// same when the player has Red, turned round when the computer has. Values outside 1..3 give 0.
int RedResultFor(int gameResult, bool computerPlaysRed);

// The PGN result token: "1-0", "1/2-1/2" or "0-1"; "*" (the standard's unfinished game) for a
// running game or any other value.
std::string ResultToken(int redResult);

}  // namespace records
