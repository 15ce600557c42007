// Plays the engine against itself at a fixed node budget from the balanced openings and writes
// the quiet positions of each game with its result: "FEN;R" with R 1, 0.5 or 0 for Red.
// usage: tuner_generate --games N --nodes N [--seed S] [--first G] > positions.txt
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "position/board.h"
#include "tools/match/openings.h"
#include "vestra/search.h"
#include "vestra/searchboard.h"
#include "vestra/see.h"

namespace {

using namespace vestra;
using position::Move;

constexpr int kMaxGamePlies = 300;
constexpr int kDecisiveScore = 1000;   // ... for kDecisivePlies plies in a row ends the game
constexpr int kDecisivePlies = 6;
constexpr int kFirstRecordedPly = 8;  // the opening book's part is not learnt from

// Quiet: not in check and nothing can be taken with profit.
bool IsQuiet(const SearchBoard& board) {
    if (board.InCheck()) return false;
    Move moves[position::kMaxMoves];
    const int n = position::GenerateCaptures(board.Board(), moves);
    for (int i = 0; i < n; ++i)
        if (StaticExchange(board.Board(), moves[i]) > 0) return false;
    return true;
}

// Plays one game; returns Red's result in halves (2 win, 1 draw, 0 loss).
int PlayGame(const match::Opening& opening, std::int64_t nodes, std::mt19937_64& rng,
             std::vector<std::string>& fens) {
    SearchBoard board;
    board.SetFen(opening.fen);
    for (Move mv : opening.moves) board.MakeLegal(mv);
    // A few random plies more, so the games do not repeat.
    for (int i = 0, extra = 2 + static_cast<int>(rng() % 3); i < extra; ++i) {
        Move moves[position::kMaxMoves];
        const int n = position::GenerateLegalMoves(board.Board(), moves);
        if (n == 0) break;
        board.MakeLegal(moves[rng() % n]);
    }
    TranspositionTable tt(16);
    Searcher searcher(tt);
    std::atomic<bool> stop{false};
    Limits limits;
    limits.nodes = nodes;
    int decisive = 0, lastSign = 0;
    for (int ply = 0; ply < kMaxGamePlies; ++ply) {
        const int side = board.Side();
        const SearchResult r =
            searcher.Run(board, limits, 0, 0, stop, [](const Progress&) {});
        if (r.best == 0) return side == position::kRed ? 0 : 2;  // no move: lost
        const int sign = r.score >= kDecisiveScore ? 1 : r.score <= -kDecisiveScore ? -1 : 0;
        const int redSign = side == position::kRed ? sign : -sign;
        decisive = (redSign != 0 && redSign == lastSign) ? decisive + 1 : (redSign != 0 ? 1 : 0);
        lastSign = redSign;
        if (decisive >= kDecisivePlies) return redSign > 0 ? 2 : 0;
        if (ply >= kFirstRecordedPly && std::abs(r.score) < kDecisiveScore &&
            board.Board().squares[position::Destination(r.best)] == 0 && IsQuiet(board))
            fens.push_back(position::ToFen(board.Board()));
        board.MakeLegal(r.best);
        switch (board.CheckRepetition()) {
            case Repetition::kDraw: return 1;
            case Repetition::kWin: return board.Side() == position::kRed ? 2 : 0;
            case Repetition::kLoss: return board.Side() == position::kRed ? 0 : 2;
            case Repetition::kNone: break;
        }
        if (board.ReversiblePlies() >= kNaturalDrawPlies) return 1;
    }
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    int games = 100, first = 0;
    std::int64_t nodes = 5000;
    std::uint64_t seed = 1;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        if (arg == "--games") games = std::atoi(argv[i + 1]);
        else if (arg == "--nodes") nodes = std::atoll(argv[i + 1]);
        else if (arg == "--seed") seed = std::strtoull(argv[i + 1], nullptr, 10);
        else if (arg == "--first") first = std::atoi(argv[i + 1]);
        else {
            std::fprintf(stderr, "usage: tuner_generate --games N --nodes N [--seed S] [--first G]\n");
            return 2;
        }
    }
    const std::vector<match::Opening> openings = match::BuiltinOpenings();
    std::mt19937_64 rng(seed);
    for (int g = first; g < first + games; ++g) {
        std::vector<std::string> fens;
        const int result = PlayGame(openings[g % openings.size()], nodes, rng, fens);
        const char* text = result == 2 ? "1" : result == 1 ? "0.5" : "0";
        for (const std::string& fen : fens) std::printf("%s;%s\n", fen.c_str(), text);
        std::fflush(stdout);
        std::fprintf(stderr, "game %d: %s, %zu positions\n", g + 1, text, fens.size());
    }
    return 0;
}
