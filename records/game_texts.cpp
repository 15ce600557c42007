#include "records/game_texts.h"

#include "app/encoding.h"
#include "app/settings.h"
#include "arena/game.h"
#include "arena/roster.h"
#include "position/ecco.h"
#include "records/opening_text.h"
#include "records/result.h"
#include "usercenter/session.h"

namespace records {

std::vector<ReplayedPly> GamePlies() {
    const std::vector<std::uint16_t> moves = RecordMoves(arena::Game().CurrentPosition);
    return ReplayGame(moves, app::Settings().Language, app::AnsiCodePage());
}

int32_t GameEccoIndex() { return EccoIndex(ClassifierText(GamePlies()).c_str()); }

std::string EccoCode(int32_t classification) {
    std::string code;
    for (int i = 0; i < 3; ++i) {
        const char c = static_cast<char>((classification >> (8 * i)) & 0xFF);
        if (c == '\0') break;
        code += c;
    }
    return code;
}

std::string OpeningText(int32_t classification) {
    return OpeningTextFor(
        EccoCode(classification), app::AnsiPtrToString(EccoOpening(classification)),
        app::AnsiPtrToString(EccoVariation(classification)), app::Settings().Language);
}

int GameRedResult() {
    const arena::GameRecord& game = arena::Game();
    return RedResultFor(game.GameResult, game.ComputerPlaysRed);
}

SideNames GameSides() {
    const arena::GameRecord& game = arena::Game();
    const std::string& player = usercenter::Session().LoginUserName;
    const std::string& computer = arena::OpponentName(game.CurrentOpponent);
    const int computerRating = arena::OpponentRating(game.CurrentOpponent);
    if (game.ComputerPlaysRed) return {computer, player, computerRating, game.PlayerRating};
    return {player, computer, game.PlayerRating, computerRating};
}

}  // namespace records
