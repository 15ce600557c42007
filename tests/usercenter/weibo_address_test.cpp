#include "usercenter/weibo_address.h"

#include <gtest/gtest.h>

namespace {

using usercenter::ReadWeiboLanding;

TEST(WeiboAddress, RedirectNamesTheUserCentersHostAsItsRequestsDo) {
    struct Row {
        const char* base;
        const char* redirect;
    } rows[] = {
        // A loopback service on plain HTTP still lands on an HTTPS address: the user center
        // names that very address when it trades the code.
        {"http://127.0.0.1:8780", "https://127.0.0.1:8780/lumbrook/weibo.htm"},
        {"https://UC.Example.com/", "https://uc.example.com/lumbrook/weibo.htm"},
        {"http://someone@[::1]:9000/base/path", "https://[::1]:9000/lumbrook/weibo.htm"},
        {"uc.example.com:81", "https://uc.example.com:81/lumbrook/weibo.htm"},
        {"", ""},
        {"http://", ""},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(usercenter::WeiboRedirectAddress(row.base), row.redirect) << row.base;
    }
}

TEST(WeiboAddress, AuthorizationPageCarriesTheRedirectUnencoded) {
    const std::string redirect = "https://127.0.0.1:8780/lumbrook/weibo.htm";
    EXPECT_EQ(usercenter::WeiboAuthorizeAddress("http://127.0.0.1:8780/", "718290415", redirect),
              "http://127.0.0.1:8780/oauth2/authorize?client_id=718290415&response_type=code"
              "&redirect_uri=https://127.0.0.1:8780/lumbrook/weibo.htm");
    // A remote API host is never reached in the clear.
    EXPECT_EQ(usercenter::WeiboAuthorizeAddress("http://api.weibo.com", "1", redirect),
              "https://api.weibo.com/oauth2/authorize?client_id=1&response_type=code"
              "&redirect_uri=https://127.0.0.1:8780/lumbrook/weibo.htm");
}

TEST(WeiboAddress, LandingAndCode) {
    const std::string r = "https://127.0.0.1:8780/lumbrook/weibo.htm";
    struct Row {
        std::string address;
        bool reached;
        const char* code;
    } rows[] = {
        {r + "#code=abc&state=1", true, "abc"},
        {r + "?state=1&code=xyz", true, "xyz"},
        {r + "?code=one&code=two", true, "two"},   // a later piece wins
        {r + "?code=a%2Bb%3D", true, "a%2Bb%3D"},  // sent as it came, not decoded
        {r + "?state=1&xcode=9", true, ""},        // the piece must begin with "code="
        {r + "?error=access_denied", true, ""},
        {r, true, ""},
        {r + "/more?code=abc", true, ""},  // the landing, but no '#' or '?' right after it
        {r + "l?code=abc", true, ""},
        {"https://127.0.0.1:8780/lumbrook/weibo?code=abc", false, ""},  // a shorter prefix only
        {"https://127.0.0.1:8780/LUMBROOK/weibo.htm?code=abc", false, ""},
        {"http://127.0.0.1:8780/lumbrook/weibo.htm?code=abc", false, ""},
        {"https://127.0.0.1:8781/lumbrook/weibo.htm?code=abc", false, ""},
    };
    for (const Row& row : rows) {
        const auto landing = ReadWeiboLanding(row.address, r);
        EXPECT_EQ(landing.reached, row.reached) << row.address;
        EXPECT_EQ(landing.code, row.code) << row.address;
    }
    EXPECT_FALSE(ReadWeiboLanding(r + "?code=abc", "").reached) << "no user center, no landing";
}

}  // namespace
