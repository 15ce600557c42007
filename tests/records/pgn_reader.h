#pragma once
// A small PGN reader for the tests: it reads back what the records write, turning every Chinese
// move into a move through the rules library, so a file is checked by what it means.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "position/notation.h"

namespace records_test {

struct ReadGame {
    std::vector<std::pair<std::string, std::string>> Tags;  // in file order, unescaped
    std::vector<std::uint16_t> Moves;
    std::string Result;               // the result token after the moves
    std::vector<std::string> Footer;  // the lines after the moves
    std::string Error;                // empty when the text was read completely
};

// Reads a UTF-8 PGN text with CR LF line ends; moves are matched in script, with Big5's
// replacements when big5 is set. Stops at the first fault and names it in Error.
ReadGame ReadPgn(std::string_view text, position::Script script, bool big5);

}  // namespace records_test
