// Iterative-deepening alpha-beta search with principal-variation search, aspiration windows,
// quiescence, null-move, ProbCut and static-exchange pruning, late-move pruning and
// reductions, and repetition rulings.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "vestra/movepick.h"
#include "vestra/searchboard.h"
#include "vestra/tt.h"

namespace vestra {

// Search margins in centipawns (and history units), which self-play tuning moves
// (tools/tuner/spsa.py). The defaults are the values in use; "setoption tune_NAME VALUE"
// changes one between searches. They come from 225 SPSA iterations at 20,000 nodes
// (tools/tuner/README.md); the hand values they replaced are in the comments.
struct SearchParams {
    int aspirationWindow = 29;          // 35
    int reverseFutilityMargin = 59;     // 100
    int nullEvalDivisor = 214;          // 200
    int futilityBase = 63;              // 90
    int futilityPerDepth = 44;          // 110
    int lateMoveBase = 3;               // 3
    int seeCapturePerDepth = 109;       // 100
    int seeQuietPerDepthSq = 30;        // 25
    int historyPruneMargin = 1788;      // 4000
    int reductionHistoryDivisor = 6928; // 8000
    int deltaMargin = 196;              // 200
    int probCutMargin = 88;             // 200
};
SearchParams& MutableSearchParams();

// A tunable margin by its option name, with the range a setting is clamped to.
struct SearchParamField {
    const char* name;
    int SearchParams::*field;
    int min, max;
};
std::span<const SearchParamField> SearchParamFields();

inline constexpr int kMate = 30000;
inline constexpr int kMateBound = kMate - 256;  // scores beyond this are mates in so many plies
inline constexpr int kMaxDepth = 64;
inline constexpr int kNaturalDrawPlies = 120;  // moves without capture that end a game drawn

struct Limits {
    std::int64_t nodes = 0;  // 0: no node limit
    int depth = kMaxDepth;
    std::int64_t softMs = 0;  // 0: no time limit; no new iteration starts after this
    std::int64_t hardMs = 0;  // the search is cut off here
    bool untilStop = false;   // no limit at all: search on until stopped
};

// Progress of a search, reported after every iteration and about once a second in between.
struct Progress {
    int depth = 0;
    int score = 0;
    std::int64_t nodes = 0;
    std::int64_t timeMs = 0;
    std::vector<Move> pv;
};

struct SearchResult {
    Move best = 0;  // 0 when the side to move has no legal move
    int score = 0;  // of the best move, without any random bonus
    int depth = 0;
    std::int64_t nodes = 0;
    std::int64_t timeMs = 0;
    std::vector<Move> pv;
};

class Searcher {
public:
    explicit Searcher(TranspositionTable& tt) : tt_(tt) {}

    // Searches board (left as it was) within limits until stop becomes true. With
    // randomAmount > 0 every root move gets a fixed bonus in 0..randomAmount drawn from
    // randomDraw, so moves within that margin of the best compete.
    SearchResult Run(SearchBoard& board, const Limits& limits, int randomAmount,
                     std::uint64_t randomDraw, const std::atomic<bool>& stop,
                     const std::function<void(const Progress&)>& report);

    void ClearHistory() { history_.Clear(); }

private:
    struct RootMove {
        Move move = 0;
        int score = -kMate;     // with the random bonus
        int rawScore = -kMate;  // without it
        int bonus = 0;
        std::int64_t order = 0;
    };

    int RootSearch(int depth, int alpha, int beta);
    int Search(int depth, int alpha, int beta, int ply, bool allowNull);
    // withChecks: also quiet moves that give check (the first ply of quiescence only).
    int Quiesce(int alpha, int beta, int ply, bool withChecks);
    bool OutOfBudget();
    void Poll();
    std::int64_t ElapsedMs() const;
    void UpdatePv(int ply, Move mv);
    // The move that led to the current node, for the counter-move and continuation tables.
    PreviousMove Previous() const;

    TranspositionTable& tt_;
    History history_;
    SearchBoard* board_ = nullptr;
    const std::atomic<bool>* stop_ = nullptr;
    const std::function<void(const Progress&)>* report_ = nullptr;
    Limits limits_;
    std::chrono::steady_clock::time_point start_;
    std::int64_t lastReportMs_ = 0;
    std::int64_t nodes_ = 0;
    bool stopped_ = false;
    int rootDepth_ = 0;
    bool rootImproved_ = false;  // a root move raised alpha in the current iteration
    Progress last_;           // the last completed iteration
    std::vector<RootMove> rootMoves_;
    Move pv_[kMaxPly + 1][kMaxPly + 1] = {};
    int pvLength_[kMaxPly + 1] = {};
    int evalStack_[kMaxPly + 1] = {};  // static score by ply, for the improving test
};

}  // namespace vestra
