#pragma once
// The current game as the records name it: its plies in notation, its opening and its result
// from Red's side.
#include <cstdint>
#include <string>
#include <vector>

#include "records/replay.h"

namespace records {

// The current game's moves replayed on a scratch record, in the script and code page the
// program runs in.
std::vector<ReplayedPly> GamePlies();

// The opening classification of the current game's moves.
int32_t GameEccoIndex();

// The three-character ECCO code of a classification.
std::string EccoCode(int32_t classification);

// The opening as shown: its names with the code, or the code alone when it has no name.
std::string OpeningText(int32_t classification);

// The current game's result from Red's side (see result.h).
int GameRedResult();

// The side labels' parts: Red's and Black's name and rating in the current game.
struct SideNames {
    std::string redName, blackName;
    int redRating = 0, blackRating = 0;
};
SideNames GameSides();

}  // namespace records
