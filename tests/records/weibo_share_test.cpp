// The addresses of sharing a game: move short codes, base64url texts, the short link, the
// picture address and the share page.
#include "records/weibo_share.h"

#include <gtest/gtest.h>

#include "position/vocabulary.h"

namespace {

using records::MoveShortCode;

TEST(WeiboShare, MoveShortCodes) {
    struct Row {
        const char* move;
        const char* code;
    };
    const Row rows[] = {
        {"h2e2", "HT"},  // along the row: h = 5, n = 467
        {"h0g2", "d1"},  // a knight step back-left: l = 1, m = 0, h = 21, n = 1909
        {"h2h9", "OV"},  // along the file: h = y2 + 7 = 10, n = 917
        {"h9g7", "uk"},  // a knight step: l = 1, m = 3, h = 33, n = 2980
        {"i9h9", "LQ"},  // from the corner: n = 720
        {"a0c3", "BZ"},  // no piece moves so: h = 0, the source alone (n = 89)
    };
    for (const Row& row : rows) {
        EXPECT_EQ(MoveShortCode(position::IccsToMove(row.move)), row.code) << row.move;
    }
}

TEST(WeiboShare, Base64UrlDropsOnlyThePadding) {
    EXPECT_EQ(records::Base64UrlText("abc", 936), "YWJj");  // three bytes: nothing dropped
    EXPECT_EQ(records::Base64UrlText("ab", 936), "YWI");
    EXPECT_EQ(records::Base64UrlText("a", 936), "YQ");
    EXPECT_EQ(records::Base64UrlText("", 936), "");
    EXPECT_EQ(records::Base64UrlText("中", 936), "1tA");  // GBK D6 D0
    EXPECT_EQ(records::Base64UrlText("中", 950), "pKQ");  // Big5 A4 A4
    EXPECT_EQ(records::Base64UrlText("\xEF\xBF\xBF", 936).find_first_of("+/="), std::string::npos);
}

TEST(WeiboShare, PicturePlyAndVerbs) {
    EXPECT_EQ(records::PicturePly(0), 0);
    EXPECT_EQ(records::PicturePly(1), 1);
    EXPECT_EQ(records::PicturePly(2), 2);
    EXPECT_EQ(records::PicturePly(3), 2);
    EXPECT_EQ(records::PicturePly(40), 21);
    const char* verbs[4][2] = {
        {"正在挑战", "正在挑戰"}, {"战胜了", "戰勝了"}, {"逼平了", "逼平了"}, {"败给了", "敗給了"}};
    for (int result = 0; result < 4; ++result) {
        for (int language = 0; language < 2; ++language) {
            EXPECT_EQ(records::ShareVerb(result, language), verbs[result][language]);
        }
    }
    EXPECT_EQ(records::ShareTitle(1, "王五", 0), "我战胜了#云枰#竞技场的王五");
    EXPECT_EQ(records::ShareTitle(3, "王五", 1), "我敗給了#雲枰#競技場的王五");
}

TEST(WeiboShare, ShortLinkNamesItsCodePage) {
    records::ShortLinkGame game{"HTuk",     "B05",      3,  "甲(1250) 先负 乙(1300)",
                                "甲(1250)", "乙(1300)", 936};
    EXPECT_EQ(records::ShortLink("http://127.0.0.1:8780/", game),
              "http://127.0.0.1:8780/s/?m=HTuk&e=B05&r=3&t=vNcoMTI1MCkgz8i4uiDS0igxMzAwKQ"
              "&w=vNcoMTI1MCk&b=0tIoMTMwMCk&c=gbk");
    game.codePage = 950;
    game.title = "甲(1250) 先負 乙(1300)";
    EXPECT_EQ(records::ShortLink("http://127.0.0.1:8780", game),
              "http://127.0.0.1:8780/s/?m=HTuk&e=B05&r=3&t=pdIoMTI1MCkgpf2tdCCkQSgxMzAwKQ"
              "&w=pdIoMTI1MCk&b=pEEoMTMwMCk&c=big5");
}

TEST(WeiboShare, PictureAddressFollowsTheSettings) {
    app::SettingsState s;
    s.WeiboBoard = false;
    EXPECT_EQ(records::BoardPictureUrl("http://x", "9/9 w", s), "");
    s.WeiboBoard = true;
    s.WeiboSize = 0;
    s.WeiboTrad = true;
    EXPECT_EQ(records::BoardPictureUrl("http://x", "4k4/9 w", s),
              "http://x/pub/board.jsp?size=0&board=0&pieces=1&fen=4k4%2F9+w");
    s.WeiboSize = 3;
    s.WeiboBoardL = 5;
    s.WeiboPiecesL = 2;
    s.WeiboBoardS = 7;
    EXPECT_EQ(records::BoardPictureUrl("http://x", "4k4/9 w", s),
              "http://x/pub/board.jsp?size=3&board=5&pieces=2&fen=4k4%2F9+w");
}

TEST(WeiboShare, SharePageKeepsTheTitleInsideItsParameter) {
    // A name with "&", "#" and "%" stays inside the title's own parameter.
    EXPECT_EQ(
        records::WeiboShareUrl("https://weibo.test", "我#云枰# a&b%c", "http://s/?m=HT&e=A00", "",
                               "718290415"),
        "https://weibo.test/share/share.php?title=%E6%88%91%23%E4%BA%91%E6%9E%B0%23%20a%26b%25c"
        "&url=http%3A%2F%2Fs%2F%3Fm%3DHT%26e%3DA00&appkey=718290415");
    EXPECT_NE(records::WeiboShareUrl("https://weibo.test", "t", "http://s/", "http://p/x.png", "1")
                  .find("&pic=http%3A%2F%2Fp%2Fx.png&appkey=1"),
              std::string::npos);
}

}  // namespace
