// The arena commands over the wire: sign-in, games, retractions and ranks, against both stores.
#include "service_fixture.h"

#include <barrier>
#include <chrono>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace servertest {
namespace {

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
            start.arrive_and_wait();
            const Reply reply = PostArena(*clients[i], name, cookie, commands[i]);
            results[i] = reply.status ? reply.result : "no reply";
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
    EXPECT_EQ(gbk->body, Encode("1248|象棋高手\r\n", "GBK") + gbk->body.substr(gbk->body.find("\r\n") + 2));
    EXPECT_TRUE(gbk->body.ends_with("|player2\r\n"));
    auto big5 = client_->Get("/pavorel/?cmd=ranklist&encoding=BIG5");
    ASSERT_TRUE(big5);
    EXPECT_TRUE(big5->body.starts_with(Encode("1248|象棋高手\r\n", "BIG5")));
}

INSTANTIATE_TEST_SUITE_P(Stores, ServiceTest, ::testing::Values("sqlite", "postgres"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace servertest
