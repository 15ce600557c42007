#pragma once
// A game's moves replayed from the start position on a scratch record, with every text form a
// game record needs: the move code, the Chinese notation and the user-center coordinates.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "position/cchess.h"

namespace records {

// One ply as the records show it.
struct ReplayedPly {
    std::uint16_t Move = 0;  // source + 256 * destination
    std::string Code;        // four-character move code, as CchessMove2File gives it ("C2.5")
    std::string Chinese;     // Chinese notation in UTF-8 ("炮二平五")
    std::string Coord;       // user-center form ("H2-E2")
};

// The moves of a game record: MoveList entries 1 to MoveCount - 1, without the captured piece.
std::vector<std::uint16_t> RecordMoves(const PositionRecord& record);

// Replays moves from the standard start position. language 0 writes Simplified notation, 1
// Traditional; with codePage 950 the characters Big5 lacks are replaced as the file will need.
// A move the rules refuse ends the replay: the result holds the plies before it.
std::vector<ReplayedPly> ReplayGame(std::span<const std::uint16_t> moves, int language,
                                    int codePage);

// The move codes joined without separators (four characters per ply), the text the opening
// classifier takes; empty for a game without moves.
std::string ClassifierText(const std::vector<ReplayedPly>& plies);

}  // namespace records
