#pragma once
// The addresses of sharing a game on the microblog: the short game link on our site, the board
// picture and the microblog's share page. Pure text rules; texts are UTF-8.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/settings.h"

namespace records {

// A move as two characters of the URL-safe base64 alphabet: the direction number and the
// source square packed into 12 bits (see the definition beside the code).
std::string MoveShortCode(int move);

// The text in the code page (936 GBK, 950 Big5), base64 with "-" and "_" for "+" and "/" and
// the trailing "=" left off.
std::string Base64UrlText(std::string_view utf8, int codePage);

// How the short link names its code page: "gbk" or "big5".
std::string CodePageTag(int codePage);

// The ply whose position the shared picture shows for a game of plies plies: the middle of the
// game, (plies + 2) / 2; 0 (the start position) for a game without moves.
int PicturePly(int plies);

// The verb of the share title for a GameResult from the player's side.
std::string ShareVerb(int gameResult, int language);

// The share title: "我", the verb, the arena named as a topic ("#云枰#竞技场的") and the opponent.
std::string ShareTitle(int gameResult, std::string_view opponentName, int language);

// What a short link says about a game.
struct ShortLinkGame {
    std::string moveCodes;  // MoveShortCode of every ply, joined
    std::string eccoCode;
    int redResult = 0;  // 1 Red won, 2 draw, 3 Red lost
    std::string title, redLabel, blackLabel;
    int codePage = 936;
};
// webSite + "/s/?m=...&e=...&r=...&t=...&w=...&b=...&c=..." (the last names the code page of
// the three base64url texts).
std::string ShortLink(std::string_view webSite, const ShortLinkGame& game);

// The picture address of fen by the picture settings, "" when no picture is attached:
// webSite + "/pub/board.jsp?size=&board=&pieces=&fen=".
std::string BoardPictureUrl(std::string_view webSite, std::string_view fen,
                            const app::SettingsState& settings);

// The board and piece style the picture settings name for their picture type.
struct PictureStyle {
    int board = 0, pieces = 0;
};
PictureStyle PictureStyleOf(const app::SettingsState& settings);

// The share page: weiboHost + "/share/share.php?title=...&url=...[&pic=...]&appkey=...". The
// title is percent-encoded UTF-8, so "&", "#" or "%" in a name cannot break the address.
std::string WeiboShareUrl(std::string_view weiboHost, std::string_view title, std::string_view link,
                          std::string_view picture, std::string_view appKey);

}  // namespace records
