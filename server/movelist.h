// Checks a move list of an interrupted game with the rules core before it is stored.
#pragma once

#include <vector>

#include "wire.h"

namespace server {

// True when every move, played in order from the start position, is legal.
bool IsLegalMoveList(const std::vector<CoordMove>& moves);

}  // namespace server
