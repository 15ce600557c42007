#include "arena/engine_turn.h"

#include <QCoreApplication>
#include <optional>
#include <utility>

#include "app/common.h"
#include "app/settings.h"
#include "app/text.h"
#include "arena/controls.h"
#include "arena/game.h"
#include "arena/game_end.h"
#include "arena/retract.h"
#include "arena/roster.h"
#include "board/animation.h"
#include "board/board_view.h"
#include "engine/search.h"
#include "engine/session.h"

namespace arena {

namespace {

bool& Interrupted() {
    static bool interrupted = false;
    return interrupted;
}

// Takes the player's last move back: the player is to move again.
void TakeBackPlayersMove() {
    GameRecord& game = Game();
    PositionRecord& pos = game.CurrentPosition;
    if (pos.MoveCount <= 1) return;
    CchessUndoMove(pos);
    game.LastMove = 0;
    game.SelectedSquare = 0;
    board::DrawBoard();
    if (pos.MoveCount == 1) SetRetractEnabled(false);
}

QString Text(std::string_view simplified, std::string_view traditional) {
    return app::ToQString(app::PickText(simplified, traditional));
}

void WarnSlowMachine() {
    app::ShowWarning(Text("电脑反应速度过慢！", "電腦反應速度過慢！") + "\r\n\r\n" +
                     Text("这可能是由于其他程序占用过多资源引起的，请退出一些其他程序再试试看。",
                          "這可能是由於其他程序佔用過多資源引起的，請退出一些其他程序再試試看。"));
}

// The engine failed to answer with a move. The player's last move is taken back so that the
// player is to move again: the game can go on, be abandoned, or be suspended at exit and
// resumed with the right colours.
void GiveTurnBack(bool engineEnded) {
    const bool playerMovedLast = Game().CurrentPosition.MoveCount > 1;
    TakeBackPlayersMove();
    const QString reason = engineEnded
                               ? Text("引擎程序已意外退出。", "引擎程序已意外退出。")
                               : Text("引擎给出了无法执行的着法。", "引擎給出了無法執行的著法。");
    const QString advice = engineEnded
                               ? Text("请退出云枰竞技场并重新运行，比赛可在下次进入时继续。",
                                      "請退出雲枰競技場並重新運行，比賽可在下次進入時繼續。")
                               : Text("请重新走棋。", "請重新走棋。");
    app::ShowWarning(
        reason + "\r\n\r\n" +
        (playerMovedLast ? Text("您的上一着棋已退回。", "您的上一著棋已退回。") : QString()) +
        advice);
}

// Resignation, or acceptance of the draw the player offers: true when the answer ended the game.
bool AnswerEndsGame(const engine::BestMove& answer) {
    GameRecord& game = Game();
    if (answer.resigns) {
        game.GameResult = kPlayerWon;
        GameOver(
            std::string(app::PickText("电脑认输，祝贺你取得胜利！", "電腦認輸，祝賀你取得勝利！")),
            false);
        return true;
    }
    if (answer.draws && game.PlayerDrawOffer) {
        game.GameResult = kDrawn;
        GameOver(std::string(app::PickText("电脑接受提和，辛苦了！", "電腦接受提和，辛苦了！")),
                 false);
        return true;
    }
    return false;
}

// The slide after a short pause, then the move highlighted.
void ShowComputerMove(int move) {
    if (app::Settings().Animation) {
        board::PauseWithoutInput(400);
        board::AnimateMove(move);
    }
    board::DrawMoveSquares(move, true);
}

void TellDrawOffer() {
    app::ShowInformation(
        Text("电脑提和。", "電腦提和。") + "\r\n\r\n" +
        Text("如果接受提和，请按“接受提和”按钮。", "如果接受提和，請按“接受提和”按鈕。") + "\r\n" +
        Text("如果拒绝提和，则可以不予理睬，继续下一着棋。",
             "如果拒絕提和，則可以不予理睬，繼續下一著棋。"));
}

// The engine's move is checked like any other: a refused one is never played.
void PlayComputerMove(const engine::BestMove& answer) {
    GameRecord& game = Game();
    // The last move's squares go plain while they still show the position they belong to:
    // redrawn after a recapture, they would show the engine's piece on two squares until the
    // slide.
    if (game.LastMove != 0) board::DrawMoveSquares(game.LastMove, false);
    int32_t status = 0;
    if (answer.move == 0 || !CchessTryMove(game.CurrentPosition, status, answer.move)) {
        GiveTurnBack(false);
        return;
    }
    game.ComputerDrawOffer = answer.draws;
    ShowComputerMove(answer.move);
    game.LastMove = answer.move;
    CheckGameResult(status);
    if (game.GameResult != kInProgress) return;
    game.PlayerDrawOffer = false;
    UpdateDrawCaption();
    if (game.ComputerDrawOffer) TellDrawOffer();
}

}  // namespace

void EngineTurn() {
    GameRecord& game = Game();
    if (!engine::EngineAlive()) {
        GiveTurnBack(true);
        return;
    }
    engine::StartSearch(GameMoves(), OpponentNodes(game.CurrentOpponent), game.PlayerDrawOffer);
    game.EngineThinking = true;
    SetThinkingShown(true);

    const std::optional<engine::BestMove> answer = engine::AwaitBestMove(WarnSlowMachine);

    SetThinkingShown(false);
    QCoreApplication::processEvents();
    game.EngineThinking = false;
    FocusMainWindow();

    if (std::exchange(Interrupted(), false)) return;
    if (!answer) {
        GiveTurnBack(true);
        return;
    }
    if (AnswerEndsGame(*answer)) return;
    PlayComputerMove(*answer);
}

void InterruptEngineTurn() {
    if (!Game().EngineThinking) return;
    Interrupted() = true;
    engine::SendEngineLine("stop");
    TakeBackPlayersMove();
}

}  // namespace arena
