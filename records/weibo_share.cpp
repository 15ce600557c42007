#include "records/weibo_share.h"

#include <cstdio>

#include "app/encoding.h"
#include "app/urlencode.h"
#include "position/base64.h"
#include "position/vocabulary.h"
#include "records/web.h"

namespace records {

namespace {

constexpr std::string_view kUrlAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Percent-encoding of UTF-8 bytes: only the unreserved characters stay.
std::string PercentUtf8(std::string_view text) {
    std::string out;
    for (const unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

}  // namespace

// The direction number h says where the piece goes: 1..9 the destination file on the same
// row (x2 - 2), 10..19 the destination row on the same file (y2 + 7), 20..35 a knight, bishop
// or advisor step by its offsets, 0 anything else. n = 90 h + 10 (11 - x1) + (y1 - 3) < 4096.
std::string MoveShortCode(int move) {
    const int from = position::MoveSrc(move), to = position::MoveDst(move);
    const int x1 = position::SquareX(from), y1 = position::SquareY(from);
    const int x2 = position::SquareX(to), y2 = position::SquareY(to);
    const int dx = x2 - x1, dy = y2 - y1;
    int h = 0;
    if (y1 == y2) {
        h = x2 - 2;
    } else if (x1 == x2) {
        h = y2 + 7;
    } else {
        const int l = dx > 0 ? dx + 1 : dx + 2;
        const int m = dy > 0 ? dy + 1 : dy + 2;
        if (l >= 0 && l <= 3 && m >= 0 && m <= 3) h = 20 + 4 * m + l;
    }
    const int n = 90 * h + 10 * (11 - x1) + (y1 - 3);
    if (n < 0 || n >= 4096) return "AA";
    return {kUrlAlphabet[n / 64], kUrlAlphabet[n % 64]};
}

std::string Base64UrlText(std::string_view utf8, int codePage) {
    const std::string bytes = app::Utf8ToCodePage(utf8, codePage);
    std::string encoded(4 * ((bytes.size() + 2) / 3 + 1), '\0');
    Base64Enc(encoded.data(), bytes.data(), static_cast<std::int32_t>(bytes.size()), 0);
    encoded.resize(encoded.find('\0'));
    std::string out;
    for (const char c : encoded) {
        if (c == '=') continue;
        out += c == '+' ? '-' : c == '/' ? '_' : c;
    }
    return out;
}

std::string CodePageTag(int codePage) { return codePage == app::kCodePageBig5 ? "big5" : "gbk"; }

int PicturePly(int plies) { return plies <= 0 ? 0 : (plies + 2) / 2; }

std::string ShareVerb(int gameResult, int language) {
    const bool traditional = language == 1;
    switch (gameResult) {
        case 1:
            return traditional ? "戰勝了" : "战胜了";
        case 2:
            return "逼平了";
        case 3:
            return traditional ? "敗給了" : "败给了";
        default:
            return traditional ? "正在挑戰" : "正在挑战";
    }
}

std::string ShareTitle(int gameResult, std::string_view opponentName, int language) {
    return "我" + ShareVerb(gameResult, language) +
           (language == 1 ? "#雲枰#競技場的" : "#云枰#竞技场的") + std::string(opponentName);
}

std::string ShortLink(std::string_view webSite, const ShortLinkGame& game) {
    return SitePage(webSite, "/s/") + "?m=" + game.moveCodes + "&e=" + game.eccoCode +
           "&r=" + std::to_string(game.redResult) +
           "&t=" + Base64UrlText(game.title, game.codePage) +
           "&w=" + Base64UrlText(game.redLabel, game.codePage) +
           "&b=" + Base64UrlText(game.blackLabel, game.codePage) +
           "&c=" + CodePageTag(game.codePage);
}

PictureStyle PictureStyleOf(const app::SettingsState& s) {
    switch (s.WeiboSize) {
        case 2:
            return {s.WeiboBoardS, s.WeiboPiecesS};
        case 3:
            return {s.WeiboBoardL, s.WeiboPiecesL};
        case 4:
            return {s.WeiboBoardX, s.WeiboPiecesX};
        default:
            return {0, s.WeiboTrad ? 1 : 0};
    }
}

std::string BoardPictureUrl(std::string_view webSite, std::string_view fen,
                            const app::SettingsState& settings) {
    if (!settings.WeiboBoard) return {};
    const PictureStyle style = PictureStyleOf(settings);
    return SitePage(webSite, "/pub/board.jsp") + "?size=" + std::to_string(settings.WeiboSize) +
           "&board=" + std::to_string(style.board) + "&pieces=" + std::to_string(style.pieces) +
           "&fen=" + app::UrlEncode(fen);
}

std::string WeiboShareUrl(std::string_view weiboHost, std::string_view title, std::string_view link,
                          std::string_view picture, std::string_view appKey) {
    std::string url = SitePage(weiboHost, "/share/share.php") + "?title=" + PercentUtf8(title) +
                      "&url=" + app::UrlEncode(link);
    if (!picture.empty()) url += "&pic=" + app::UrlEncode(picture);
    return url + "&appkey=" + std::string(appKey);
}

}  // namespace records
