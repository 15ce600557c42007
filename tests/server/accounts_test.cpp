// Accounts made at the service: registration with a captcha, and sign-in through Weibo's
// stand-in.
#include "service_fixture.h"

#include <algorithm>
#include <string>

namespace servertest {
namespace {

TEST_P(ServiceTest, RegistrationWithCaptcha) {
    AddUser("taken01", "secret1");
    std::string text = Captcha("1A2B3C");
    ASSERT_GE(text.size(), 4u);
    ASSERT_LE(text.size(), 5u);
    struct Case {
        std::string name, password, email, captcha, expected;
    } refusals[] = {
        {"  ", "secret1", "a@b.cn", text, "empty"},
        {"newuser1", "secret1", "", text, "empty"},
        {"newuser1", "secret1", "not-an-address", text, "email"},
        {"象棋", "secret1", "a@b.cn", text, "tooshort"},  // two Chinese characters are width 4
        {"newuser1", "five5", "a@b.cn", text, "tooshort"},
        {"sixteen-chars-ab", "secret1", "a@b.cn", text, "toolong"},
        {"newuser1", "secret1", "a@b.cn", "0000000", "captcha"},
    };
    for (const auto& c : refusals)
        EXPECT_EQ(RegisterResult(c.name, c.password, c.email, "1A2B3C", c.captcha), c.expected) << c.name;
    EXPECT_EQ(RegisterResult("newuser1", "secret1", "a@b.cn", "FFFF", text), "expired");  // unknown session
    EXPECT_EQ(RegisterResult("TAKEN01", "secret1", "a@b.cn", "1A2B3C", text), "username");
    // Single use: the captcha went with the attempt that got past it.
    EXPECT_EQ(RegisterResult("newuser1", "secret1", "a@b.cn", "1A2B3C", text), "expired");

    std::string next = Captcha("1A2B3D");
    EXPECT_EQ(RegisterResult("象棋高手", "secret1", "a@b.cn", "1A2B3D", next), "ok");
    EXPECT_EQ(Arena("象棋高手", "secret1", "load").result.substr(0, 3), "ok ");

    // Three wrong guesses use a captcha up, and the third says so at once: the client then
    // fetches a new picture instead of letting a fourth guess fail.
    std::string third = Captcha("1A2B3E");
    for (int i = 0; i < 2; ++i) EXPECT_EQ(RegisterResult("newuser2", "secret1", "a@b.cn", "1A2B3E", "X"), "captcha");
    EXPECT_EQ(RegisterResult("newuser2", "secret1", "a@b.cn", "1A2B3E", "X"), "expired");
    EXPECT_EQ(RegisterResult("newuser2", "secret1", "a@b.cn", "1A2B3E", third), "expired");
    EXPECT_EQ(RegisterResult("newuser2", "secret1", "a@b.cn", "1A2B3E", Captcha("1A2B3E")), "ok");

    // A password is taken as sent, blanks included.
    std::string fourth = Captcha("1A2B40");
    EXPECT_EQ(RegisterResult("spaces01", "      ", "a@b.cn", "1A2B40", fourth), "ok");
    EXPECT_EQ(Arena("spaces01", "      ", "load").result.substr(0, 3), "ok ");
    EXPECT_EQ(Arena("spaces01", "     ", "load").result, "error");

    // The web form runs the same checks.
    std::string web = Captcha("1A2B3F");
    httplib::Params form{{"username", "webuser1"}, {"password", "secret1"}, {"password2", "secret1"},
                         {"email", "w@b.cn"},      {"session_id", "1A2B3F"}, {"captcha", web}};
    auto page = client_->Post("/users/?cmd=register", form);
    ASSERT_TRUE(page);
    EXPECT_NE(page->body.find("您已成功注册了帐号[webuser1]"), std::string::npos);
    EXPECT_EQ(Arena("webuser1", "secret1", "load").result.substr(0, 3), "ok ");
}

TEST_P(ServiceTest, WeiboSignInThroughTheStandIn) {
    // Without --weibo-standin there is no stand-in, and without a key Weibo sign-in is closed.
    EXPECT_EQ(client_->Get("/oauth2/authorize?client_id=718290415")->status, 404);
    auto closed = client_->Get("/users/?cmd=weibo", httplib::Headers{{"Login-WeiboCode", "abc"}, {"Login-Charset", "GBK"}});
    ASSERT_TRUE(closed);
    EXPECT_EQ(closed->get_header_value("Login-Result"), "register");

    ServerProcess weibo(store_, {"--weibo-standin"});
    ASSERT_TRUE(weibo.ok());
    httplib::Client browser("127.0.0.1", weibo.port());
    std::string redirect = weibo.base() + "/lumbrook/weibo.htm";
    auto page = browser.Get("/oauth2/authorize?client_id=718290415&response_type=code&redirect_uri=" + redirect);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_EQ(browser.Get("/oauth2/authorize?client_id=1&response_type=code&redirect_uri=" + redirect)->status, 400);
    auto evil = browser.Post("/oauth2/authorize", httplib::Params{{"client_id", "718290415"},
                                                                  {"redirect_uri", "http://example.com/lumbrook/weibo.htm"},
                                                                  {"screen_name", "x"}, {"action", "allow"}});
    EXPECT_EQ(evil->status, 400);

    // Authorizes as a screen name; cookie: the stand-in's cookie of this browser, if any. Returns
    // the code, and the stand-in's cookie in *issued.
    auto authorize = [&](const std::string& screenName, const std::string& cookie, std::string* issued) {
        httplib::Headers headers;
        if (!cookie.empty()) headers.emplace("Cookie", cookie);
        auto granted = browser.Post("/oauth2/authorize", headers,
                                    httplib::detail::params_to_query_str(httplib::Params{
                                        {"client_id", "718290415"}, {"redirect_uri", redirect},
                                        {"screen_name", screenName}, {"action", "allow"}}),
                                    "application/x-www-form-urlencoded");
        if (!granted) return std::string();
        std::string setCookie = granted->get_header_value("Set-Cookie");
        if (issued) *issued = setCookie.substr(0, setCookie.find(';'));
        std::string location = granted->get_header_value("Location");
        EXPECT_TRUE(location.starts_with(redirect + "?code=")) << location;
        return location.substr(std::min(location.size(), redirect.size() + 6));
    };
    auto signIn = [&](const std::string& weiboCode) {
        return browser.Get("/users/?cmd=weibo", httplib::Headers{{"Login-WeiboCode", weiboCode}, {"Login-Charset", "GBK"}});
    };
    std::string mine;
    std::string code = authorize("棋友", "", &mine);
    auto reply = signIn(code);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->get_header_value("Login-Result"), "login");
    EXPECT_EQ(reply->get_header_value("Login-UserName"), Encode("棋友", "GBK"));
    std::string cookie = reply->get_header_value("Login-Cookie");
    ASSERT_EQ(cookie.size(), 32u);
    EXPECT_EQ(Arena("棋友", cookie, "load").result, "ok 0|0|1200|0|0|1|20|-1|");
    EXPECT_EQ(signIn(code)->get_header_value("Login-Result"), "auth");  // codes are single use
    EXPECT_EQ(signIn("")->get_header_value("Login-Result"), "auth");

    EXPECT_EQ(browser.Get("/share/share.php?title=t&url=u")->status, 200);

    // Another browser typing the same screen name is another Weibo user with another account;
    // the first browser comes back to its account whatever name it types.
    auto other = signIn(authorize("棋友", "", nullptr));
    EXPECT_EQ(other->get_header_value("Login-UserName"), Encode("棋友2", "GBK"));
    auto again = signIn(authorize("别的名字", mine, nullptr));
    EXPECT_EQ(again->get_header_value("Login-UserName"), Encode("棋友", "GBK"));

    // A screen name with a character outside the charset: the name stored is the name sent
    // back, and it signs in.
    auto emoji = signIn(authorize("棋手😀x", "", nullptr));
    EXPECT_EQ(emoji->get_header_value("Login-UserName"), Encode("棋手x", "GBK"));
    EXPECT_EQ(Arena("棋手x", emoji->get_header_value("Login-Cookie"), "load").result.substr(0, 3), "ok ");
}

}  // namespace
}  // namespace servertest
