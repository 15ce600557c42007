// The engine's command line, run as the built program: what it prints where, and its exit code.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Outcome {
    int exitCode = -1;
    std::string out;
    std::string err;
};

std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the built engine with args, standard input closed, its output caught in files.
Outcome RunVestra(const std::vector<std::string>& args) {
    const std::string base = testing::TempDir() + "vestra_cli_" + std::to_string(getpid());
    const std::string outPath = base + ".out", errPath = base + ".err";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    const std::string program = LUMBROOK_BIN_DIR "/vestra";
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    Outcome outcome;
    pid_t pid = -1;
    const int spawned =
        posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return outcome;
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status)) outcome.exitCode = WEXITSTATUS(status);
    outcome.out = ReadAll(outPath);
    outcome.err = ReadAll(errPath);
    std::remove(outPath.c_str());
    std::remove(errPath.c_str());
    return outcome;
}

TEST(VestraCommandLine, HelpListsEveryCommandAndExitsZero) {
    for (const char* flag : {"--help", "-h"}) {
        const Outcome o = RunVestra({flag});
        EXPECT_EQ(o.exitCode, 0) << flag;
        EXPECT_TRUE(o.err.empty()) << flag;
        EXPECT_EQ(o.out.rfind("Usage: vestra", 0), 0u) << flag;
        for (const char* word : {"bench [DEPTH]", "tunables", "--version", "ucci", "uci", "isready",
                                 "setoption", "position", "go", "stop", "quit"})
            EXPECT_NE(o.out.find(word), std::string::npos) << flag << " lacks " << word;
    }
}

TEST(VestraCommandLine, VersionAndBenchExitZero) {
    const Outcome version = RunVestra({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out.rfind("vestra ", 0), 0u);

    const Outcome tunables = RunVestra({"tunables"});
    EXPECT_EQ(tunables.exitCode, 0);
    EXPECT_NE(tunables.out.find("futility_base 63 0 400\n"), std::string::npos);

    const Outcome bench = RunVestra({"bench", "2"});
    EXPECT_EQ(bench.exitCode, 0);
    EXPECT_NE(bench.out.find("Total nodes: "), std::string::npos);
    EXPECT_NE(bench.out.find("Nodes/second: "), std::string::npos);
}

// Every wrong command line is refused before any work: a message naming the fault on stderr,
// nothing on stdout, exit code 2.
TEST(VestraCommandLine, WrongArgumentsAreRefusedWithExitTwo) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"-x"}, "unknown option '-x'"},
        {{"play"}, "unknown command 'play'"},
        {{"bench", "deep"}, "not 'deep'"},
        {{"bench", "0"}, "not '0'"},
        {{"bench", "65"}, "not '65'"},
        {{"bench", "9x"}, "not '9x'"},
        {{"bench", "-3"}, "not '-3'"},
        {{"bench", "3", "4"}, "too many arguments"},
        {{"--help", "extra"}, "too many arguments"},
    };
    for (const Case& c : cases) {
        const Outcome o = RunVestra(c.args);
        const std::string shown = c.args.front() + (c.args.size() > 1 ? " " + c.args[1] : "");
        EXPECT_EQ(o.exitCode, 2) << shown;
        EXPECT_TRUE(o.out.empty()) << shown;
        EXPECT_EQ(o.err.rfind("vestra: ", 0), 0u) << shown << ": " << o.err;
        EXPECT_NE(o.err.find(c.message), std::string::npos) << shown << ": " << o.err;
        EXPECT_NE(o.err.find("vestra --help"), std::string::npos) << shown;
    }
}

}  // namespace
