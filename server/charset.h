// Conversion between the header bytes the client sends (GBK or Big5) and the UTF-8 the service
// keeps. Pure functions over iconv; no state.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace server {

enum class Charset { kGbk, kBig5 };

// Reads the charset a request names ("GBK", "BIG5", any letter case). Empty text means GBK, as
// older clients send none. Returns nullopt for any other name.
std::optional<Charset> ParseCharset(std::string_view name);

// Decodes text in the given charset into UTF-8. Returns nullopt when the bytes are not valid
// text in that charset.
std::optional<std::string> DecodeText(std::string_view bytes, Charset charset);

// Encodes UTF-8 text into the charset; a character the charset lacks (Big5 has no Simplified-only
// characters) becomes "?". Invalid UTF-8 bytes also become "?".
std::string EncodeText(std::string_view utf8, Charset charset);

// The width of a UTF-8 text by the registration rule: a character below U+0080 counts 1, every
// other character 2. Returns -1 for invalid UTF-8.
int DisplayWidth(std::string_view utf8);

// The characters of a UTF-8 text that the charset can carry, in order; the others and control
// characters are left out, so the result goes out and comes back unchanged.
std::string KeepRepresentable(std::string_view utf8, Charset charset);

}  // namespace server
