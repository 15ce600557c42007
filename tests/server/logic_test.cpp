// The service's pure pieces: wire forms, charsets, scoring, entry checks, options, JSON, captcha.
#include "captcha.h"
#include "charset.h"
#include "client_address.h"
#include "movelist.h"
#include "options.h"
#include "passwords.h"
#include "registration.h"
#include "scoring.h"
#include "store.h"
#include "weibo.h"
#include "wire.h"

#include <gtest/gtest.h>

namespace server {
namespace {

TEST(Wire, ArenaBody) {
    auto command = ParseArenaBody("cmd=suspend&opponent=3&movelist=H2-E2 H9-G7 &stage=0");
    ASSERT_TRUE(command);
    EXPECT_EQ(command->name, "suspend");
    EXPECT_EQ(command->fields.at("movelist"), "H2-E2 H9-G7 ");
    EXPECT_EQ(command->fields.at("stage"), "0");
    for (const char* bad : {"", "cmd=", "load&stage=0", "cmd=load&stage", "cmd=load&stage=0&stage=1", "x=1&cmd=load"})
        EXPECT_FALSE(ParseArenaBody(bad)) << bad;
}

TEST(Wire, IntegersAndVersions) {
    EXPECT_EQ(ParseInteger("-1", -1, 1), -1);
    EXPECT_EQ(ParseInteger("23", 0, 23), 23);
    for (const char* bad : {"", "+1", " 1", "1 ", "24", "0x1", "99999999999999999999"})
        EXPECT_FALSE(ParseInteger(bad, 0, 23)) << bad;
    EXPECT_DOUBLE_EQ(*ParseVersion("5.52"), 5.52);
    for (const char* bad : {"", "5.", ".5", "5.5.2", "5,52", "v5"}) EXPECT_FALSE(ParseVersion(bad)) << bad;
}

TEST(Wire, MoveLists) {
    auto moves = ParseMoveList("H2-E2 A9-A8 ", 10);
    ASSERT_TRUE(moves);
    ASSERT_EQ(moves->size(), 2u);
    EXPECT_EQ((*moves)[0].from, 170);  // h2
    EXPECT_EQ((*moves)[0].to, 167);    // e2
    EXPECT_EQ((*moves)[1].from, 51);   // a9
    EXPECT_TRUE(ParseMoveList("", 10)->empty());
    for (const char* bad : {"H2-E2", "H2E2  ", "J2-E2 ", "h2-e2 ", "H2-E2 H9-G7"}) EXPECT_FALSE(ParseMoveList(bad, 10)) << bad;
    EXPECT_FALSE(ParseMoveList("H2-E2 H9-G7 ", 1));
}

TEST(Movelist, LegalityFromTheStart) {
    struct Case {
        const char* list;
        bool legal;
    } cases[] = {
        {"", true},
        {"H2-E2 H9-G7 ", true},
        {"H2-E2 H2-E2 ", false},  // the second move starts on an empty square
        {"H9-G7 ", false},        // Black cannot move first
        {"E3-E4 E6-E5 E4-E5 ", true},
        {"A0-A3 ", false},  // the rook cannot jump its own pawn
    };
    for (const auto& c : cases) EXPECT_EQ(IsLegalMoveList(*ParseMoveList(c.list, 100)), c.legal) << c.list;
}

TEST(Charset, DecodeEncodeAndWidth) {
    EXPECT_EQ(ParseCharset(""), Charset::kGbk);
    EXPECT_EQ(ParseCharset("big5"), Charset::kBig5);
    EXPECT_FALSE(ParseCharset("UTF-8"));
    std::string gbk = EncodeText("象棋ab", Charset::kGbk);
    EXPECT_EQ(gbk.size(), 6u);
    EXPECT_EQ(DecodeText(gbk, Charset::kGbk), "象棋ab");
    EXPECT_FALSE(DecodeText("\x81", Charset::kGbk));  // a lead byte without its trail
    EXPECT_EQ(EncodeText("车a", Charset::kBig5), "?a");  // Big5 has no Simplified-only characters
    EXPECT_EQ(DecodeText(EncodeText("車", Charset::kBig5), Charset::kBig5), "車");
    EXPECT_EQ(KeepRepresentable("棋手😀x\x01", Charset::kGbk), "棋手x");
    EXPECT_EQ(KeepRepresentable("车a?", Charset::kBig5), "a?");
    EXPECT_EQ(DisplayWidth("abc"), 3);
    EXPECT_EQ(DisplayWidth("象棋a"), 5);
    EXPECT_EQ(DisplayWidth("\xE8\xB1"), -1);
}

TEST(Scoring, UnlockingNetWinsAndElo) {
    EXPECT_EQ(MaxUnlockedOpponent(0), 0);
    EXPECT_EQ(MaxUnlockedOpponent(3), 1);
    EXPECT_EQ(MaxUnlockedOpponent(47), 23);
    EXPECT_EQ(MaxUnlockedOpponent(-1), 23);
    EXPECT_EQ(NetWinsAfter(0, GameOutcome::kLoss), 0);
    EXPECT_EQ(NetWinsAfter(4, GameOutcome::kDraw), 4);
    EXPECT_EQ(NetWinsAfter(4, GameOutcome::kWin), 5);
    EXPECT_EQ(NetWinsAfter(32767, GameOutcome::kWin), 32767);  // the client's 16-bit field
    EXPECT_EQ(RatingAfter(1200, 0, GameOutcome::kWin), 1218);
    EXPECT_EQ(RatingAfter(1200, 0, GameOutcome::kLoss), 1186);
    EXPECT_EQ(RatingAfter(1250, 0, GameOutcome::kDraw), 1250);
    EXPECT_EQ(RatingAfter(5, 23, GameOutcome::kLoss), 5);  // never below 0, barely moves
}

TEST(Store, LocksGrowLonger) {
    EXPECT_EQ(LockSecondsAfter(4), 0);
    EXPECT_EQ(LockSecondsAfter(5), kLockSeconds);
    EXPECT_EQ(LockSecondsAfter(7), 4 * kLockSeconds);
    EXPECT_EQ(LockSecondsAfter(100), kLongestLockSeconds);
}

TEST(Registration, EntryChecks) {
    struct Case {
        const char* name;
        const char* password;
        const char* email;
        const char* captcha;
        const char* expected;  // nullptr: passes
    } cases[] = {
        {"player1", "secret", "a@b.cn", "1A2B", nullptr},
        {"   ", "secret", "a@b.cn", "1A2B", "empty"},
        {"player1", "secret", "a@b.cn", " ", "empty"},
        {"player1", "", "a@b.cn", "1A2B", "empty"},
        {"player1", "secret", "a@@b.cn", "1A2B", "email"},
        {"player1", "secret", "a@bcn", "1A2B", "email"},
        {"象棋高", "secret", "a@b.cn", "1A2B", nullptr},  // three Chinese characters are width 6
        {"象棋", "secret", "a@b.cn", "1A2B", "tooshort"},
        {"player1", "密码", "a@b.cn", "1A2B", "tooshort"},
        {"象棋象棋象棋象棋", "secret", "a@b.cn", "1A2B", "toolong"},
        {"play\ter1", "secret", "a@b.cn", "1A2B", "username"},
    };
    for (const auto& c : cases) {
        auto result = CheckEntries(c.name, c.password, c.email, c.captcha);
        EXPECT_EQ(result.value_or("pass"), c.expected ? c.expected : "pass") << c.name;
    }
}

TEST(Options, CommandLine) {
    auto parsed = ParseOptions({"--listen", "127.0.0.1:9000", "--data", "/tmp/x", "--min-version", "5.6"});
    ASSERT_TRUE(std::holds_alternative<Options>(parsed));
    auto options = std::get<Options>(parsed);
    EXPECT_EQ(options.host, "127.0.0.1");
    EXPECT_EQ(options.port, 9000);
    EXPECT_DOUBLE_EQ(options.minVersion, 5.6);
    EXPECT_FALSE(options.testHooks);
    EXPECT_FALSE(options.weiboStandIn);
    EXPECT_TRUE(std::get<Options>(ParseOptions({"--weibo-standin", "--listen", "[::1]:0"})).weiboStandIn);

    auto admin = std::get<Options>(ParseOptions({"admin", "--data", "/tmp/x", "set-vip", "bob", "1"}));
    EXPECT_TRUE(admin.admin);
    EXPECT_EQ(admin.adminArgs, (std::vector<std::string>{"set-vip", "bob", "1"}));

    for (auto bad : std::vector<std::vector<std::string>>{{"--listen", "9000"}, {"--tls-cert", "a"},
                                                          {"--weibo-key", "k"}, {"--database", "mysql://x"},
                                                          {"--frobnicate", "1"}, {"admin"}, {"--data"},
                                                          {"--weibo-standin", "--listen", "0.0.0.0:8780"},
                                                          {"--weibo-standin", "--listen", "192.168.1.2:8780"}})
        EXPECT_TRUE(std::holds_alternative<std::string>(ParseOptions(bad))) << bad[0];
}

TEST(ClientAddress, OnlyATrustedFrontNamesTheClient) {
    const std::vector<std::string> fronts{"127.0.0.1", "::1"};
    struct Case {
        const char* peer;
        const char* forwardedFor;
        const char* expected;
    } cases[] = {
        {"127.0.0.1", "", "127.0.0.1"},
        {"127.0.0.1", "203.0.113.7", "203.0.113.7"},
        {"127.0.0.1", "198.51.100.1, 203.0.113.7", "203.0.113.7"},  // the front appends last
        {"127.0.0.1", " 2001:DB8::1 ", "2001:db8::1"},
        {"::1", "203.0.113.7", "203.0.113.7"},
        {"127.0.0.1", "203.0.113.7, unknown", "127.0.0.1"},
        {"127.0.0.1", "203.0.113.7:5555", "127.0.0.1"},
        {"192.0.2.9", "203.0.113.7", "192.0.2.9"},  // not a front: its header is its own word
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClientAddress(c.peer, fronts, c.forwardedFor), c.expected) << c.peer << " " << c.forwardedFor;

    auto parsed = std::get<Options>(ParseOptions({"--trusted-proxy", "127.0.0.1", "--trusted-proxy", "0:0::1"}));
    EXPECT_EQ(parsed.trustedProxies, (std::vector<std::string>{"127.0.0.1", "::1"}));
    EXPECT_TRUE(std::holds_alternative<std::string>(ParseOptions({"--trusted-proxy", "front.example"})));
}

TEST(Weibo, JsonFieldsAndRedirects) {
    std::string json = R"({"access_token" : "2.00abc\"x", "expires_in":300, "uid":"12345", "n":"\u68cb"})";
    EXPECT_EQ(JsonField(json, "access_token"), "2.00abc\"x");
    EXPECT_EQ(JsonField(json, "expires_in"), "300");
    EXPECT_EQ(JsonField(json, "n"), "棋");
    EXPECT_FALSE(JsonField(json, "missing"));
    EXPECT_TRUE(IsLoopbackRedirect("https://127.0.0.1:8780/lumbrook/weibo.htm"));
    EXPECT_TRUE(IsLoopbackRedirect("http://localhost/lumbrook/weibo.htm"));
    for (const char* bad : {"https://example.com/lumbrook/weibo.htm", "https://127.0.0.1.example.com/lumbrook/weibo.htm",
                            "https://127.0.0.1:8780/lumbrook/weibo.htm/x", "javascript:alert(1)",
                            "https://127.0.0.1:80@evil.com/lumbrook/weibo.htm"})
        EXPECT_FALSE(IsLoopbackRedirect(bad)) << bad;
}

TEST(Captcha, TextsAndPicture) {
    ASSERT_TRUE(InitCrypto());
    for (int i = 0; i < 50; ++i) {
        std::string text = NewCaptchaText();
        EXPECT_GE(text.size(), 4u);
        EXPECT_LE(text.size(), 5u);
        // Only characters that stay apart when distorted: no 0 (D), 1 (7) or 8 (B).
        EXPECT_EQ(text.find_first_not_of("2345679ABCDEF"), std::string::npos) << text;
    }
    std::string gif = RenderCaptchaGif("3F9A");
    EXPECT_TRUE(gif.starts_with("GIF8"));
    EXPECT_NE(gif, RenderCaptchaGif("3F9A"));  // drawn afresh every time
    EXPECT_TRUE(IsCaptchaSessionId("1A2B3C4D5E6F7A8B"));
    EXPECT_FALSE(IsCaptchaSessionId("1A2B'; DROP"));
}

TEST(Passwords, HashesAndCookies) {
    ASSERT_TRUE(InitCrypto());
    std::string hash = HashPassword("secret1", HashCost::kLight);
    EXPECT_TRUE(hash.starts_with("$argon2id$"));
    EXPECT_TRUE(VerifyPassword("secret1", hash));
    EXPECT_FALSE(VerifyPassword("secret2", hash));
    EXPECT_FALSE(VerifyPassword("secret1", ""));
    std::string cookie = NewCookie();
    EXPECT_TRUE(LooksLikeCookie(cookie));
    EXPECT_NE(cookie, NewCookie());
    EXPECT_NE(CookieDigest(cookie), cookie);
}

}  // namespace
}  // namespace server
