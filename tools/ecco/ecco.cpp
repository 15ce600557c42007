// ecco: classifies games read from standard input, one a line as blank-separated ICCS moves from
// the start position ("h2e2 h9g7 ..."), and prints per line the code, the opening and the
// variation in Simplified Chinese (UTF-8), separated by tabs; "error" for a line with a
// malformed or illegal move. An empty line is a game without moves.
#include "position/ecco.h"

#include <iostream>
#include <string>

int main() {
    std::ios::sync_with_stdio(false);
    std::string line;
    while (std::getline(std::cin, line)) {
        const auto moves = position::MovesFromIccs(line);
        if (!moves) {
            std::cout << "error\n";
            continue;
        }
        const position::OpeningClass found = position::ClassifyOpening(*moves);
        std::cout << found.code << '\t' << found.opening[0] << '\t' << found.variation[0] << '\n';
    }
    return 0;
}
