#pragma once
// The computer's move in the current game.

namespace arena {

// Sends the game and the search to the engine, waits for its answer while the window stays
// usable (EngineThinking set), and acts on it: resignation, acceptance or offer of a draw,
// the move itself. Precondition: a game is in progress and the computer is to move.
void EngineTurn();

// The window is closing while EngineTurn waits: stops the engine's search and takes the
// player's last move back, so the game is suspended with the player to move. The waiting
// EngineTurn then returns without acting on the answer.
void InterruptEngineTurn();

}  // namespace arena
