// Transcripts against the built engine program: lines in, expected lines out.
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "position/board.h"
#include "tools/match/engine_process.h"
#include "vestra/protocol.h"

namespace {

using position::Move;

// Red mates at once: the rook from a8 to a9, or the pawn on c8 forward or sideways; the
// kings' open file keeps the black king off the e-file.
constexpr const char* kMateInOne = "3k5/2P6/R8/9/9/9/9/9/9/4K4 w";
// Black to move is already mated by a9: no legal move.
constexpr const char* kMated = "R2k5/2P6/9/9/9/9/9/9/9/4K4 b";
// Black to move; whatever it does, a7a9 mates.
constexpr const char* kLostForBlack = "3k5/2P6/R8/9/9/9/p8/9/9/4K4 b";
// Kings and one advisor each: nobody can win.
constexpr const char* kDeadLevel = "3k5/4a4/9/9/9/9/9/9/4A4/5K3 w";
// Red a rook up.
constexpr const char* kRookUp = "3k5/4a4/9/9/9/9/9/9/4A4/R4K3 w";
// Black down two rooks, with nothing to attack.
constexpr const char* kTwoRooksDown = "3aka3/9/9/9/9/9/9/9/9/RR1K5 b";

class Engine {
public:
    Engine() { EXPECT_TRUE(process_.Start(LUMBROOK_BIN_DIR "/vestra")); }

    void Send(const std::string& line) { ASSERT_TRUE(process_.WriteLine(line)); }

    // Lines up to and including the first that starts with prefix; empty on time-out.
    std::vector<std::string> ReadUntil(const std::string& prefix, int timeoutMs = 10000) {
        std::vector<std::string> lines;
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (std::chrono::steady_clock::now() < deadline) {
            auto line = process_.ReadLine(100);
            if (!line) continue;
            lines.push_back(*line);
            if (line->rfind(prefix, 0) == 0) return lines;
            // A search that has no move answers "nobestmove".
            if (prefix == "bestmove" && *line == "nobestmove") return lines;
        }
        ADD_FAILURE() << "no line starting with \"" << prefix << "\"";
        return {};
    }

    // The "bestmove" line of a search started with go.
    std::string Search(const std::string& position, const std::string& go) {
        Send(position);
        Send(go);
        auto lines = ReadUntil("bestmove");
        return lines.empty() ? "" : lines.back();
    }

    match::EngineProcess& Process() { return process_; }

private:
    match::EngineProcess process_;
};

std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    for (auto w : vestra::Tokenize(line)) words.emplace_back(w);
    return words;
}

// True when mv is legal in fen and leaves the other side without a legal move.
bool Mates(const std::string& fen, Move mv) {
    position::Board b;
    if (!position::SetFen(b, fen) || !position::IsLegal(b, mv)) return false;
    position::MakeMove(b, mv);
    return !position::HasLegalMove(b);
}

// The word after the move of a "bestmove" line: "draw", "resign" or empty.
std::string OfferOf(const std::string& line) {
    const auto words = Words(line);
    return words.size() >= 3 ? words[2] : "";
}

Move BestMoveOf(const std::string& line, vestra::Dialect dialect = vestra::Dialect::kUcci) {
    auto words = Words(line);
    return words.size() >= 2 && words[0] == "bestmove" ? vestra::ParseMoveText(words[1], dialect)
                                                       : 0;
}

TEST(Transcript, HandshakesInBothProtocols) {
    Engine ucci;
    ucci.Send("ucci");
    auto lines = ucci.ReadUntil("ucciok");
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0].rfind("id name ", 0), 0u);
    EXPECT_EQ(lines[1].rfind("id author ", 0), 0u);
    EXPECT_EQ(lines.back(), "ucciok");
    ucci.Send("isready");
    EXPECT_EQ(ucci.ReadUntil("readyok").back(), "readyok");

    Engine uci;
    uci.Send("uci");
    lines = uci.ReadUntil("uciok");
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "option name UCI_Variant type combo default xiangqi var xiangqi"),
              lines.end());
    uci.Send("setoption name UCI_Variant value xiangqi");
    // UCI ranks run 1..10: the mating moves come back one rank higher.
    const std::string best =
        uci.Search(std::string("position fen ") + kMateInOne + " - - 0 1", "go depth 3");
    EXPECT_TRUE(Mates(kMateInOne, BestMoveOf(best, vestra::Dialect::kUci))) << best;
}

TEST(Transcript, FindsMateInOneAndAnswersNoMoveWhenMated) {
    Engine e;
    e.Send("ucci");
    e.ReadUntil("ucciok");
    std::string best = e.Search(std::string("position fen ") + kMateInOne, "go depth 4");
    EXPECT_TRUE(Mates(kMateInOne, BestMoveOf(best))) << best;
    EXPECT_EQ(e.Search(std::string("position fen ") + kMated, "go depth 4"), "nobestmove");
}

TEST(Transcript, AppliesMoveListsWithBlankRunsUpToTheFirstIllegalMove) {
    // Black to move; after a3a2 a6a7 a2a1 Red mates with a7a9. Stopping early or going on past
    // the bad move leaves a position where no mating move of Red is the answer.
    const std::string fen = "3k5/2P6/9/R8/9/9/p8/9/9/4K4 b";
    const std::string after = "3k5/2P6/R8/9/9/9/9/9/p8/4K4 w";
    struct Row {
        std::string line;
        const char* why;
    };
    const Row rows[] = {
        {"position fen " + fen + "  moves   a3a2 a6a7\ta2a1", "runs of blanks and a tab"},
        {"position  fen " + fen + " moves a3a2 a6a7 a2a1 z9z9 a7a9", "stops at garbage"},
        {"position fen " + fen + " moves a3a2 a6a7 a2a1 a2a1 a7a9", "stops at an illegal move"},
    };
    Engine e;
    e.Send("ucci");
    e.ReadUntil("ucciok");
    for (const Row& row : rows) {
        const std::string best = e.Search(row.line, "go depth 3");
        EXPECT_TRUE(Mates(after, BestMoveOf(best))) << row.why << ": " << best;
    }
}

TEST(Transcript, IgnoresBadInputAndKeepsThePreviousPosition) {
    Engine e;
    const char* noise[] = {
        "",
        "   ",
        "hello world",
        "position",
        "position fen",
        "position fen rnbakabnr/9/x w",  // malformed FEN: the mate position stays
        "position sideways",
        "go nodes",
        "go depth -3",
        "go nodes 12x",
        "setoption",
        "setoption hashsize lots",
        "setoption randomness enormous",
        "bestmove h2e2",
        "stop",
    };
    e.Send("ucci");
    e.ReadUntil("ucciok");
    e.Send(std::string("position fen ") + kMateInOne);
    for (const char* line : noise) e.Send(line);
    e.Send("isready");
    auto lines = e.ReadUntil("readyok");
    for (const std::string& line : lines) EXPECT_EQ(line.rfind("bestmove", 0), std::string::npos);
    e.Send("go depth 3");
    const std::string best = e.ReadUntil("bestmove").back();
    EXPECT_TRUE(Mates(kMateInOne, BestMoveOf(best))) << best;
}

TEST(Transcript, NodeBudgetIsKeptAndInfoFollowsEachIteration) {
    Engine e;
    e.Send("ucci");
    e.ReadUntil("ucciok");
    for (const char* go : {"go nodes 256", "go nodes 1", "go nodes 5000"}) {
        e.Send("position startpos  moves h2e2 h9g7");
        e.Send(go);
        auto lines = e.ReadUntil("bestmove");
        ASSERT_GE(lines.size(), 2u);
        const auto info = Words(lines[lines.size() - 2]);
        auto at = std::find(info.begin(), info.end(), "nodes");
        ASSERT_NE(at, info.end()) << lines[lines.size() - 2];
        const long long budget = std::stoll(Words(go)[2]);
        EXPECT_LE(std::stoll(*(at + 1)), budget) << go;
        position::Board b;
        position::SetFen(b, "rnbakab1r/9/1c4nc1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR w");
        EXPECT_TRUE(position::IsLegal(b, BestMoveOf(lines.back()))) << go << ": " << lines.back();
    }
    e.Send("position startpos");
    e.Send("go depth 4");
    auto lines = e.ReadUntil("bestmove");
    std::set<std::string> depths;
    for (const auto& line : lines)
        if (line.rfind("info depth ", 0) == 0) {
            depths.insert(Words(line)[2]);
            EXPECT_NE(line.find(" score "), std::string::npos);
            EXPECT_NE(line.find(" time "), std::string::npos);
            EXPECT_NE(line.find(" pv "), std::string::npos);
        }
    EXPECT_EQ(depths, (std::set<std::string>{"1", "2", "3", "4"}));
}

TEST(Transcript, StopsAnInfiniteSearchAndQuitsInTheMiddleOfOne) {
    Engine e;
    e.Send("ucci");
    e.ReadUntil("ucciok");
    e.Send("position startpos");
    e.Send("go infinite");
    e.Send("isready");
    e.ReadUntil("readyok");
    e.Send("stop");
    EXPECT_EQ(e.ReadUntil("bestmove").back().rfind("bestmove ", 0), 0u);
    e.Send("go infinite");
    e.ReadUntil("info depth 3");
    e.Send("quit");
    EXPECT_TRUE(e.Process().WaitForExit(2000));
}

TEST(Transcript, LongSearchesReportAboutOnceASecond) {
    Engine e;
    e.Send("ucci");
    e.ReadUntil("ucciok");
    e.Send("position startpos");
    e.Send("go infinite");
    std::this_thread::sleep_for(std::chrono::milliseconds(2600));
    e.Send("stop");
    long long previous = 0, widestGap = 0;
    for (const std::string& line : e.ReadUntil("bestmove")) {
        const auto words = Words(line);
        auto at = std::find(words.begin(), words.end(), "time");
        if (words[0] != "info" || at == words.end()) continue;
        const long long ms = std::stoll(*(at + 1));
        widestGap = std::max(widestGap, ms - previous);
        previous = ms;
    }
    EXPECT_GE(previous, 2000);
    EXPECT_LE(widestGap, 1500);  // one second plus room for a busy machine
}

TEST(Transcript, SeedMakesRandomPlayReproducible) {
    auto play = [](int seed) {
        Engine e;
        e.Send("ucci");
        e.ReadUntil("ucciok");
        e.Send("setoption seed " + std::to_string(seed));
        e.Send("setoption randomness huge");
        return Words(e.Search("position startpos", "go depth 3")).at(1);
    };
    std::set<std::string> moves;
    for (int seed = 1; seed <= 6; ++seed) {
        const std::string move = play(seed);
        EXPECT_EQ(play(seed), move) << "seed " << seed;
        moves.insert(move);
    }
    EXPECT_GE(moves.size(), 2u) << "huge randomness should vary the opening move";
}

TEST(Transcript, DrawAnswers) {
    Engine e;
    e.Send("ucci");
    e.ReadUntil("ucciok");
    // Offers are refused in the opening, even in a dead level position.
    EXPECT_EQ(OfferOf(e.Search(std::string("position fen ") + kDeadLevel, "go draw depth 3")), "");
    EXPECT_EQ(OfferOf(e.Search(std::string("position fen ") + kRookUp, "go draw depth 3")), "");

    // Unasked, only after a long game whose last five own scores were dead level.
    std::string moves;
    for (int i = 0; i < 30; ++i) moves += " e1d0 e8f9 d0e1 f9e8";
    position::Board b;
    position::SetFen(b, kDeadLevel);
    for (auto text : vestra::Tokenize(moves))
        position::MakeMove(b, vestra::ParseMoveText(text, vestra::Dialect::kUcci));
    for (int search = 1; search <= 5; ++search) {
        const std::string best =
            e.Search(std::string("position fen ") + kDeadLevel + " moves" + moves, "go depth 2");
        EXPECT_EQ(OfferOf(best), search == 5 ? "draw" : "") << "search " << search;
        // Late and level: an offer is accepted at once.
        if (search == 1) {
            EXPECT_EQ(OfferOf(e.Search(std::string("position fen ") + kDeadLevel + " moves" + moves,
                                       "go draw depth 2")),
                      "draw");
        }
        const Move mine = BestMoveOf(best);
        position::MakeMove(b, mine);
        Move replies[position::kMaxMoves];
        ASSERT_GT(position::GenerateLegalMoves(b, replies), 0);
        position::MakeMove(b, replies[0]);
        for (Move mv : {mine, replies[0]}) {
            moves += ' ';
            moves += vestra::MoveText(mv, vestra::Dialect::kUcci);
        }
    }
}

TEST(Transcript, ResignsOnlyWhenClearlyLost) {
    Engine e;
    e.Send("ucci");
    e.ReadUntil("ucciok");
    // A forced mate against it.
    EXPECT_EQ(OfferOf(e.Search(std::string("position fen ") + kLostForBlack, "go depth 4")),
              "resign");
    // A decisive deficit: the third own move in a row two rooks down.
    std::string moves;
    const char* redMoves[] = {"a0a1", "a1a2"};
    for (int search = 1; search <= 3; ++search) {
        const std::string best = e.Search(
            std::string("position fen ") + kTwoRooksDown + (moves.empty() ? "" : " moves" + moves),
            "go depth 1");
        EXPECT_EQ(OfferOf(best), search == 3 ? "resign" : "") << "search " << search;
        if (search < 3) moves += " " + Words(best).at(1) + " " + redMoves[search - 1];
    }
    // An offer this early does not stop the resignation.
    EXPECT_EQ(OfferOf(e.Search(std::string("position fen ") + kTwoRooksDown + " moves" + moves,
                             "go draw depth 1")),
              "resign");
}

}  // namespace
