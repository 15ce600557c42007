#pragma once
// Reading our own PGN files back: the tag pairs, the Chinese moves turned into moves through the
// rules library (so a file is read by what it means), the result token and the footer lines.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "position/notation.h"

namespace records {

// A PGN text as read.
struct ReadGame {
    std::vector<std::pair<std::string, std::string>> Tags;  // in file order, unescaped
    std::vector<std::uint16_t> Moves;                       // from the start position
    std::string Result;                                     // the result token after the moves
    std::vector<std::string> Footer;                        // the lines after the moves
    std::string Error;  // empty when the text was read completely
};

// Reads a UTF-8 PGN text with CR LF line ends; moves are matched in script, with Big5's
// replacements when big5 is set. Stops at the first fault and names it in Error; the moves
// before the fault are kept.
ReadGame ReadPgn(std::string_view text, position::Script script, bool big5);

// Reads the bytes of a PGN file in whichever of our encodings reads it completely: GBK in
// Simplified or Traditional script, then Big5. The first fault of the GBK Simplified reading
// is reported when none does.
ReadGame ReadPgnFileBytes(std::string_view bytes);

// The value of tag name, or "" when the game has no such tag.
std::string TagValue(const ReadGame& game, std::string_view name);

}  // namespace records
