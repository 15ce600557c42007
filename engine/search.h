#pragma once
// One search of the engine: the lines that start it and the wait for its answer.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/ucci.h"

namespace engine {

// Sends the game (moves from the start position) and "go" with the node budget, as a draw
// question while the player offers one.
void StartSearch(const std::vector<int>& moves, int32_t nodes, bool playerOffersDraw);

// Waits (window events processed) for the engine's "bestmove" line. onSlowMachine runs once,
// at the first progress line that shows the machine is too slow for the search. Nothing when
// the engine ended first. An unreadable move still answers the search (move 0): a resignation
// counts, and an engine that sent no move would otherwise be waited for forever.
std::optional<BestMove> AwaitBestMove(const std::function<void()>& onSlowMachine);

}  // namespace engine
