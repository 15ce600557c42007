// The service as a process: ports, a store shared by two processes, the maker's pages, limits on
// abusive connections, a trusted front, and the data folder's mode.
#include "service_fixture.h"

#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace servertest {
namespace {

TEST_P(ServiceTest, SecondServiceOnATakenPortFails) {
    ServerProcess second(store_, {"--listen", "127.0.0.1:" + std::to_string(server_->port())});
    EXPECT_FALSE(second.ok());
    EXPECT_EQ(Arena("nobody01", "x", "load").result, "error");  // the first one still answers
}

TEST_P(ServiceTest, TwoProcessesShareOneStore) {
    AddUser("player1", "secret1");
    std::string cookie = SignIn("player1", "secret1");
    ServerProcess second(store_);
    ASSERT_TRUE(second.ok());
    httplib::Client other("127.0.0.1", second.port());
    auto post = [&](httplib::Client& client, const std::string& command) {
        return PostArena(client, "player1", cookie, command).result;
    };
    EXPECT_EQ(post(*client_, "newgame&opponent=0"), "ok 0");
    EXPECT_EQ(post(other, "gameover&opponent=0&result=1&black=false"), "ok 1|1|1248|1");
    EXPECT_EQ(post(*client_, "gameover&opponent=0&result=1&black=false"), "ok 1|1|1248|1");
}

TEST_P(ServiceTest, MakersPages) {
    auto version = client_->Get("/lumbrook/version.jsp?referer=pavorel&version=5.52&userid=1F");
    ASSERT_TRUE(version);
    EXPECT_TRUE(version->body.starts_with("5.52\r\n"));
    size_t lines = 0;
    for (size_t at = 0; (at = version->body.find("\r\n", at)) != std::string::npos; at += 2) ++lines;
    EXPECT_EQ(lines, 5u);  // six pieces: line 5, the address to open at exit, is empty
    auto time = client_->Get("/lumbrook/time.jsp?time=1700000000");
    ASSERT_TRUE(time);
    EXPECT_NEAR(std::stod(time->body), static_cast<double>(std::time(nullptr)), 5);
    for (const char* path : {"/lumbrook/whatsnew_simp.txt", "/lumbrook/whatsnew_trad.txt", "/advert/advert.js",
                             "/users/", "/users/?cmd=getpassword", "/users/?cmd=register", "/users/?cmd=suggest",
                             "/lumbrook/charge.htm", "/lumbrook/download.jsp", "/lumbrook/weibo.htm?code=1",
                             "/lumbrook/help_publish.htm", "/lumbrook/lumbrook.htm"}) {
        auto res = client_->Get(path);
        ASSERT_TRUE(res) << path;
        EXPECT_EQ(res->status, 200) << path;
        EXPECT_FALSE(res->body.empty()) << path;
    }
    auto suggestion = client_->Post("/users/?cmd=suggest", httplib::Params{{"name", "n"}, {"body", "更多对手"}});
    ASSERT_TRUE(suggestion);
    EXPECT_NE(suggestion->body.find("谢谢"), std::string::npos);
}

TEST_P(ServiceTest, AbusiveConnectionsAreBounded) {
    AddUser("player1", "secret1");
    std::string cookie = SignIn("player1", "secret1");
    // Connections that send half a header and wait, more than there are worker threads.
    std::vector<std::unique_ptr<servertest::SlowConnection>> slow;
    for (int i = 0; i < 200; ++i)
        slow.push_back(std::make_unique<servertest::SlowConnection>(server_->port(), "POST /pavorel/ HTTP/1.1\r\nHo"));
    httplib::Client fresh("127.0.0.1", server_->port());
    fresh.set_read_timeout(3);
    const Reply load = PostArena(fresh, "player1", cookie, "load");
    ASSERT_NE(load.status, 0) << "a request waited behind slow connections";
    EXPECT_EQ(load.result.substr(0, 3), "ok ");
    slow.clear();

    auto status = [&](const std::string& request) {
        std::string reply = servertest::RawRequest(server_->port(), request);
        return reply.starts_with("HTTP/1.1 ") ? std::stoi(reply.substr(9, 3)) : 0;
    };
    std::string manyHeaders = "GET /lumbrook/time.jsp HTTP/1.1\r\nHost: x\r\n";
    for (int i = 0; i < 60; ++i) manyHeaders += "X-Filler-" + std::to_string(i) + ": 1\r\n";
    EXPECT_EQ(status(manyHeaders + "\r\n"), 431);
    std::string hugeHeaders = "GET /lumbrook/time.jsp HTTP/1.1\r\nHost: x\r\n";
    for (int i = 0; i < 40; ++i) hugeHeaders += "X-Filler: " + std::string(1000, 'a') + "\r\n";
    EXPECT_EQ(status(hugeHeaders + "\r\n"), 0);  // dropped unread
    // A body without a length would keep a worker reading until the client gives up.
    EXPECT_EQ(status("POST /pavorel/ HTTP/1.1\r\nHost: x\r\n\r\ncmd=load"), 411);

    // Captchas per address: a flood from one address cannot push out everyone else's.
    int refused = 0;
    for (int i = 0; i < 30; ++i) refused += client_->Get("/users/?cmd=captcha&session_id=AB" + std::to_string(i))->status == 429;
    EXPECT_GT(refused, 0);
    EXPECT_EQ(Arena("player1", cookie, "load").result.substr(0, 3), "ok ");
}

// Behind an HTTP front every request comes from the front: the client the front names counts,
// and only for a front the operator trusts.
TEST_P(ServiceTest, TrustedFrontNamesTheClientForAddressBudgets) {
    ServerProcess fronted(store_, {"--trusted-proxy", "127.0.0.1"});
    ASSERT_TRUE(fronted.ok());
    httplib::Client behind("127.0.0.1", fronted.port());
    auto captcha = [](httplib::Client& client, const std::string& forwardedFor, int i) {
        auto res = client.Get("/users/?cmd=captcha&session_id=CD" + std::to_string(i),
                              httplib::Headers{{"X-Forwarded-For", forwardedFor}});
        return res ? res->status : 0;
    };
    int i = 0;
    while (captcha(behind, "10.0.0.1", ++i) == 200 && i < 100) {
    }
    ASSERT_LT(i, 100) << "the budget never ran out";
    EXPECT_EQ(captcha(behind, "10.0.0.2", ++i), 200);             // another client of the front
    EXPECT_EQ(captcha(behind, "10.0.0.2, 10.0.0.1", ++i), 429);   // the front's own entry counts

    // Without --trusted-proxy the header is the client's word and changes nothing.
    int j = 0;
    while (captcha(*client_, "10.0.0.1", ++j) == 200 && j < 100) {
    }
    EXPECT_EQ(captcha(*client_, "10.0.0.3", ++j), 429);
}

// The data folder: a new one is made owner-only; an existing one keeps its mode, and one that
// other users may write to is refused.
TEST(DataFolder, OnlyANewFolderIsMadeOwnerOnly) {
    namespace fs = std::filesystem;
    char pattern[] = "/tmp/usercenter-folder-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    fs::path base = pattern;
    auto admin = [](const fs::path& folder) {
        return servertest::RunProgram({LUMBROOK_BIN_DIR "/usercenter", "admin", "--data", folder.string(), "list"});
    };
    EXPECT_EQ(admin(base / "new"), 0);
    EXPECT_EQ(fs::status(base / "new").permissions() & fs::perms::all, fs::perms::owner_all);
    fs::create_directory(base / "shared");
    fs::permissions(base / "shared", fs::perms::all | fs::perms::sticky_bit);  // like /tmp
    EXPECT_NE(admin(base / "shared"), 0);
    EXPECT_EQ(fs::status(base / "shared").permissions() & fs::perms::all, fs::perms::all);
    fs::create_directory(base / "readable");
    fs::permissions(base / "readable", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                           fs::perms::others_read | fs::perms::others_exec);
    EXPECT_EQ(admin(base / "readable"), 0);
    EXPECT_NE(fs::status(base / "readable").permissions() & fs::perms::others_read, fs::perms::none);
    fs::remove_all(base);
}

}  // namespace
}  // namespace servertest
