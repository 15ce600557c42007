// Decoding a shared game link and checking a board picture request: short move codes, base64url,
// the link's code pages, and the style tables of the picture types.
#include "game_link.h"

#include <gtest/gtest.h>

#include "board_picture.h"
#include "position/vocabulary.h"

namespace server {
namespace {

position::Move Iccs(const char* text) {
    return static_cast<position::Move>(position::IccsToMove(text));
}

TEST(ShortCode, KnownMoves) {
    const struct {
        const char* iccs;
        const char* code;
    } rows[] = {
        {"h2e2", "HT"},  // along the row: h = x2 - 2 = 5, n = 450 + 10 + 7
        {"h0g2", "d1"},  // knight, dx -1, dy -2: h = 21, n = 1909
        {"h9g7", "uk"},  // knight the other way: h = 33
        {"i9h9", "LQ"},  // along the row from the corner: 10 * (11 - x1) is 0
        {"a0a1", "at"},  // along the file: h = y2 + 7 = 18
        {"e3e4", "V0"},  // a pawn's step forward is a file move too
    };
    for (const auto& row : rows) {
        EXPECT_EQ(MoveShortCode(Iccs(row.iccs)), row.code) << row.iccs;
        EXPECT_EQ(ShortCodeMove(row.code[0], row.code[1]), Iccs(row.iccs)) << row.code;
    }
}

TEST(ShortCode, EveryLegalMoveRoundTrips) {
    // The start, a crowded middle game and a bare endgame: every piece kind and direction.
    for (const char* fen :
         {position::kStartFen, "r1bakab1r/9/1cn4c1/p1p1p1p1p/9/2P6/P3P1P1P/1C2B1NC1/9/RN1AKA2R b",
          "3k5/4a4/9/9/9/9/9/4B4/4A4/3AK4 w"}) {
        position::Board board;
        ASSERT_TRUE(position::SetFen(board, fen)) << fen;
        position::Move moves[position::kMaxMoves];
        const int count = position::GenerateLegalMoves(board, moves);
        ASSERT_GT(count, 0) << fen;
        for (int i = 0; i < count; ++i) {
            const std::string code = MoveShortCode(moves[i]);
            ASSERT_EQ(code.size(), 2u) << position::MoveToIccs(moves[i]);
            EXPECT_EQ(ShortCodeMove(code[0], code[1]), moves[i]) << code;
        }
    }
}

TEST(ShortCode, CodesNamingNoMove) {
    const struct {
        char first, second;
        const char* why;
    } rows[] = {
        {'A', 'A', "direction 0 is unused"},
        {'_', '_', "n = 4095: direction 45 is past the knight steps"},
        {'d', 'Y', "a diagonal step off the board's edge (a9 by -2, -2)"},
        {'!', 'A', "outside the alphabet"},
        {'A', '=', "padding is not a code character"},
    };
    for (const auto& row : rows) EXPECT_EQ(ShortCodeMove(row.first, row.second), 0) << row.why;
}

TEST(Base64Url, Decoding) {
    const struct {
        const char* text;
        std::optional<std::string> bytes;
    } rows[] = {
        {"", ""},
        {"Zg", "f"},
        {"Zm8", "fo"},
        {"Zm9v", "foo"},
        {"Zg==", "f"},        // padding left on is tolerated
        {"-_8", "\xfb\xff"},  // the two url-safe characters
        {"Z", std::nullopt},  // six bits make no byte
        {"Zm9vY", std::nullopt},
        {"Zm+v", std::nullopt},  // standard base64's "+" and "/" are not in the alphabet
        {"Zm/v", std::nullopt},
        {"Zm 9v", std::nullopt},
    };
    for (const auto& row : rows) EXPECT_EQ(Base64UrlDecode(row.text), row.bytes) << row.text;
}

TEST(LinkCodePage, NamesAndGuessing) {
    EXPECT_EQ(ParseLinkCodePage(""), LinkCodePage::kGuess);
    EXPECT_EQ(ParseLinkCodePage("GBK"), LinkCodePage::kGbk);
    EXPECT_EQ(ParseLinkCodePage("Big5"), LinkCodePage::kBig5);
    for (const char* bad : {"utf-8", "gb2312", "big-5", " gbk"})
        EXPECT_FALSE(ParseLinkCodePage(bad)) << bad;

    const std::string gbk = "\xba\xec\xb7\xbd";  // 红方
    const std::string big5 =
        "\xb9\xef\xa7\xbd\xa1\x41\xac\xf5\xb3\xd3";  // 對局，紅勝: A141 is no GBK character
    const struct {
        std::string bytes;
        LinkCodePage page;
        std::optional<std::string> text;
        Charset charset;
    } rows[] = {
        {gbk, LinkCodePage::kGuess, "红方", Charset::kGbk},
        {gbk, LinkCodePage::kGbk, "红方", Charset::kGbk},
        {big5, LinkCodePage::kGuess, "對局，紅勝", Charset::kBig5},
        {big5, LinkCodePage::kBig5, "對局，紅勝", Charset::kBig5},
        {big5, LinkCodePage::kGbk, std::nullopt, Charset::kGbk},
        {"\xff\xff", LinkCodePage::kGuess, std::nullopt, Charset::kGbk},  // neither code page
        {"abc", LinkCodePage::kBig5, "abc", Charset::kBig5},
    };
    for (const auto& row : rows) {
        auto decoded = DecodeLinkText(row.bytes, row.page);
        ASSERT_EQ(decoded.has_value(), row.text.has_value()) << row.bytes;
        if (!decoded) continue;
        EXPECT_EQ(decoded->utf8, *row.text);
        EXPECT_EQ(decoded->charset, row.charset) << row.bytes;
    }
}

TEST(GameLink, WholeLink) {
    GameLinkError error;
    auto game = ParseGameLink({"HTukd1LQ", "B05", "3", "Zm9v", "uuy3vQ", "", "gbk"}, error);
    ASSERT_TRUE(game) << error.message;
    ASSERT_EQ(game->moves.size(), 4u);
    EXPECT_EQ(game->moves[1], Iccs("h9g7"));
    EXPECT_EQ(game->ecco, "B05");
    EXPECT_EQ(game->redResult, 3);
    EXPECT_EQ(game->title, "foo");
    EXPECT_EQ(game->red, "红方");
    EXPECT_EQ(game->black, "");
    EXPECT_FALSE(game->traditional);

    // Only the moves, as the publishing formats embed it.
    game = ParseGameLink({"HT", "", "", "", "", "", ""}, error);
    ASSERT_TRUE(game) << error.message;
    EXPECT_EQ(game->redResult, 0);
    // A Big5 label without "c" marks the sender as a Traditional reader.
    game = ParseGameLink({"", "", "0", "", "ue-nvaFBrPWz0w", "", ""}, error);
    ASSERT_TRUE(game) << error.message;
    EXPECT_EQ(game->red, "對局，紅勝");
    EXPECT_TRUE(game->traditional);
}

TEST(GameLink, BadLinks) {
    const struct {
        GameLinkQuery query;
        const char* why;
    } rows[] = {
        {{"HTu", "", "", "", "", "", ""}, "odd number of code characters"},
        {{"HTd1", "", "", "", "", "", ""}, "h0g2 is Red's move, but Black is to move"},
        {{"AA", "", "", "", "", "", ""}, "a code that names no move"},
        {{"HT!!", "", "", "", "", "", ""}, "outside the alphabet"},
        {{std::string(2 * (kMaxLinkPlies + 1), 'A'), "", "", "", "", "", ""},
         "more plies than a record holds"},
        {{"", "F00", "", "", "", "", ""}, "no such ECCO code"},
        {{"", "B5", "", "", "", "", ""}, "short ECCO code"},
        {{"", "", "4", "", "", "", ""}, "no result code 4"},
        {{"", "", "1x", "", "", "", ""}, "result code with trailing text"},
        {{"", "", "", "Z", "", "", ""}, "title is not base64url"},
        {{"", "", "", "", "__8", "", ""}, "red label is neither GBK nor Big5"},
        {{"", "", "", "", "", std::string(kMaxLinkTextChars + 4, 'A'), ""}, "black label too long"},
        {{"", "", "", "", "", "", "utf-8"}, "unknown code page"},
    };
    for (const auto& row : rows) {
        GameLinkError error;
        EXPECT_FALSE(ParseGameLink(row.query, error)) << row.why;
        EXPECT_FALSE(error.message.empty()) << row.why;
    }
}

TEST(PictureRequest, StyleTablesAndFen) {
    const std::string start = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR";
    const struct {
        const char* size;
        const char* board;
        const char* pieces;
        std::string fen;
        bool ok;
        const char* why;
    } rows[] = {
        {"0", "0", "1", start + " w", true, "simple, Traditional pieces"},
        {"1", "", "", start + " b", true, "print; styles default to 0; Black to move"},
        {"2", "8", "5", start + " w - - 0 1", true, "small: last board and piece set; full FEN"},
        {"3", "6", "3", start + " w", true, "large: last board and piece set"},
        {"4", "0", "0", start + " w", true, "extra large: its only style"},
        {"0", "1", "0", start + " w", false, "simple has one board"},
        {"1", "0", "2", start + " w", false, "print has two piece scripts"},
        {"2", "9", "0", start + " w", false, "small has nine boards"},
        {"3", "7", "0", start + " w", false, "large has seven boards"},
        {"3", "0", "4", start + " w", false, "large has four piece sets"},
        {"4", "1", "0", start + " w", false, "extra large has one board"},
        {"4", "0", "1", start + " w", false, "extra large has one piece set"},
        {"5", "0", "0", start + " w", false, "no type 5"},
        {"", "0", "0", start + " w", false, "size is required"},
        {"-1", "0", "0", start + " w", false, "negative size"},
        {"3", "00x", "0", start + " w", false, "board not a number"},
        {"3", "0", "0", "", false, "fen is required"},
        {"3", "0", "0", "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9 w", false, "nine rows"},
        {"3", "0", "0", "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBA1ABNR w", false,
         "no red king"},
        {"3", "0", "0", std::string(200, '9'), false, "overlong"},
    };
    for (const auto& row : rows) {
        std::string error;
        auto request = ParsePictureRequest(row.size, row.board, row.pieces, row.fen, error);
        EXPECT_EQ(request.has_value(), row.ok) << row.why;
        EXPECT_EQ(error.empty(), row.ok) << row.why;
    }
    std::string error;
    auto request = ParsePictureRequest("3", "0", "0", start + " w", error);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->placement.substr(0, 9), "rnbakabnr");
    EXPECT_EQ(request->placement.substr(81), "RNBAKABNR");
    EXPECT_EQ(request->placement.substr(18, 9), ".c.....c.");
}

}  // namespace
}  // namespace server
