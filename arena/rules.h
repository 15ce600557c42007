#pragma once
// The arena's rules as pure functions: who has Red, what a move status means for the game,
// which sound a move makes, the draw caption, the retraction interval and the wire forms of a
// game.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/text.h"

namespace arena {

// True when the computer takes Red. At the frontier opponent (NetWins / 2) the colour follows
// the parity of NetWins; elsewhere random01 (uniform in [0, 1)) decides.
bool ComputerPlaysRedFor(int opponent, int netWins, double random01);

// Red's view of a move status: 0 game goes on, 1 Red wins, 2 draw, 3 Black wins. sideToMove
// is the side to move after the move.
int Verdict(int32_t status, int sideToMove);
// The player's GameResult for a verdict 1..3.
int PlayerResult(int verdict, bool computerPlaysRed);

struct ResultMessage {
    app::TextPair text;
    bool markMatedKing = false;
};
// The result message of CheckGameResult for a GameResult, after a repetition or not.
ResultMessage ResultMessageFor(int gameResult, bool repetition);

// "MOVE", "CAPTURE" or "CHECK", with "2" for the computer's move.
std::string MoveSoundName(int32_t status, bool computerMoved);
// True when the move that led to sideToMove was the computer's.
bool ComputerJustMoved(bool computerPlaysRed, int sideToMove);

// "接受提和", "取消提和" or "提和".
std::string DrawCaption(bool computerOffers, bool playerOffers);

// True when a retraction now is allowed: ten seconds since the last one, across midnight.
bool RetractAllowed(double now, double lastRetractTime);

// Wire forms of a game for the user center.
std::string NewGameCommand(int opponent);
std::string SuspendCommand(int opponent, const std::vector<int>& moves);
std::string GameOverCommand(int opponent, int gameResult, bool computerPlaysRed);
// Moves in the user-center form, each followed by one blank.
std::string MoveListText(const std::vector<int>& moves);
// The moves of a user-center list: (length + 1) / 6 items of five characters; an unreadable
// item gives 0.
std::vector<int> ParseMoveList(std::string_view text);

}  // namespace arena
