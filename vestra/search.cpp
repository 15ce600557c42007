#include "vestra/search.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "vestra/checks.h"
#include "vestra/evaluate.h"
#include "vestra/see.h"

namespace vestra {

using namespace position;

namespace {

SearchParams gSearchParams;
const SearchParams& S = gSearchParams;

// Search depths, in plies; the margins are in SearchParams.
constexpr int kReverseFutilityDepth = 5;
constexpr int kNullBaseReduction = 3;
constexpr int kNullDepthDivisor = 3;
constexpr int kFutilityDepth = 5;
constexpr int kLateMovePruneDepth = 5;
constexpr int kSeePruneDepth = 4;
constexpr int kReductionDepth = 2;
constexpr int kHistoryPruneDepth = 3;
constexpr int kProbCutDepth = 5;
constexpr int kNoEval = -kMate - 1;  // no static score: the side was in check

// Late-move reduction in plies by depth and move number.
const auto& ReductionTable() {
    static const auto table = [] {
        std::array<std::array<std::uint8_t, 64>, kMaxDepth + 1> t{};
        for (int d = 1; d <= kMaxDepth; ++d)
            for (int n = 1; n < 64; ++n)
                t[d][n] = static_cast<std::uint8_t>(0.5 + std::log(d) * std::log(n) / 2.1);
        return t;
    }();
    return table;
}

int Reduction(int depth, int moveNumber) {
    return ReductionTable()[std::min(depth, kMaxDepth)][std::min(moveNumber, 63)];
}

// Mate scores are stored relative to the node so they stay right from any path.
int ToTT(int score, int ply) {
    return score >= kMateBound ? score + ply : score <= -kMateBound ? score - ply : score;
}
int FromTT(int score, int ply) {
    return score >= kMateBound ? score - ply : score <= -kMateBound ? score + ply : score;
}

// True when a stored score with this bound settles the window alpha..beta.
bool BoundSettles(int bound, int score, int alpha, int beta) {
    return bound == kBoundExact || (bound == kBoundLower && score >= beta) ||
           (bound == kBoundUpper && score <= alpha);
}

Bound BoundOf(int best, int alphaOrig, int beta) {
    return best >= beta ? kBoundLower : best > alphaOrig ? kBoundExact : kBoundUpper;
}

// The score of a repeated position for the side to move at ply, or nothing when it is new.
std::optional<int> RepetitionScore(const SearchBoard& b, int ply) {
    switch (b.CheckRepetition()) {
        case Repetition::kDraw: return 0;
        case Repetition::kWin: return kMate - ply;
        case Repetition::kLoss: return -kMate + ply;
        case Repetition::kNone: break;
    }
    return std::nullopt;
}

std::uint64_t Mix(std::uint64_t x) {
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    x *= 0xc4ceb9fe1a85ec53ULL;
    return x ^ (x >> 33);
}

}  // namespace

SearchParams& MutableSearchParams() { return gSearchParams; }

std::span<const SearchParamField> SearchParamFields() {
    static constexpr SearchParamField kFields[] = {
        {"aspiration_window", &SearchParams::aspirationWindow, 10, 200},
        {"reverse_futility_margin", &SearchParams::reverseFutilityMargin, 30, 300},
        {"null_eval_divisor", &SearchParams::nullEvalDivisor, 50, 800},
        {"futility_base", &SearchParams::futilityBase, 0, 400},
        {"futility_per_depth", &SearchParams::futilityPerDepth, 30, 400},
        {"late_move_base", &SearchParams::lateMoveBase, 0, 20},
        {"see_capture_per_depth", &SearchParams::seeCapturePerDepth, 20, 400},
        {"see_quiet_per_depth_sq", &SearchParams::seeQuietPerDepthSq, 5, 150},
        {"history_prune_margin", &SearchParams::historyPruneMargin, 500, 16000},
        {"reduction_history_divisor", &SearchParams::reductionHistoryDivisor, 1000, 32000},
        {"delta_margin", &SearchParams::deltaMargin, 50, 600},
        {"probcut_margin", &SearchParams::probCutMargin, 50, 600},
    };
    return kFields;
}

std::int64_t Searcher::ElapsedMs() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 start_)
        .count();
}

void Searcher::Poll() {
    if (stop_->load(std::memory_order_relaxed)) stopped_ = true;
    const std::int64_t ms = ElapsedMs();
    if (limits_.hardMs > 0 && ms >= limits_.hardMs) stopped_ = true;
    if (ms - lastReportMs_ >= 1000 && last_.depth > 0) {
        lastReportMs_ = ms;
        Progress p = last_;
        p.nodes = nodes_;
        p.timeMs = ms;
        (*report_)(p);
    }
}

bool Searcher::OutOfBudget() {
    if (stopped_) return true;
    if (limits_.nodes > 0 && nodes_ >= limits_.nodes) {
        stopped_ = true;
        return true;
    }
    if ((nodes_ & 1023) == 0) Poll();
    ++nodes_;
    return stopped_;
}

void Searcher::UpdatePv(int ply, Move mv) {
    pv_[ply][ply] = mv;
    for (int i = ply + 1; i < pvLength_[ply + 1]; ++i) pv_[ply][i] = pv_[ply + 1][i];
    pvLength_[ply] = std::max(pvLength_[ply + 1], ply + 1);
}

SearchResult Searcher::Run(SearchBoard& board, const Limits& limits, int randomAmount,
                           std::uint64_t randomDraw, const std::atomic<bool>& stop,
                           const std::function<void(const Progress&)>& report) {
    board_ = &board;
    stop_ = &stop;
    report_ = &report;
    limits_ = limits;
    start_ = std::chrono::steady_clock::now();
    lastReportMs_ = 0;
    nodes_ = 0;
    stopped_ = false;
    last_ = Progress{};
    evalStack_[0] = kNoEval;
    history_.Age();
    tt_.NewSearch();

    SearchResult result;
    rootMoves_.clear();
    Move moves[kMaxMoves];
    const int n = GenerateLegalMoves(board.Board(), moves);
    for (int i = 0; i < n; ++i) {
        RootMove rm;
        rm.move = moves[i];
        if (randomAmount > 0)
            rm.bonus = static_cast<int>(Mix(randomDraw ^ (moves[i] * 0x9e3779b97f4a7c15ULL)) %
                                        static_cast<std::uint64_t>(randomAmount + 1));
        const int victim = board.Board().squares[Destination(moves[i])];
        rm.order = victim ? kPieceValue[PieceTypeOf(victim)] : 0;
        rootMoves_.push_back(rm);
    }
    if (rootMoves_.empty()) {
        result.score = -kMate;
        return result;
    }
    std::stable_sort(rootMoves_.begin(), rootMoves_.end(),
                     [](const RootMove& a, const RootMove& b) { return a.order > b.order; });

    RootMove chosen = rootMoves_.front();
    int score = 0;
    for (int depth = 1; depth <= std::min(limits.depth, kMaxDepth); ++depth) {
        rootDepth_ = depth;
        int alpha = -kMate, beta = kMate, delta = S.aspirationWindow;
        if (depth >= 4 && std::abs(score) < kMateBound) {
            alpha = std::max(score - delta, -kMate);
            beta = std::min(score + delta, kMate);
        }
        // Step 1. Aspiration: widen the window on each failure until the score fits.
        while (true) {
            score = RootSearch(depth, alpha, beta);
            std::stable_sort(rootMoves_.begin(), rootMoves_.end(),
                             [](const RootMove& a, const RootMove& b) { return a.score > b.score; });
            if (stopped_) break;
            if (score <= alpha) {
                alpha = std::max(score - delta, -kMate);
            } else if (score >= beta) {
                beta = std::min(score + delta, kMate);
            } else {
                break;
            }
            delta *= 2;
        }
        // Step 2. A cut-off iteration still counts when one of its moves raised alpha: that
        // move is then at least as good as the last choice.
        if (stopped_ && !rootImproved_) break;
        chosen = rootMoves_.front();
        last_.depth = depth;
        last_.score = chosen.rawScore;
        last_.nodes = nodes_;
        last_.timeMs = ElapsedMs();
        last_.pv.assign(pv_[0], pv_[0] + pvLength_[0]);
        if (last_.pv.empty() || last_.pv.front() != chosen.move) last_.pv = {chosen.move};
        if (!stopped_) {
            lastReportMs_ = last_.timeMs;
            report(last_);
        }
        if (stopped_) break;
        if (limits.softMs > 0 && last_.timeMs >= limits.softMs) break;
        // A mate found by a full-width search this deep will not change.
        if (!limits.untilStop && std::abs(chosen.rawScore) >= kMateBound &&
            depth > 2 * (kMate - std::abs(chosen.rawScore)) + 4)
            break;
        if (limits.nodes > 0 && nodes_ >= limits.nodes) break;
    }

    result.best = chosen.move;
    result.score = last_.depth > 0 ? chosen.rawScore : 0;  // nothing finished: no opinion
    result.depth = last_.depth;
    result.nodes = nodes_;
    result.timeMs = ElapsedMs();
    result.pv = last_.pv.empty() ? std::vector<Move>{chosen.move} : last_.pv;
    return result;
}

int Searcher::RootSearch(int depth, int alpha, int beta) {
    int best = -kMate;
    pvLength_[0] = 0;
    rootImproved_ = false;
    for (auto& rm : rootMoves_) rm.score = rm.rawScore = -kMate;
    for (std::size_t i = 0; i < rootMoves_.size(); ++i) {
        RootMove& rm = rootMoves_[i];
        board_->MakeLegal(rm.move);
        const int extension = board_->InCheck() ? 1 : 0;
        const int newDepth = depth - 1 + extension;
        // The random bonus is added to the child's score, so the child is searched with the
        // window shifted down by the bonus.
        const int bonus = rm.bonus;
        int raw;
        if (i == 0) {
            raw = -Search(newDepth, -(beta - bonus), -(alpha - bonus), 1, true);
        } else {
            raw = -Search(newDepth, -(alpha - bonus) - 1, -(alpha - bonus), 1, true);
            if (raw + bonus > alpha && raw + bonus < beta && !stopped_)
                raw = -Search(newDepth, -(beta - bonus), -(alpha - bonus), 1, true);
        }
        board_->Unmake();
        if (stopped_) break;
        rm.rawScore = raw;
        // Mates are never traded for a random bonus.
        rm.score = std::abs(raw) >= kMateBound ? raw : raw + bonus;
        if (rm.score > best) {
            best = rm.score;
            UpdatePv(0, rm.move);
            if (best > alpha) {
                alpha = best;
                rootImproved_ = true;
            }
            // Move the new best to the front so a cut-off iteration still knows it.
            std::rotate(rootMoves_.begin(), rootMoves_.begin() + i, rootMoves_.begin() + i + 1);
            if (best >= beta) break;
        }
    }
    return best;
}

PreviousMove Searcher::Previous() const {
    const Move last = board_->LastMove();
    if (last == 0) return {};
    return {board_->Board().squares[Destination(last)], Destination(last)};
}

int Searcher::Search(int depth, int alpha, int beta, int ply, bool allowNull) {
    if (depth <= 0) return Quiesce(alpha, beta, ply, true);
    pvLength_[ply] = ply;
    // Step 1. Budget and stop request.
    if (OutOfBudget()) return 0;
    SearchBoard& b = *board_;
    const bool pvNode = beta - alpha > 1;
    const bool inCheck = b.InCheck();

    // Step 2. Repetition rulings and the natural draw.
    if (const auto ruled = RepetitionScore(b, ply)) return *ruled;
    if (b.ReversiblePlies() >= kNaturalDrawPlies) return 0;
    if (ply >= kMaxPly - 1) return Evaluate(b);

    // Step 3. Mate distance pruning.
    alpha = std::max(alpha, -kMate + ply);
    beta = std::min(beta, kMate - ply - 1);
    if (alpha >= beta) return alpha;

    // Step 4. Transposition table.
    const TTEntry* entry = tt_.Probe(b.Key());
    Move hashMove = 0;
    int staticEval = 0;
    bool haveEval = false;
    if (entry) {
        hashMove = entry->move;
        if (hashMove && !IsLegal(b.Board(), hashMove)) hashMove = 0;
        const int ttScore = FromTT(entry->score, ply);
        if (!pvNode && entry->depth >= depth && BoundSettles(entry->bound, ttScore, alpha, beta))
            return ttScore;
        staticEval = entry->eval;
        haveEval = true;
    }
    if (!inCheck && !haveEval) staticEval = Evaluate(b);
    const int rawEval = staticEval;
    // Improving: the static score is better than two plies ago, so pruning can be bolder.
    evalStack_[ply] = inCheck ? kNoEval : staticEval;
    const bool improving = !inCheck && ply >= 2 &&
                           (evalStack_[ply - 2] == kNoEval || staticEval > evalStack_[ply - 2]);
    // A stored search bound on the right side of the static score is the better estimate.
    if (entry && !inCheck) {
        const int ttScore = FromTT(entry->score, ply);
        if (std::abs(ttScore) < kMateBound &&
            BoundSettles(entry->bound, ttScore, staticEval, staticEval))
            staticEval = ttScore;
    }

    const int us = b.Side();
    if (!pvNode && !inCheck && std::abs(beta) < kMateBound) {
        // Step 5. Reverse futility: far enough above beta that a shallow search won't fall.
        if (depth <= kReverseFutilityDepth &&
            staticEval - S.reverseFutilityMargin * (depth - improving) >= beta)
            return staticEval;

        // Step 6. Null move. Xiangqi has zugzwang in endgames where a side is down to one
        // attacker or none, so the move is not tried there, and verified with few pieces.
        if (allowNull && depth >= 2 && staticEval >= beta && b.Attackers(us) >= 1 &&
            b.Count(us, kRook) + b.Attackers(us) >= 2) {
            const int r = kNullBaseReduction + depth / kNullDepthDivisor +
                          std::min((staticEval - beta) / S.nullEvalDivisor, 2);
            b.MakeNull();
            int v = -Search(depth - 1 - r, -beta, -beta + 1, ply + 1, false);
            b.UnmakeNull();
            if (stopped_) return 0;
            if (v >= beta) {
                if (v >= kMateBound) v = beta;
                if (b.Attackers(us) >= 3 || depth <= 4) return v;
                if (Search(depth - 1 - r, beta - 1, beta, ply, false) >= beta) return v;
            }
        }
    }

    // Step 7. ProbCut: a good capture that beats beta by a margin in a much shallower search
    // would almost surely beat it in the full one.
    if (!pvNode && !inCheck && depth >= kProbCutDepth && std::abs(beta) < kMateBound) {
        const int probBeta = beta + S.probCutMargin;
        MovePicker captures(b.Board(), history_, 0, kMaxPly, true);
        while (Move mv = captures.Next()) {
            if (staticEval + StaticExchange(b.Board(), mv) < probBeta || !b.MakeLegal(mv)) continue;
            int v = -Quiesce(-probBeta, -probBeta + 1, ply + 1, false);
            if (v >= probBeta && !stopped_)
                v = -Search(depth - 4, -probBeta, -probBeta + 1, ply + 1, true);
            b.Unmake();
            if (stopped_) return 0;
            if (v >= probBeta) return v;
        }
    }

    // Step 8. Without a hash move, a shallower search of a PV node finds one to try first.
    if (pvNode && hashMove == 0 && depth >= 5) {
        Search(depth - 2, alpha, beta, ply, allowNull);
        if (stopped_) return 0;
        if (const TTEntry* e = tt_.Probe(b.Key()); e && e->move && IsLegal(b.Board(), e->move))
            hashMove = e->move;
    }

    // Step 9. Moves.
    const PreviousMove previous = Previous();
    MovePicker picker(b.Board(), history_, hashMove, ply, false, previous);
    // Quiet moves that cannot lift a hopeless static score are skipped near the leaves.
    const bool canPrune = !pvNode && !inCheck && std::abs(alpha) < kMateBound;
    const int lateMoveLimit = (S.lateMoveBase + depth * depth) / (improving ? 1 : 2);
    Move quietsTried[position::kMaxMoves];
    Move capturesTried[position::kMaxMoves];
    int quietCount = 0, captureCount = 0;
    const int alphaOrig = alpha;
    int best = -kMate, legal = 0;
    Move bestMove = 0;
    while (Move mv = picker.Next()) {
        // Quiet: ordered by history, so never a capture, the hash move or a killer.
        const bool quiet = picker.LastWasQuiet();
        const bool capture = b.Board().squares[Destination(mv)] != 0;
        // Step 10. Shallow pruning of moves that lose material or come too late to matter.
        if (canPrune && legal > 0 && depth <= kSeePruneDepth) {
            if (capture && picker.LastWasBadCapture() &&
                StaticExchange(b.Board(), mv) < -S.seeCapturePerDepth * depth)
                continue;
        }
        const int pc = b.Board().squares[Source(mv)];
        const int stats = quiet ? history_.table[pc][Destination(mv)] +
                                      history_.Continuation(previous, pc, Destination(mv))
                                : 0;
        // A quiet move that is hopeless, late, badly placed by history or hangs material is
        // dropped near the leaves unless it checks; the exchange is weighed last, as it costs
        // the most. Hopeless is judged at the depth the move would get after its reduction, so
        // it reaches higher in the tree than the other tests.
        const int lmrDepth = std::max(depth - Reduction(depth, legal + 1), 1);
        const bool prunable =
            quiet && legal > 0 && canPrune &&
            ((lmrDepth <= kFutilityDepth &&
              staticEval + S.futilityBase + S.futilityPerDepth * lmrDepth <= alpha) ||
             (depth <= kLateMovePruneDepth &&
              (quietCount >= lateMoveLimit ||
               (depth <= kHistoryPruneDepth && stats < -S.historyPruneMargin * depth) ||
               (depth <= kSeePruneDepth &&
                StaticExchange(b.Board(), mv) < -S.seeQuietPerDepthSq * depth * depth))));
        // A move about to be pruned is likely taken back unsearched; its entry is not fetched.
        if (!prunable) tt_.Prefetch(b.KeyAfter(mv));
        if (!b.MakeLegal(mv)) continue;
        ++legal;
        const bool givesCheck = b.InCheck();
        if (prunable && !givesCheck) {
            b.Unmake();
            continue;
        }
        if (!capture && quietCount < position::kMaxMoves) quietsTried[quietCount++] = mv;
        if (capture && captureCount < position::kMaxMoves) capturesTried[captureCount++] = mv;
        // Step 11. Check extension for checks that do not simply give the piece away, limited
        // so perpetual checks cannot run away.
        int extension = 0;
        if (givesCheck && ply < 2 * rootDepth_ + 8) {
            b.Unmake();
            extension = StaticExchange(b.Board(), mv) >= 0 ? 1 : 0;
            b.MakeLegal(mv);
        }
        const int newDepth = depth - 1 + extension;
        int v;
        if (legal == 1) {
            v = -Search(newDepth, -beta, -alpha, ply + 1, true);
        } else {
            // Step 12. Late-move reductions for quiet moves ordered late, less for moves with a
            // good history.
            int r = 0;
            if (depth >= kReductionDepth && legal > (pvNode ? 3 : 1) && quiet && !inCheck &&
                !givesCheck) {
                r = Reduction(depth, legal) - (pvNode ? 1 : 0) + (improving ? 0 : 1) -
                    stats / S.reductionHistoryDivisor;
                r = std::clamp(r, 0, newDepth - 1);
            }
            v = -Search(newDepth - r, -alpha - 1, -alpha, ply + 1, true);
            if (v > alpha && r > 0 && !stopped_)
                v = -Search(newDepth, -alpha - 1, -alpha, ply + 1, true);
            if (v > alpha && v < beta && !stopped_)
                v = -Search(newDepth, -beta, -alpha, ply + 1, true);
        }
        b.Unmake();
        if (stopped_) return 0;
        if (v > best) {
            best = v;
            bestMove = mv;
            if (v > alpha) {
                alpha = v;
                UpdatePv(ply, mv);
                if (v >= beta) {
                    if (!capture)
                        history_.Update(b.Board(), mv, quietsTried, quietCount - 1, depth, ply,
                                        previous);
                    history_.UpdateCaptures(b.Board(), mv, capture, capturesTried,
                                            captureCount - (capture ? 1 : 0), depth);
                    break;
                }
            }
        }
    }
    // In Xiangqi a side without a legal move has lost, in check or not.
    if (legal == 0) return -kMate + ply;

    tt_.Store(b.Key(), bestMove, ToTT(best, ply), inCheck ? 0 : rawEval, depth,
              BoundOf(best, alphaOrig, beta));
    return best;
}

int Searcher::Quiesce(int alpha, int beta, int ply, bool withChecks) {
    pvLength_[ply] = ply;
    if (OutOfBudget()) return 0;
    SearchBoard& b = *board_;
    const bool inCheck = b.InCheck();
    if (ply >= kMaxPly - 1) return inCheck ? 0 : Evaluate(b);
    // Checks inside quiescence can repeat; a perpetual is ruled here too.
    if (inCheck)
        if (const auto ruled = RepetitionScore(b, ply)) return *ruled;
    alpha = std::max(alpha, -kMate + ply);
    beta = std::min(beta, kMate - ply - 1);
    if (alpha >= beta) return alpha;
    const TTEntry* entry = tt_.Probe(b.Key());
    if (entry) {
        const int ttScore = FromTT(entry->score, ply);
        if (BoundSettles(entry->bound, ttScore, alpha, beta)) return ttScore;
    }
    const int alphaOrig = alpha;
    int best = -kMate;
    int standPat = 0;
    Move bestMove = 0;
    // Only a position the table does not know yet is stored, so deeper results stay.
    auto done = [&] {
        if (!entry && !stopped_)
            tt_.Store(b.Key(), bestMove, ToTT(best, ply), inCheck ? 0 : standPat, 0,
                      BoundOf(best, alphaOrig, beta));
        return stopped_ ? 0 : best;
    };
    if (!inCheck) {
        standPat = entry ? entry->eval : Evaluate(b);
        best = standPat;
        if (standPat >= beta) return done();
        if (standPat > alpha) alpha = standPat;
    }
    // Scores mv, just made, and takes it back; true when the node is done (a cut-off or a
    // stop).
    auto searchMade = [&](Move mv) {
        const int v = -Quiesce(-beta, -alpha, ply + 1, false);
        b.Unmake();
        if (stopped_) return true;
        if (v > best) {
            best = v;
            bestMove = mv;
            if (v > alpha) {
                alpha = v;
                if (v >= beta) return true;
            }
        }
        return false;
    };
    // Outside check the picker leaves out captures that lose material by exchange.
    MovePicker picker(b.Board(), history_, entry ? entry->move : 0, kMaxPly, !inCheck);
    int legal = 0;
    while (Move mv = picker.Next()) {
        const int victim = b.Board().squares[Destination(mv)];
        // Delta pruning: even the captured piece cannot lift the score to alpha.
        if (!inCheck && standPat + kPieceValue[PieceTypeOf(victim)] + S.deltaMargin <= alpha)
            continue;
        tt_.Prefetch(b.KeyAfter(mv));
        if (!b.MakeLegal(mv)) continue;
        ++legal;
        if (searchMade(mv)) return done();
    }
    if (inCheck && legal == 0) {
        best = -kMate + ply;
        return done();
    }
    // Mating attacks go on with quiet checks; one ply of them lets the horizon see the next
    // threat. A check that just loses the piece is left out.
    if (withChecks && !inCheck) {
        Move checks[kMaxMoves];
        const int n = GenerateQuietChecks(b.Board(), checks);
        for (int i = 0; i < n; ++i) {
            const Move mv = checks[i];
            if (StaticExchange(b.Board(), mv) < 0 || !b.MakeLegal(mv)) continue;
            if (!b.InCheck()) {
                b.Unmake();
                continue;
            }
            if (searchMade(mv)) return done();
        }
    }
    return done();
}

}  // namespace vestra
