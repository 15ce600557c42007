#pragma once
// Saving the finished game as a PGN file.
#include <cstdint>

#include "records/pgn.h"

namespace records {

// What the PGN file of the current game says, with its opening classification.
PgnGame CurrentPgnGame(int32_t classification);

// Asks for a file name (the game title proposed) and writes the game there. Cancelling writes
// nothing; a file that cannot be created, or a write that fails, is reported and leaves any
// earlier file of that name as it was.
void SaveGamePgn();

}  // namespace records
