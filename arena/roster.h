#pragma once
// The ladder of 24 computer opponents: names, node budgets, randomness and ratings, and the
// rule that opens them to the player.
#include <cstdint>
#include <string>

#include "app/settings.h"

namespace arena {

inline constexpr int kOpponentCount = app::kPortraitCount;

// Fills the roster in the script of the Language setting; in Traditional mode also gives the
// main window its Traditional arena and game captions. Called once at start-up.
void InitRoster();

// Display name of opponent i (0..23) in the script chosen at start-up.
const std::string& OpponentName(int i);
// Engine node budget per move: 2 to the node exponent of the opponent.
int32_t OpponentNodes(int i);
// Randomness level 1..4 ("small", "medium", "large", "huge").
int16_t OpponentRandomness(int i);
// 1250 + 50 * i.
int16_t OpponentRating(int i);
// The name as shown with its rating: name + "(" + rating + ")".
std::string OpponentLabel(int i);

// The highest opponent the player may challenge: 23 when NetWins >= 48 or < 0, else
// NetWins / 2.
int16_t MaxUnlockedOpponent();
int16_t MaxUnlockedFor(int netWins);

}  // namespace arena
