// The text forms of the arena protocol: the POST body of a command, its fields, and the move list
// of an interrupted game. Pure functions; nothing here touches the store or the network.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace server {

// One arena command as the client posts it: "cmd=" name, then "&" field "=" value pairs. Values
// arrive exactly as the client built them, never percent-encoded.
struct ArenaCommand {
    std::string name;
    std::map<std::string, std::string, std::less<>> fields;
};

// Splits a POST body into the command and its fields. Returns nullopt when the body does not
// start with "cmd=", when a piece has no "=", or when a field repeats.
std::optional<ArenaCommand> ParseArenaBody(std::string_view body);

// Reads a whole text as a decimal integer in [low, high]; nullopt for anything else (signs other
// than a leading "-", blanks, overflow).
std::optional<std::int64_t> ParseInteger(std::string_view text, std::int64_t low,
                                         std::int64_t high);

// One move of a move list as its two squares (x + 16 * y, files A..I at x 3..11, rank digit 0 at
// y 12).
struct CoordMove {
    int from = 0;
    int to = 0;
};

// Reads a move list: five-character items such as "H2-E2", each followed by one space, the last
// included; the empty text is the empty list. Returns nullopt when any item is malformed or the
// list is longer than maxMoves.
std::optional<std::vector<CoordMove>> ParseMoveList(std::string_view text, size_t maxMoves);

// The reply values of a version string such as "5.52"; nullopt when it is not a plain decimal.
std::optional<double> ParseVersion(std::string_view text);

// True when the text holds a control byte (below 0x20, or DEL): such header values are refused
// rather than passed on. A NUL would cut a value short in a C string (libpq), CR and LF split
// headers; GBK and Big5 trail bytes are never in this range.
bool HasControlByte(std::string_view text);

}  // namespace server
