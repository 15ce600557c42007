// The real usercenter on a random loopback port, spoken to in the client's exact wire forms, once
// with SQLite in a temporary folder and once with a throw-away PostgreSQL cluster.
#include "server_process.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <iconv.h>

#include <barrier>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

using servertest::PostgresCluster;
using servertest::ServerProcess;

std::string Convert(const std::string& text, const char* to) {
    iconv_t cd = iconv_open(to, "UTF-8");
    std::string out(text.size() * 4 + 8, '\0');
    char* in = const_cast<char*>(text.data());
    size_t inLeft = text.size(), outLeft = out.size();
    char* dst = out.data();
    iconv(cd, &in, &inLeft, &dst, &outLeft);
    iconv_close(cd);
    out.resize(out.size() - outLeft);
    return out;
}

struct Reply {
    std::string result;
    std::string cookie;
    std::string userName;
    int status = 0;
};

class ServiceTest : public ::testing::TestWithParam<std::string> {
  protected:
    void SetUp() override {
        if (GetParam() == "postgres") {
            auto& cluster = PostgresCluster::Get();
            if (cluster.missing()) GTEST_SKIP() << cluster.reason();
            ASSERT_TRUE(cluster.available()) << cluster.reason();
            store_ = {"--database", cluster.NewDatabase()};
        } else {
            char pattern[] = "/tmp/usercenter-test-XXXXXX";
            ASSERT_NE(mkdtemp(pattern), nullptr);
            dir_ = pattern;
            store_ = {"--data", dir_ + "/data"};
        }
        server_ = std::make_unique<ServerProcess>(store_);
        ASSERT_TRUE(server_->ok()) << "usercenter did not start";
        client_ = std::make_unique<httplib::Client>("127.0.0.1", server_->port());
        client_->set_read_timeout(10);
    }
    void TearDown() override {
        server_.reset();
        if (!dir_.empty()) std::filesystem::remove_all(dir_);
    }

    void AddUser(const std::string& name, const std::string& password) {
        ASSERT_EQ(server_->Admin({"add-user", name, password}), 0) << name;
    }

    // An arena command as the client posts it; name and password are UTF-8, sent in charset.
    Reply Arena(const std::string& name, const std::string& password, const std::string& command,
                const std::string& charset = "GBK", const std::string& version = "5.52") {
        const char* set = charset == "BIG5" ? "BIG5" : "GBK";
        httplib::Headers headers{{"Login-Version", version},
                                 {"Login-UserName", Convert(name, set)},
                                 {"Login-Password", Convert(password, set)},
                                 {"Login-Charset", charset}};
        auto res = client_->Post("/pavorel/", headers, "cmd=" + command + "&stage=0",
                                 "application/x-www-form-urlencoded");
        Reply reply;
        if (!res) return reply;
        reply.status = res->status;
        reply.result = res->get_header_value("Login-Result");
        reply.cookie = res->get_header_value("Login-Cookie");
        reply.userName = res->get_header_value("Login-UserName");
        return reply;
    }

    // Signs in with the password and returns the session cookie.
    std::string SignIn(const std::string& name, const std::string& password) {
        Reply reply = Arena(name, password, "load");
        EXPECT_EQ(reply.result.substr(0, 3), "ok ");
        EXPECT_EQ(reply.cookie.size(), 32u);
        return reply.cookie;
    }

    std::string Captcha(const std::string& session) {
        auto gif = client_->Get("/users/?cmd=captcha&session_id=" + session);
        EXPECT_TRUE(gif && gif->status == 200 && gif->body.starts_with("GIF8"));
        auto text = client_->Get("/test/captcha?session_id=" + session);
        return text && text->status == 200 ? text->body : "";
    }

    std::string RegisterResult(const std::string& name, const std::string& password, const std::string& email,
                               const std::string& session, const std::string& captcha) {
        httplib::Headers headers{{"Register-Version", "5.52"},          {"Register-UserName", Convert(name, "GBK")},
                                 {"Register-Password", password},       {"Register-Email", email},
                                 {"Register-SessionId", session},       {"Register-Captcha", captcha},
                                 {"Register-Charset", "GBK"}};
        auto res = client_->Get("/users/?cmd=register", headers);
        return res ? res->get_header_value("Register-Result") : "";
    }

    std::string dir_;
    std::vector<std::string> store_;
    std::unique_ptr<ServerProcess> server_;
    std::unique_ptr<httplib::Client> client_;
};

TEST_P(ServiceTest, SignInIssuesCookieInBothCharsets) {
    AddUser("象棋高手", "secret1");  // width 8: a Chinese character counts 2
    EXPECT_EQ(Arena("nobody", "secret1", "load").result, "error");
    EXPECT_EQ(Arena("象棋高手", "wrong!!", "load").result, "error");
    Reply first = Arena("象棋高手", "secret1", "load");
    EXPECT_EQ(first.result, "ok 0|0|1200|0|0|1|20|-1|");
    ASSERT_EQ(first.cookie.size(), 32u);
    // The cookie stands in for the password, in either charset, without issuing another.
    Reply again = Arena("象棋高手", first.cookie, "load", "BIG5");
    EXPECT_EQ(again.result, "ok 0|0|1200|0|0|1|20|-1|");
    EXPECT_TRUE(again.cookie.empty());
    EXPECT_EQ(Arena("象棋高手", std::string(32, 'a'), "load").result, "error");
}

// The Login-Result of a "load" sent from a given loopback address.
std::string LoadFrom(int port, const std::string& source, const std::string& name, const std::string& password) {
    std::string reply = servertest::RawRequest(
        port,
        "POST /pavorel/ HTTP/1.1\r\nHost: x\r\nLogin-Version: 5.52\r\nLogin-UserName: " + name +
            "\r\nLogin-Password: " + password + "\r\nLogin-Charset: GBK\r\nContent-Length: 16\r\n"
            "Connection: close\r\n\r\ncmd=load&stage=0",
        source);
    size_t at = reply.find("Login-Result: ");
    return at == std::string::npos ? "" : reply.substr(at + 14, reply.find("\r\n", at) - at - 14);
}

TEST_P(ServiceTest, WrongPasswordsLockTheNameForTheirAddressOnly) {
    AddUser("player1", "secret1");
    std::string cookie = SignIn("player1", "secret1");
    // A real name and a name nobody has answer alike, so the answers reveal no account.
    for (std::string name : {"player1", "nobody01"}) {
        for (int i = 0; i < 4; ++i) EXPECT_EQ(Arena(name, "guess" + std::to_string(i), "load").result, "error") << name;
        EXPECT_EQ(Arena(name, "guess4", "load").result, "noretry") << name;
        EXPECT_EQ(Arena(name, "secret1", "load").result, "noretry") << name;
    }
    // A session opened before the lock keeps working, so a game in progress can still report.
    EXPECT_EQ(Arena("player1", cookie, "load").result.substr(0, 3), "ok ");
    // The guesser's address is locked out, the owner's is not.
    EXPECT_EQ(LoadFrom(server_->port(), "127.0.0.2", "player1", "secret1").substr(0, 3), "ok ");
    EXPECT_EQ(LoadFrom(server_->port(), "127.0.0.1", "player1", "secret1"), "noretry");

    // Password checks per address are bounded: a flood is refused without hashing.
    int refused = 0;
    for (int i = 0; i < 34; ++i) refused += LoadFrom(server_->port(), "127.0.0.3", "other" + std::to_string(i), "x") == "noretry";
    EXPECT_GT(refused, 0);
    EXPECT_EQ(LoadFrom(server_->port(), "127.0.0.4", "player1", "secret1").substr(0, 3), "ok ");
}

TEST_P(ServiceTest, MalformedRequestsAreRefusedWithResultCodes) {
    AddUser("player1", "secret1");
    struct Case {
        std::string command, version, charset, expected;
    } cases[] = {
        {"load", "5.51", "GBK", "obsolete"},        // below the minimum version
        {"load", "", "GBK", "obsolete"},            // no version at all
        {"launch", "5.52", "GBK", "invalid"},       // unknown command
        {"load", "5.52", "UTF-7", "invalid"},       // unknown charset
        {"newgame&opponent=24", "5.52", "GBK", "invalid"},
        {"newgame", "5.52", "GBK", "invalid"},
        {"gameover&opponent=0&result=2&black=false", "5.52", "GBK", "invalid"},
        {"gameover&opponent=0&result=1&black=yes", "5.52", "GBK", "invalid"},
        {"suspend&opponent=0&movelist=H2-E2", "5.52", "GBK", "invalid"},  // no trailing space
        {"load", "5.52", "gbk", "ok 0|0|1200|0|0|1|20|-1|"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Arena("player1", "secret1", c.command, c.charset, c.version).result, c.expected) << c.command;

    // Line breaks inside a header value, an oversized value and an oversized body: refused,
    // and the service stays up.
    std::string head = "POST /pavorel/ HTTP/1.1\r\nHost: x\r\nContent-Type: application/x-www-form-urlencoded\r\n"
                       "Login-Version: 5.52\r\nLogin-Password: secret1\r\nLogin-Charset: GBK\r\n";
    std::string body = "cmd=load&stage=0";
    std::string crInValue = servertest::RawRequest(
        server_->port(), head + "Login-UserName: play\rer1\r\nContent-Length: 16\r\n\r\n" + body);
    // Refused as "invalid", or dropped by the HTTP layer before it reaches the arena.
    EXPECT_EQ(crInValue.find("Login-Result: ok"), std::string::npos) << crInValue;
    EXPECT_EQ(Arena(std::string(300, 'x'), "secret1", "load").result, "invalid");
    // A NUL or another control byte never reaches the store, where a C string would cut the name.
    // The HTTP layer cuts a NUL now and then, not always: the NUL row runs many times.
    std::vector<std::string> names(20, std::string("player1\0zzz", 11));
    names.insert(names.end(), {"player1\x01", "player1\x7F"});
    for (const std::string& name : names) {
        std::string reply = servertest::RawRequest(
            server_->port(),
            head + "Login-UserName: " + name + "\r\nContent-Length: 16\r\nConnection: close\r\n\r\n" + body,
            "127.0.0.1", true);
        EXPECT_TRUE(reply.starts_with("HTTP/1.1 400")) << reply;
        EXPECT_EQ(reply.find("Login-Cookie"), std::string::npos) << reply;
    }
    std::string big(200 * 1024, 'a');
    std::string tooLarge = servertest::RawRequest(
        server_->port(), head + "Login-UserName: player1\r\nContent-Length: " + std::to_string(big.size()) +
                             "\r\n\r\ncmd=load&stage=0&x=" + big);
    EXPECT_EQ(tooLarge.find("Login-Result: ok"), std::string::npos);
    EXPECT_EQ(Arena("player1", "secret1", "load").result, "ok 0|0|1200|0|0|1|20|-1|");
}

TEST_P(ServiceTest, GameLifeCycleWithSuspendAndIdempotentGameOver) {
    AddUser("player1", "secret1");
    std::string cookie = SignIn("player1", "secret1");
    auto run = [&](const std::string& command) { return Arena("player1", cookie, command).result; };

    EXPECT_EQ(run("gameover&opponent=0&result=1&black=false"), "invalid");  // no game yet
    EXPECT_EQ(run("suspend&opponent=0&movelist="), "invalid");
    // Opponent 5 is above the unlocked range: recorded as opponent 0, as the client does.
    EXPECT_EQ(run("newgame&opponent=5"), "ok 0");
    EXPECT_EQ(run("suspend&opponent=5&movelist="), "invalid");
    EXPECT_EQ(run("suspend&opponent=0&movelist=H2-E3 "), "invalid");  // not a legal move
    EXPECT_EQ(run("suspend&opponent=0&movelist=H2-E2 H9-G7 "), "ok");
    // HTTP drops the trailing blank of a header value; the client's replay does not need it.
    EXPECT_EQ(run("load"), "ok 0|0|1200|1|0|1|20|0|H2-E2 H9-G7");

    std::string won = run("gameover&opponent=0&result=1&black=false");
    EXPECT_EQ(won, "ok 1|1|1248|1");  // Elo gain plus the 30-point first-win bonus
    EXPECT_EQ(run("gameover&opponent=0&result=1&black=false"), won);  // the client's retry
    EXPECT_EQ(run("gameover&opponent=0&result=-1&black=false"), "invalid");
    EXPECT_EQ(run("load"), "ok 1|1|1248|1|0|1|20|-1|");

    // A second win over the same opponent earns no bonus; a game left open counts as lost.
    EXPECT_EQ(run("newgame&opponent=0"), "ok 1");
    EXPECT_EQ(run("gameover&opponent=0&result=1&black=true"), "ok 1|2|1264|1");
    EXPECT_EQ(run("newgame&opponent=1"), "ok 2");
    EXPECT_EQ(run("suspend&opponent=1&movelist=H2-E2 "), "ok");
    EXPECT_EQ(run("newgame&opponent=1"), "ok 1");  // the loss closed opponent 1 again: recorded as 0
    EXPECT_EQ(run("gameover&opponent=1&result=0&black=false"), "invalid");
    EXPECT_EQ(run("gameover&opponent=0&result=0&black=false").substr(0, 7), "ok 1|1|");
}

// Copies of one command sent at the same moment on separate connections, as a client retrying
// over a flaky line does, spread over the services listening on ports; returns each copy's
// Login-Result.
std::vector<std::string> Together(const std::vector<int>& ports, const std::string& name, const std::string& cookie,
                                  const std::vector<std::string>& commands) {
    std::vector<std::string> results(commands.size());
    std::vector<std::unique_ptr<httplib::Client>> clients;
    for (size_t i = 0; i < commands.size(); ++i) {
        clients.push_back(std::make_unique<httplib::Client>("127.0.0.1", ports[i % ports.size()]));
        clients.back()->set_keep_alive(true);
        clients.back()->Get("/lumbrook/time.jsp");  // connected before the release
    }
    std::barrier start(static_cast<std::ptrdiff_t>(commands.size()));
    std::vector<std::thread> threads;
    for (size_t i = 0; i < commands.size(); ++i) {
        threads.emplace_back([&, i] {
            httplib::Headers headers{{"Login-Version", "5.52"}, {"Login-UserName", name},
                                     {"Login-Password", cookie}, {"Login-Charset", "GBK"}};
            start.arrive_and_wait();
            auto res = clients[i]->Post("/pavorel/", headers, "cmd=" + commands[i] + "&stage=0",
                                        "application/x-www-form-urlencoded");
            results[i] = res ? res->get_header_value("Login-Result") : "no reply";
        });
    }
    for (auto& thread : threads) thread.join();
    return results;
}

std::string NetWinsOf(const std::string& loadResult) {
    size_t bar = loadResult.find('|');
    return loadResult.substr(bar + 1, loadResult.find('|', bar + 1) - bar - 1);
}

TEST_P(ServiceTest, ConcurrentReportsOfOneGameCountOnce) {
    AddUser("player1", "secret1");
    std::string cookie = SignIn("player1", "secret1");
    // Two services on one store, as a deployment behind a balancer has them.
    ServerProcess second(store_);
    ASSERT_TRUE(second.ok());
    const std::vector<int> ports{server_->port(), second.port()};
    auto run = [&](const std::string& command) { return Arena("player1", cookie, command).result; };
    ASSERT_EQ(server_->Admin({"set-netwins", "player1", "10"}), 0);
    int netWins = 10;
    const std::string win = "gameover&opponent=0&result=1&black=false";
    const std::string loss = "gameover&opponent=0&result=-1&black=false";
    for (int round = 0; round < 20; ++round) {
        ASSERT_EQ(run("newgame&opponent=0"), "ok " + std::to_string(netWins));
        ASSERT_EQ(run("suspend&opponent=0&movelist=H2-E2 "), "ok");
        // Even rounds: four copies of one report; odd rounds: a win and a loss, twice each.
        std::vector<std::string> commands = round % 2 == 0 ? std::vector{win, win, win, win}
                                                           : std::vector{win, loss, win, loss};
        auto results = Together(ports, "player1", cookie, commands);
        std::string counted;
        for (size_t i = 0; i < results.size(); ++i) {
            if (results[i] == "invalid") continue;
            ASSERT_EQ(results[i].substr(0, 3), "ok ") << results[i];
            if (counted.empty()) counted = commands[i];
            EXPECT_EQ(commands[i], counted) << "a win and a loss both counted in round " << round;
        }
        ASSERT_FALSE(counted.empty());
        netWins += counted == win ? 1 : -1;
        ASSERT_EQ(NetWinsOf(run("load")), std::to_string(netWins)) << "round " << round;
    }
    // The same race for the other commands that need the open game.
    ASSERT_EQ(run("newgame&opponent=0"), "ok " + std::to_string(netWins));
    auto raced = Together(ports, "player1", cookie,
                          {"retract", "suspend&opponent=0&movelist=H2-E2 ", win, "retract"});
    EXPECT_NE(raced[2], "invalid");
    EXPECT_EQ(NetWinsOf(run("load")), std::to_string(netWins + 1));
}

TEST_P(ServiceTest, RepeatedNewGameCountsNothing) {
    AddUser("player1", "secret1");
    std::string cookie = SignIn("player1", "secret1");
    auto run = [&](const std::string& command) { return Arena("player1", cookie, command).result; };
    ASSERT_EQ(server_->Admin({"set-netwins", "player1", "6"}), 0);
    for (int round = 0; round < 5; ++round) {
        std::string netWins = std::to_string(6 + round);
        auto results = Together({server_->port()}, "player1", cookie, std::vector<std::string>(4, "newgame&opponent=2"));
        for (const auto& result : results) EXPECT_EQ(result, "ok " + netWins) << "round " << round;
        EXPECT_EQ(NetWinsOf(run("load")), netWins);
        // The one open game is the one reported.
        EXPECT_EQ(run("gameover&opponent=2&result=1&black=false").substr(0, 5), "ok 3|");
    }
    // A sequential retry answers alike; another opponent, or a game with moves, is a new game.
    EXPECT_EQ(run("newgame&opponent=0"), "ok 11");
    EXPECT_EQ(run("newgame&opponent=0"), "ok 11");
    EXPECT_EQ(run("newgame&opponent=1"), "ok 10");
    EXPECT_EQ(run("suspend&opponent=1&movelist=H2-E2 "), "ok");
    EXPECT_EQ(run("newgame&opponent=1"), "ok 9");
}

TEST_P(ServiceTest, PasswordChangeAndRevokeEndSessions) {
    AddUser("player1", "secret1");
    std::string first = SignIn("player1", "secret1");
    ASSERT_EQ(server_->Admin({"set-password", "player1", "secret2"}), 0);
    EXPECT_EQ(Arena("player1", first, "load").result, "error");
    EXPECT_EQ(Arena("player1", "secret1", "load").result, "error");
    std::string second = SignIn("player1", "secret2");
    ASSERT_EQ(server_->Admin({"revoke", "player1"}), 0);
    EXPECT_EQ(Arena("player1", second, "load").result, "error");
    EXPECT_EQ(server_->Admin({"revoke", "nobody"}), 1);
}

// One log line per request, and never a header value: no password, cookie or user name.
TEST_P(ServiceTest, AccessLogHoldsNoHeaderValue) {
    AddUser("player1", "secret1");
    std::string cookie = SignIn("player1", "secret1");
    EXPECT_EQ(Arena("player1", "wrong-guess", "load").result, "error");
    EXPECT_EQ(Arena("player1", cookie, "newgame&opponent=0").result, "ok 0");
    auto requests = [](const std::string& log) {
        size_t count = 0;
        for (size_t at = 0; (at = log.find("usercenter: POST /pavorel/ 200 ", at)) != std::string::npos; ++at)
            ++count;
        return count;
    };
    // A line is written once its answer has left.
    std::string log = server_->Log();
    for (int i = 0; i < 100 && requests(log) < 3; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        log = server_->Log();
    }
    EXPECT_EQ(requests(log), 3u) << log;
    for (const std::string& secret : {std::string("secret1"), std::string("wrong-guess"), cookie,
                                      std::string("player1")})
        EXPECT_EQ(log.find(secret), std::string::npos) << secret;
}

TEST_P(ServiceTest, RetractionsAreFreeThenPaidAndFreeForVip) {
    AddUser("player1", "secret1");
    std::string cookie = SignIn("player1", "secret1");
    auto run = [&](const std::string& command) { return Arena("player1", cookie, command).result; };
    EXPECT_EQ(run("retract"), "invalid");  // no game to take a move back in
    EXPECT_EQ(run("newgame&opponent=0"), "ok 0");
    for (int left = 19; left >= 0; --left) ASSERT_EQ(run("retract"), "ok 0|" + std::to_string(left));
    EXPECT_EQ(run("retract"), "nopoints 10");
    ASSERT_EQ(server_->Admin({"set-balance", "player1", "15"}), 0);
    EXPECT_EQ(run("retract"), "ok 10|0");
    EXPECT_EQ(run("retract"), "nopoints 10");
    ASSERT_EQ(server_->Admin({"set-vip", "player1", "1"}), 0);
    EXPECT_EQ(run("retract"), "ok 0|0");
    EXPECT_EQ(run("load"), "ok 0|0|1200|1|5|2|0|-1|");
    EXPECT_EQ(server_->Admin({"set-vip", "nobody", "1"}), 1);
}

TEST_P(ServiceTest, RankAndRankListInBothEncodings) {
    AddUser("象棋高手", "secret1");
    AddUser("player2", "secret2");
    AddUser("idle001", "secret3");
    std::string a = SignIn("象棋高手", "secret1"), b = SignIn("player2", "secret2");
    EXPECT_EQ(Arena("idle001", "secret3", "rank").result, "ok 1200|0|0");  // no game this month
    for (auto [name, cookie, result] : {std::tuple{"象棋高手", a, "1"}, std::tuple{"player2", b, "-1"}}) {
        ASSERT_EQ(Arena(name, cookie, "newgame&opponent=0").result.substr(0, 3), "ok ");
        ASSERT_EQ(Arena(name, cookie, std::string("gameover&opponent=0&result=") + result + "&black=false")
                      .result.substr(0, 3),
                  "ok ");
    }
    EXPECT_EQ(Arena("象棋高手", a, "rank").result, "ok 1248|1|0");
    // The previous rank is the one seen on an earlier day; today there is none yet.
    EXPECT_EQ(Arena("player2", b, "rank").result, "ok 1186|2|0");

    auto gbk = client_->Get("/pavorel/?cmd=ranklist&encoding=GBK");
    ASSERT_TRUE(gbk);
    EXPECT_EQ(gbk->body, Convert("1248|象棋高手\r\n", "GBK") + gbk->body.substr(gbk->body.find("\r\n") + 2));
    EXPECT_TRUE(gbk->body.ends_with("|player2\r\n"));
    auto big5 = client_->Get("/pavorel/?cmd=ranklist&encoding=BIG5");
    ASSERT_TRUE(big5);
    EXPECT_TRUE(big5->body.starts_with(Convert("1248|象棋高手\r\n", "BIG5")));
}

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
    EXPECT_EQ(reply->get_header_value("Login-UserName"), Convert("棋友", "GBK"));
    std::string cookie = reply->get_header_value("Login-Cookie");
    ASSERT_EQ(cookie.size(), 32u);
    EXPECT_EQ(Arena("棋友", cookie, "load").result, "ok 0|0|1200|0|0|1|20|-1|");
    EXPECT_EQ(signIn(code)->get_header_value("Login-Result"), "auth");  // codes are single use
    EXPECT_EQ(signIn("")->get_header_value("Login-Result"), "auth");

    EXPECT_EQ(browser.Get("/share/share.php?title=t&url=u")->status, 200);

    // Another browser typing the same screen name is another Weibo user with another account;
    // the first browser comes back to its account whatever name it types.
    auto other = signIn(authorize("棋友", "", nullptr));
    EXPECT_EQ(other->get_header_value("Login-UserName"), Convert("棋友2", "GBK"));
    auto again = signIn(authorize("别的名字", mine, nullptr));
    EXPECT_EQ(again->get_header_value("Login-UserName"), Convert("棋友", "GBK"));

    // A screen name with a character outside the charset: the name stored is the name sent
    // back, and it signs in.
    auto emoji = signIn(authorize("棋手😀x", "", nullptr));
    EXPECT_EQ(emoji->get_header_value("Login-UserName"), Convert("棋手x", "GBK"));
    EXPECT_EQ(Arena("棋手x", emoji->get_header_value("Login-Cookie"), "load").result.substr(0, 3), "ok ");
}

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
        httplib::Headers headers{{"Login-Version", "5.52"}, {"Login-UserName", "player1"},
                                 {"Login-Password", cookie}, {"Login-Charset", "GBK"}};
        auto res = client.Post("/pavorel/", headers, "cmd=" + command + "&stage=0", "application/x-www-form-urlencoded");
        return res ? res->get_header_value("Login-Result") : "";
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
    auto load = fresh.Post("/pavorel/", httplib::Headers{{"Login-Version", "5.52"}, {"Login-UserName", "player1"},
                                                         {"Login-Password", cookie}, {"Login-Charset", "GBK"}},
                           "cmd=load&stage=0", "application/x-www-form-urlencoded");
    ASSERT_TRUE(load) << "a request waited behind slow connections";
    EXPECT_EQ(load->get_header_value("Login-Result").substr(0, 3), "ok ");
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

INSTANTIATE_TEST_SUITE_P(Stores, ServiceTest, ::testing::Values("sqlite", "postgres"),
                         [](const auto& info) { return info.param; });

}  // namespace
