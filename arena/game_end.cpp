#include "arena/game_end.h"

#include "app/common.h"
#include "app/numbers.h"
#include "app/settings.h"
#include "app/text.h"
#include "arena/controls.h"
#include "arena/game.h"
#include "arena/retract.h"
#include "arena/roster.h"
#include "arena/rules.h"
#include "arena/share.h"
#include "board/board_view.h"
#include "board/sounds.h"
#include "usercenter/messages.h"
#include "usercenter/protocol.h"
#include "usercenter/request.h"
#include "usercenter/session.h"

namespace arena {

namespace {

const char* ResultSound(int gameResult) {
    return gameResult == kPlayerWon ? "WIN" : (gameResult == kDrawn ? "DRAW" : "LOSS");
}

QColor ResultColor(int gameResult) {
    if (gameResult == kPlayerWon) return QColor(0, 128, 0);
    if (gameResult == kDrawn) return QColor(0, 0, 255);
    return QColor(255, 0, 0);
}

// Reads the standing of a "gameover" reply; false when the reply has the wrong form.
bool TakeStanding(const std::string& reply) {
    const std::vector<std::string> fields = usercenter::SplitFields(reply);
    if (fields.size() != 4) return false;
    GameRecord& game = Game();
    const int16_t beaten = app::ParseInt16(fields[0], -32767, 32767);
    game.NetWins = app::ParseInt16(fields[1], -32767, 32767);
    game.PlayerRating = app::ParseInt16(fields[2], -32767, 32767);
    const int16_t rank = app::ParseInt16(fields[3], -32767, 32767);
    SetGameCaption();
    ShowStanding(rank);
    if (game.OpponentsBeaten < beaten) {
        game.OpponentsBeaten = beaten;
        // A count outside the ladder names no opponent: the bonus is still the user center's.
        if (beaten >= 1 && beaten <= kOpponentCount) {
            app::ShowInformation(
                app::ToQString(app::PickText("您首次挑战", "您首次挑戰")) +
                app::ToQString(OpponentName(beaten - 1)) +
                app::ToQString(app::PickText("成功，获得30分的奖励。", "成功，獲得30分的獎勵。")));
        }
    }
    return true;
}

void ReportResult() {
    const GameRecord& game = Game();
    const std::string command =
        GameOverCommand(game.CurrentOpponent, game.GameResult, game.ComputerPlaysRed);
    if (!usercenter::SendReport(command,
                                {"比赛结果提交失败，是否尝试再次提交？如不提交则会被扣分。",
                                 "比賽結果提交失敗，是否嘗試再次提交？如不提交則會被扣分。"})) {
        return;
    }
    if (!TakeStanding(usercenter::Session().LoginReply)) usercenter::ShowLoginFailure();
}

void AskToShare() {
    app::SettingsState& settings = app::Settings();
    if (settings.WeiboPrompt < Game().GameResult) return;
    bool dontAsk = false;
    const QMessageBox::StandardButton answer = app::MsgBoxCheck(
        dontAsk, app::ToQString("不再提示是否分享到微博"),
        app::ToQString(app::PickText("是否把这局棋分享到微博？", "是否把這局棋分享到微博？")),
        QMessageBox::Yes | QMessageBox::No, QString(), 0, {}, QMessageBox::Question);
    if (answer == QMessageBox::Yes) ShareGameToWeibo();
    if (dontAsk) settings.WeiboPrompt = 0;
}

}  // namespace

void CheckGameResult(int32_t status) {
    GameRecord& game = Game();
    const int side = game.CurrentPosition.SideToMove;
    const int verdict = Verdict(status, side);
    if (verdict == 0) {
        SetRetractEnabled(true);
        board::PlaySoundEffect(
            MoveSoundName(status, ComputerJustMoved(game.ComputerPlaysRed, side)));
        return;
    }
    game.GameResult = static_cast<int16_t>(PlayerResult(verdict, game.ComputerPlaysRed));
    const bool repetition = (status & StatusMate) == 0 && (status & StatusRepetition) != 0;
    const ResultMessage message = ResultMessageFor(game.GameResult, repetition);
    GameOver(std::string(app::PickText(message.text)), message.markMatedKing);
}

void GameOver(const std::string& message, bool markMatedKing) {
    GameRecord& game = Game();
    if (!message.empty()) board::PlaySoundEffect(ResultSound(game.GameResult));
    if (markMatedKing) {
        const PositionRecord& pos = game.CurrentPosition;
        const int king = pos.PieceSquares[position::SideBase(pos.SideToMove)];
        if (king != 0) board::DrawSquare(king, false, true);
    }
    SetResultMessage(app::ToQString(message), ResultColor(game.GameResult));
    // Offers end with the game: the greyed draw command reads plainly again.
    game.PlayerDrawOffer = false;
    game.ComputerDrawOffer = false;
    UpdateDrawCaption();
    ReportResult();
    SetAfterGameCommands();
    AskToShare();
}

}  // namespace arena
