#include "engine/search.h"

#include <string>

#include "engine/session.h"

namespace engine {

void StartSearch(const std::vector<int>& moves, int32_t nodes, bool playerOffersDraw) {
    SendEngineLine(PositionLine(moves));
    SendEngineLine(SearchLine(nodes, playerOffersDraw));
}

std::optional<BestMove> AwaitBestMove(const std::function<void()>& onSlowMachine) {
    bool warned = false;
    for (;;) {
        std::optional<std::string> line = WaitEngineLine();
        if (!line) return std::nullopt;
        if (IsBestMoveLine(*line)) return ParseBestMove(*line);
        if (!warned && IsSlowInfoLine(*line)) {
            warned = true;
            if (onSlowMachine) onSlowMachine();
        }
    }
}

}  // namespace engine
