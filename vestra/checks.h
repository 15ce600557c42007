// Quiet moves that give check, found without making every move: the squares from which each kind
// of piece would attack the enemy king are marked first, and only moves onto them are tried.
#pragma once

#include "position/board.h"

namespace vestra {

// Writes to out the moves of the side to move that do not capture and give check, and returns
// how many. Checks by uncovering a line are not looked for.
int GenerateQuietChecks(const position::Board& board, position::Move* out);

}  // namespace vestra
