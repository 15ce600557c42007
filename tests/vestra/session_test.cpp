// The session's answers that need no child process.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "vestra/session.h"

namespace {

// Under a 1 GB address-space limit a 4096 MB table cannot be had: the session keeps running
// with the largest table it can get and says so.
void AskForMoreThanThereIs() {
    rlimit limit{1ull << 30, 1ull << 30};
    if (setrlimit(RLIMIT_AS, &limit) != 0) std::exit(3);
    std::vector<std::string> lines;
    vestra::Session session([&lines](const std::string& line) { lines.push_back(line); });
    session.HandleLine("setoption hashsize 4096");
    session.HandleLine("isready");
    if (lines.size() != 2 || lines[1] != "readyok") std::exit(4);
    if (lines[0].rfind("info string hashsize 4096 MB not available, using ", 0) != 0) std::exit(5);
    const int got = std::atoi(lines[0].c_str() + lines[0].rfind(' ', lines[0].size() - 4));
    if (got < 256 || got >= 1024) std::exit(6);
    std::exit(0);
}

TEST(SessionDeathTest, HashSizeFallsBackWhenMemoryIsShort) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(AskForMoreThanThereIs(), testing::ExitedWithCode(0), "");
}

TEST(Session, HashSizeWithinReachIsTakenSilently) {
    std::vector<std::string> lines;
    vestra::Session session([&lines](const std::string& line) { lines.push_back(line); });
    session.HandleLine("setoption hashsize 64");
    session.HandleLine("isready");
    EXPECT_EQ(lines, std::vector<std::string>{"readyok"});
}

}  // namespace
