#pragma once
// The current game: its record, its start, resumption and interruption, and the player's
// presses on the board.
#include <cstdint>
#include <string>
#include <vector>

#include "position/cchess.h"

namespace usercenter {
struct LoadReply;
}

namespace arena {

// GameResult values, from the player's side.
enum : int16_t { kInProgress = 0, kPlayerWon = 1, kDrawn = 2, kPlayerLost = 3 };

struct GameRecord {
    int16_t CurrentOpponent = 0;
    bool ComputerPlaysRed = false;
    PositionRecord CurrentPosition;
    int16_t GameResult = kDrawn;  // also "no game yet"
    int32_t LastMove = 0;
    int16_t SelectedSquare = 0;
    bool PlayerDrawOffer = false;
    bool ComputerDrawOffer = false;
    double LastRetractTime = 0;
    bool EngineThinking = false;
    // The standing last reported by the user center.
    int16_t NetWins = 0;
    int16_t PlayerRating = 0;
    int16_t OpponentsBeaten = 0;
    bool IsVip = false;
};

// The one current-game record.
GameRecord& Game();
// Tests: back to the state at start-up.
void ResetGame();

// Starts a game against CurrentOpponent ("newgame" request, colour rule, engine moves first
// when it has Red). Nothing changes when the request fails.
void NewGame();
// Resets the window and the record for a game that begins now, and tells the engine the
// opponent's randomness.
void BeginGame();
// Rebuilds the unfinished game of the "load" reply: opponent and move list.
void ResumeGame(int opponent, const std::string& moveList);
// Reports the running game as interrupted, asking to retry when the report fails.
void SuspendGame();
// The window is closing: a running game is suspended after the user agrees (a search of the
// engine is stopped first). False when the user keeps playing.
bool SettleGameAtExit();
// The player's press on a board square.
void ClickSquare(int sq);

// The moves of the current game from the start position.
std::vector<int> GameMoves();

// The arena commands that leave the current game for another (abandoning it after asking).
void NextGame();
void SelectOpponent();

// Shows the opponent dialog; when it is cancelled CurrentOpponent stays as it was. True when an
// opponent was chosen.
bool ChooseOpponent();

// The position saved at the last exit, shown behind the sign-in with no game running. A
// malformed one shows the start position.
void ShowSavedPosition(const std::string& fen);

// After the sign-in: takes the standing of the "load" reply, then resumes the unfinished game,
// starts one against the highest unlocked opponent (AutoSelectOpponent) or lets the player
// choose.
void EnterArena(const usercenter::LoadReply& reply);

}  // namespace arena
