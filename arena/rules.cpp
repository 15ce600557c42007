#include "arena/rules.h"

#include "engine/clock.h"
#include "position/cchess.h"
#include "position/vocabulary.h"

namespace arena {

bool ComputerPlaysRedFor(int opponent, int netWins, double random01) {
    if (opponent == netWins / 2) return netWins % 2 != 0;
    return random01 < 0.5;
}

int Verdict(int32_t status, int sideToMove) {
    if (status & StatusMate) return sideToMove == 0 ? 3 : 1;
    if (!(status & StatusRepetition)) return (status & StatusDraw) ? 2 : 0;
    int v = 2;
    if (status & StatusRepWin) v = 3 - 2 * sideToMove;
    if (status & StatusRepLoss) v = v - 1 + 2 * sideToMove;
    return v;
}

int PlayerResult(int verdict, bool computerPlaysRed) {
    return computerPlaysRed ? 4 - verdict : verdict;
}

ResultMessage ResultMessageFor(int gameResult, bool repetition) {
    switch (gameResult) {
        case 1:
            if (repetition)
                return {{"电脑长打作负，祝贺你取得胜利！", "電腦長打作負，祝賀你取得勝利！"},
                        false};
            return {{"祝贺你取得胜利！", "祝賀你取得勝利！"}, true};
        case 2:
            if (repetition) return {{"双方不变作和，辛苦了！", "雙方不變作和，辛苦了！"}, false};
            return {{"自然作和，辛苦了！", "自然作和，辛苦了！"}, false};
        default:
            if (repetition) return {{"长打作负，请不要气馁！", "長打作負，請不要氣餒！"}, false};
            return {{"请再接再厉！", "請再接再厲！"}, true};
    }
}

bool ComputerJustMoved(bool computerPlaysRed, int sideToMove) {
    return computerPlaysRed != (sideToMove == 0);
}

std::string MoveSoundName(int32_t status, bool computerMoved) {
    std::string name = (status & StatusCheck)     ? "CHECK"
                       : (status & StatusCapture) ? "CAPTURE"
                                                  : "MOVE";
    if (computerMoved) name += '2';
    return name;
}

std::string DrawCaption(bool computerOffers, bool playerOffers) {
    if (computerOffers) return "接受提和";
    if (playerOffers) return "取消提和";
    return "提和";
}

bool RetractAllowed(double now, double lastRetractTime) {
    return engine::SecondsBetween(lastRetractTime, now) >= 10.0;
}

std::string NewGameCommand(int opponent) { return "newgame&opponent=" + std::to_string(opponent); }

std::string MoveListText(const std::vector<int>& moves) {
    std::string text;
    for (int mv : moves) {
        text += position::MoveToCoord(mv);
        text += ' ';
    }
    return text;
}

std::string SuspendCommand(int opponent, const std::vector<int>& moves) {
    return "suspend&opponent=" + std::to_string(opponent) + "&movelist=" + MoveListText(moves);
}

std::string GameOverCommand(int opponent, int gameResult, bool computerPlaysRed) {
    return "gameover&opponent=" + std::to_string(opponent) +
           "&result=" + std::to_string(2 - gameResult) +
           "&black=" + (computerPlaysRed ? "true" : "false");
}

std::vector<int> ParseMoveList(std::string_view text) {
    std::vector<int> moves;
    const size_t count = (text.size() + 1) / 6;
    for (size_t k = 0; k < count; ++k)
        moves.push_back(position::CoordToMove(text.substr(6 * k, 5)));
    return moves;
}

}  // namespace arena
