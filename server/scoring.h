// How the service scores arena games. Pure functions, so the rules of the ladder can be read and
// tested in one place.
#pragma once

#include <cstdint>

namespace server {

inline constexpr int kOpponentCount = 24;
inline constexpr int kInitialRating = 1200;
inline constexpr int kFirstWinBonus = 30;
inline constexpr int kEloFactor = 32;
// The client holds net wins in a 16-bit field.
inline constexpr int kMaxNetWins = 32767;

// Result of a game from the player's side, as the client reports it.
enum class GameOutcome { kLoss = -1, kDraw = 0, kWin = 1 };

// Rating of the opponent with the given ladder index.
constexpr int OpponentRating(int index) { return 1250 + 50 * index; }

// Highest opponent the player may challenge: two net wins open the next one, 48 open them all.
int MaxUnlockedOpponent(int netWins);

// Net wins after a game: +1 for a win, -1 for a loss, kept in 0..kMaxNetWins.
int NetWinsAfter(int netWins, GameOutcome outcome);

// Elo rating after a game against the opponent with the given index, rounded to the nearest
// point and kept in 0..32767. The first-win bonus is not included.
int RatingAfter(int rating, int opponentIndex, GameOutcome outcome);

}  // namespace server
