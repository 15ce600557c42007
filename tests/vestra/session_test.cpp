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

// Tuning runs set the search margins by name; a setting out of range is clamped, and an
// unknown name or a value that is no count changes nothing.
TEST(Session, TuneOptionsSetSearchMarginsByName) {
    const vestra::SearchParams defaults = vestra::MutableSearchParams();
    vestra::Session session([](const std::string&) {});
    const struct {
        const char* line;
        int futilityBase;
        int deltaMargin;
    } kRows[] = {
        {"setoption tune_futility_base 150", 150, defaults.deltaMargin},
        {"setoption name tune_delta_margin value 260", 150, 260},
        {"setoption tune_futility_base 99999", 400, 260},
        {"setoption tune_delta_margin 1", 400, 50},
        {"setoption tune_futility_base -5", 400, 50},
        {"setoption tune_no_such_margin 7", 400, 50},
    };
    for (const auto& row : kRows) {
        session.HandleLine(row.line);
        EXPECT_EQ(vestra::MutableSearchParams().futilityBase, row.futilityBase) << row.line;
        EXPECT_EQ(vestra::MutableSearchParams().deltaMargin, row.deltaMargin) << row.line;
    }
    vestra::MutableSearchParams() = defaults;  // the bench fingerprint runs in this process too
}

TEST(Session, HashSizeWithinReachIsTakenSilently) {
    std::vector<std::string> lines;
    vestra::Session session([&lines](const std::string& line) { lines.push_back(line); });
    session.HandleLine("setoption hashsize 64");
    session.HandleLine("isready");
    EXPECT_EQ(lines, std::vector<std::string>{"readyok"});
}

}  // namespace
