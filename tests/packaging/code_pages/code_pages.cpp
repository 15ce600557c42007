// Prints each UTF-8 line of standard input as the ANSI code pages 936 and 950 give it, in hex
// ("-" when a character has no form there). Built for Linux and for Windows, so the two
// conversions of the rules core can be compared byte for byte.
#include <cstdio>
#include <iostream>
#include <string>

#include "position/notation.h"

namespace {
std::string Hex(const std::string& bytes) {
    if (bytes.empty()) return "-";
    std::string out;
    char digits[3];
    for (unsigned char c : bytes) {
        std::snprintf(digits, sizeof digits, "%02x", c);
        out += digits;
    }
    return out;
}
}  // namespace

int main() {
    std::string line;
    while (std::getline(std::cin, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::cout << Hex(position::Utf8ToAnsi(line, 936)) << ' '
                  << Hex(position::Utf8ToAnsi(line, 950)) << '\n';
    }
    return 0;
}
