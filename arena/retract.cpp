#include "arena/retract.h"

#include "app/common.h"
#include "app/numbers.h"
#include "app/text.h"
#include "arena/controls.h"
#include "arena/engine_turn.h"
#include "arena/game.h"
#include "arena/game_end.h"
#include "arena/rules.h"
#include "board/board_view.h"
#include "engine/clock.h"
#include "usercenter/messages.h"
#include "usercenter/protocol.h"
#include "usercenter/request.h"
#include "usercenter/session.h"

namespace arena {

namespace {

QString Text(std::string_view simplified, std::string_view traditional) {
    return app::ToQString(app::PickText(simplified, traditional));
}

// Shows what a paid retraction cost, or how many free ones are left; false when the reply has
// the wrong form.
bool ShowRetractReply(const std::string& reply) {
    const std::vector<std::string> fields = usercenter::SplitFields(reply);
    if (fields.size() != 2) return false;
    const int16_t cost = app::ParseInt16(fields[0], -32767, 32767);
    const int16_t freeLeft = app::ParseInt16(fields[1], -32767, 32767);
    if (cost >= 1) {
        app::ShowInformation(Text("本次悔棋花费 ", "本次悔棋花費 ") +
                             app::ToQString(usercenter::FormatYuan(cost)) + " 元。");
    } else if (freeLeft <= 49) {
        app::ShowInformation(Text("您还有 ", "您還有 ") + QString::number(freeLeft) +
                             " 次悔棋可用。");
    }
    return true;
}

}  // namespace

void RequestRetract() {
    GameRecord& game = Game();
    // After the game nothing can be taken back, so nothing may be charged either.
    if (game.EngineThinking || game.GameResult != kInProgress) return;
    if (!RetractAllowed(engine::SecondsSinceMidnight(), game.LastRetractTime)) {
        app::ShowWarning(Text("您悔棋太频繁了，请三思而后行。", "您悔棋太頻繁了，請三思而後行。"));
        return;
    }
    if (game.CurrentOpponent < 6 || game.IsVip) {
        UndoLastTurn();
        return;
    }
    if (usercenter::SendUserCenterRequest("retract") != usercenter::StatusDone) return;
    if (!ShowRetractReply(usercenter::Session().LoginReply)) {
        usercenter::ShowLoginFailure();
        return;
    }
    UndoLastTurn();
}

void UndoLastTurn() {
    GameRecord& game = Game();
    if (game.GameResult != kInProgress) return;
    game.LastRetractTime = engine::SecondsSinceMidnight();
    PositionRecord& pos = game.CurrentPosition;
    if (pos.MoveCount >= 2) CchessUndoMove(pos);
    if (pos.MoveCount >= 2) CchessUndoMove(pos);
    board::DrawBoard();
    game.SelectedSquare = 0;
    game.LastMove = 0;
    game.PlayerDrawOffer = false;
    game.ComputerDrawOffer = false;
    UpdateDrawCaption();
    if (pos.MoveCount == 1) {
        if (game.ComputerPlaysRed) {
            EngineTurn();
        } else {
            SetRetractEnabled(false);
        }
    }
}

void ToggleDrawOffer() {
    GameRecord& game = Game();
    if (game.EngineThinking || game.GameResult != kInProgress) return;
    if (game.ComputerDrawOffer) {
        game.GameResult = kDrawn;
        GameOver("接受提和，辛苦了！", false);
        return;
    }
    if (game.PlayerDrawOffer) {
        app::ShowInformation(app::ToQString("取消提和。"));
        game.PlayerDrawOffer = false;
    } else {
        app::ShowInformation(Text("请走一着棋，然后等待电脑接受或拒绝提和。",
                                  "請走一著棋，然後等待電腦接受或拒絕提和。") +
                             "\r\n\r\n" +
                             Text("如果电脑拒绝提和，则不会理睬，而是继续走棋。",
                                  "如果電腦拒絕提和，則不會理睬，而是繼續走棋。"));
        game.PlayerDrawOffer = true;
    }
    UpdateDrawCaption();
}

void UpdateDrawCaption() {
    const GameRecord& game = Game();
    SetDrawCaptions(app::ToQString(DrawCaption(game.ComputerDrawOffer, game.PlayerDrawOffer)));
}

void ResignGame() {
    GameRecord& game = Game();
    if (game.EngineThinking || game.GameResult != kInProgress) return;
    if (!app::AskWarning(Text("是否放弃这盘棋？", "是否放棄這盤棋？"))) return;
    game.GameResult = kPlayerLost;
    GameOver(std::string(app::PickText("请再接再厉！", "請再接再厲！")), false);
}

}  // namespace arena
