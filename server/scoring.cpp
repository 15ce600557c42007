#include "scoring.h"

#include <algorithm>
#include <cmath>

namespace server {

int MaxUnlockedOpponent(int netWins) {
    if (netWins >= 2 * kOpponentCount || netWins < 0) return kOpponentCount - 1;
    return netWins / 2;
}

int NetWinsAfter(int netWins, GameOutcome outcome) {
    return std::clamp(netWins + static_cast<int>(outcome), 0, kMaxNetWins);
}

int RatingAfter(int rating, int opponentIndex, GameOutcome outcome) {
    double expected =
        1.0 / (1.0 + std::pow(10.0, (OpponentRating(opponentIndex) - rating) / 400.0));
    double score = outcome == GameOutcome::kWin ? 1.0 : outcome == GameOutcome::kDraw ? 0.5 : 0.0;
    long updated = std::lround(rating + kEloFactor * (score - expected));
    return static_cast<int>(std::clamp(updated, 0L, 32767L));
}

}  // namespace server
