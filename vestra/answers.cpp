#include "vestra/answers.h"

#include <cstdlib>

#include "vestra/search.h"

namespace vestra {
namespace {

// True when the last count own scores up to ply all exist and satisfy test.
template <typename Test>
bool Streak(const ScoreRecord& scores, int ply, int count, Test test) {
    for (int i = 0; i < count; ++i) {
        auto it = scores.find(ply - 2 * i);
        if (it == scores.end() || !test(it->second)) return false;
    }
    return true;
}

bool AcceptsDraw(int score, int ply) {
    if (ply < kNoDrawBeforePly) return false;
    if (score <= kWorseDrawScore) return true;
    return ply >= kLevelDrawAfterPly && std::abs(score) <= kLevelDrawScore;
}

}  // namespace

Offer DecideOffer(const ScoreRecord& scores, int ply, bool drawOffered) {
    const int score = scores.at(ply);
    if (drawOffered && AcceptsDraw(score, ply)) return Offer::kDraw;
    if (score <= -kMateBound) return Offer::kResign;
    if (Streak(scores, ply, kResignMoves, [](int s) { return s <= kResignScore; }))
        return Offer::kResign;
    if (ply >= kDrawOfferAfterPly &&
        Streak(scores, ply, kDeadLevelMoves, [](int s) { return std::abs(s) <= kDeadLevelScore; }))
        return Offer::kDraw;
    return Offer::kNone;
}

void ForgetAfter(ScoreRecord& scores, int keptPlies) {
    scores.erase(scores.upper_bound(keptPlies), scores.end());
}

}  // namespace vestra
