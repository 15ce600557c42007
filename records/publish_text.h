#pragma once
// A finished game as text for forums, blogs and other sites, in five formats.
#include <string>
#include <vector>

#include "records/replay.h"

namespace records {

// Formats of published text.
inline constexpr int kFormatPlain = 0;
inline constexpr int kFormatAnsi = 1;         // ANSI colour escapes, for terminal-style boards
inline constexpr int kFormatUbb = 2;          // forum UBB code
inline constexpr int kFormatHtmlText = 3;     // HTML source, pasted as text
inline constexpr int kFormatHtmlContent = 4;  // the same HTML, pasted rendered
inline constexpr int kFormatCount = 5;

// What a published text says. Texts are UTF-8.
struct PublishInput {
    std::string Title;        // the game title
    std::string AppTitle;     // the application title
    std::string OpeningText;  // OpeningTextFor of the game
    std::vector<ReplayedPly> Plies;
    std::string ResultToken;  // "1-0", "0-1" or "1/2-1/2"
    std::string AdvertText;
    std::string AdvertLink;
    std::string WebSite;  // the maker's site, for the game viewer
    int Format = kFormatPlain;
};

// The link address of an advert link: the link when it already names its scheme ("http://" or
// "https://"), else "http://" in front of it.
std::string AdvertAddress(const std::string& link);

// The address of the site's game page showing the plies: WebSite, "/s/?m=" and the short code
// of every ply, as the shared game link writes them.
std::string GameViewerAddress(const std::string& webSite, const std::vector<ReplayedPly>& plies);

// The published text in input.Format (a value outside 0..4 is taken as plain text). Lines end
// with the format's line end; the last line, the advert link, has none.
std::string PublishText(const PublishInput& input);

}  // namespace records
