#pragma once
// The PGN file of a finished game: nine tag lines, the moves in Chinese notation, the result and
// the footer lines. The text is built in UTF-8; only the file gets the ANSI code page.
#include <string>
#include <string_view>
#include <vector>

namespace records {

// What a PGN file says about a game. Names, opening texts and moves are UTF-8, in the script the
// program runs in.
struct PgnGame {
    std::string RedName;
    int RedRating = 0;
    std::string BlackName;
    int BlackRating = 0;
    std::string EccoCode;                   // three characters, a letter and two digits
    std::string Opening;                    // may be empty
    std::string Variation;                  // may be empty
    int RedResult = 0;                      // see result.h: 1 Red won, 2 draw, 3 Red lost
    std::vector<std::string> ChineseMoves;  // one per ply, Red's first
    int Language = 0;                       // 0 Simplified, 1 Traditional footer
    std::string WebSite;                    // the maker's site, written ending in "/"
};

// The value of a tag pair as the PGN standard quotes it: a backslash before each '"' and '\';
// control characters, which a tag value may not hold, become spaces.
std::string PgnTagValue(std::string_view value);

// The whole file text; every line ends with CR LF.
std::string PgnText(const PgnGame& game);

// The bytes written to the file: the text in code page 936 (GBK) or 950 (Big5). A character the
// code page lacks becomes "?".
std::string PgnFileBytes(std::string_view text, int codePage);

}  // namespace records
