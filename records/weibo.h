#pragma once
// Sharing on the microblog: the finished game with its short link and board picture, and the
// program itself from the Help menu.
#include <string>

namespace records {

// The FEN of the game's current position.
std::string CurrentFen();

// Opens the microblog's share page for the title, the link and the picture ("" for none).
void OpenWeiboShare(const std::string& title, const std::string& link, const std::string& picture);

// Shares the current game: title, short link to the game on our site, and the picture of the
// middle of the game when pictures are on.
void ShareGameToWeibo();

// Recommends the program on the microblog, with its screenshot.
void RecommendOnWeibo();

}  // namespace records
