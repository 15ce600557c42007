#pragma once
// Sharing a finished game: the records module does it and hands the arena its procedure, so
// that the game's end and the share command can offer it.
#include <functional>

namespace arena {

// The procedure that shares the current game (set once at start-up).
void SetGameSharer(std::function<void()> share);

// Shares the current game; nothing happens before a sharer is set.
void ShareGameToWeibo();

}  // namespace arena
