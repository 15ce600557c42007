#include "records/result.h"

namespace records {

int RedResultFor(int gameResult, bool computerPlaysRed) {
    if (gameResult < kRedWon || gameResult > kRedLost) return kRedRunning;
    return computerPlaysRed ? 4 - gameResult : gameResult;
}

std::string ResultToken(int redResult) {
    switch (redResult) {
        case kRedWon:
            return "1-0";
        case kRedDrew:
            return "1/2-1/2";
        case kRedLost:
            return "0-1";
        default:
            return "*";
    }
}

}  // namespace records
