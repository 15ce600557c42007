// The short game link the client shares: "/s/?m=...&e=...&r=...&t=...&w=...&b=...&c=...". Pure
// decoding into a checked game; nothing here touches the network.
//
// A move travels as two characters of the base64url alphabet holding n = 90 * h + 10 * (11 - x1)
// + (y1 - 3), where (x1, y1) is the source square and h the direction: 1..9 along the row to
// file x2 = h + 2, 10..19 along the file to row y2 = h - 7, 20..35 a diagonal or knight step
// 20 + 4 * m + l, with l and m coding dx and dy of -2, -1, +1, +2 as 0..3.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "charset.h"
#include "position/board.h"

namespace server {

// A move record holds 1023 moves; a longer game cannot have come from the client.
inline constexpr size_t kMaxLinkPlies = 1023;
// Base64url characters allowed per text field: a title or a label is never this long.
inline constexpr size_t kMaxLinkTextChars = 400;

// The two characters of move mv. Empty for a move no code can carry (no move, or a step the
// direction number cannot express).
std::string MoveShortCode(position::Move mv);

// The move two characters name, decoded by geometry alone (legality is the caller's). 0 when a
// character is outside the alphabet, the direction number is unused, or a square is off the board.
position::Move ShortCodeMove(char first, char second);

// Decodes base64url without padding (trailing "=" tolerated). nullopt for a character outside
// the alphabet or a length no encoder produces.
std::optional<std::string> Base64UrlDecode(std::string_view text);

// How the link's texts were encoded: the "c" parameter, or guessed when it is absent.
enum class LinkCodePage { kGuess, kGbk, kBig5 };

// Reads the "c" parameter: "" guesses, "gbk" or "big5" in any letter case. nullopt otherwise.
std::optional<LinkCodePage> ParseLinkCodePage(std::string_view name);

// The UTF-8 text of bytes in the code page; kGuess tries GBK and then Big5. With the charset that
// decoded them, or nullopt when neither takes the bytes.
struct DecodedText {
    std::string utf8;
    Charset charset = Charset::kGbk;
};
std::optional<DecodedText> DecodeLinkText(std::string_view bytes, LinkCodePage page);

// The query fields of a link as they arrive (missing ones empty).
struct GameLinkQuery {
    std::string moves;     // m
    std::string ecco;      // e
    std::string result;    // r
    std::string title;     // t
    std::string red;       // w
    std::string black;     // b
    std::string codePage;  // c
};

// A checked game from the start position.
struct GameLink {
    std::vector<position::Move> moves;  // each legal in its position
    std::string ecco;                   // the link's code ("" when absent), A00..E99
    int redResult = 0;                  // 0 unfinished, 1 Red won, 2 drawn, 3 Red lost
    std::string title;                  // UTF-8; "" when absent
    std::string red;
    std::string black;
    bool traditional = false;  // the texts came in Big5: the sender reads Traditional
};

// Checks every field. Returns the game, or a message for the reader naming what is wrong.
struct GameLinkError {
    std::string message;
};
std::optional<GameLink> ParseGameLink(const GameLinkQuery& query, GameLinkError& error);

}  // namespace server
