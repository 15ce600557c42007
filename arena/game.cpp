#include "arena/game.h"

#include <algorithm>
#include <random>
#include <vector>

#include "app/common.h"
#include "app/numbers.h"
#include "app/settings.h"
#include "app/text.h"
#include "arena/controls.h"
#include "arena/engine_turn.h"
#include "arena/frm_opponent.h"
#include "arena/game_end.h"
#include "arena/retract.h"
#include "arena/roster.h"
#include "arena/rules.h"
#include "board/animation.h"
#include "board/board_view.h"
#include "board/main_window.h"
#include "board/sounds.h"
#include "engine/session.h"
#include "engine/ucci.h"
#include "position/vocabulary.h"
#include "usercenter/load_reply.h"
#include "usercenter/request.h"
#include "usercenter/session.h"

namespace arena {

namespace {

double Random01() {
    static std::mt19937 generator{std::random_device{}()};
    return std::uniform_real_distribution<double>(0.0, 1.0)(generator);
}

void LoadStartPosition() { CchessFen2Board(Game().CurrentPosition, position::kStartFen); }

bool OwnPiece(const PositionRecord& pos, int sq) {
    return (pos.Squares[sq & 255] & position::SideBase(pos.SideToMove)) != 0;
}

// Asks to abandon a running game before leaving it; false when the player keeps it.
bool SettleRunningGame(const app::TextPair& why) {
    if (Game().GameResult != kInProgress) return true;
    const QString text = app::ToQString(app::PickText(why)) + "\r\n\r\n" +
                         app::ToQString(app::PickText("是否放弃这盘棋？", "是否放棄這盤棋？"));
    if (!app::AskWarning(text)) return false;
    Game().GameResult = kPlayerLost;
    GameOver("", false);
    return true;
}

// A new game against the highest opponent the player may challenge.
void PlayFrontierOpponent() {
    Game().CurrentOpponent = MaxUnlockedOpponent();
    NewGame();
}

}  // namespace

GameRecord& Game() {
    static GameRecord record;
    return record;
}

void ResetGame() { Game() = GameRecord{}; }

std::vector<int> GameMoves() {
    const PositionRecord& pos = Game().CurrentPosition;
    std::vector<int> moves;
    for (int i = 1; i < pos.MoveCount && i < kMoveListSize; ++i) {
        moves.push_back(static_cast<int>(pos.MoveList[i].Move & 0xFFFF));
    }
    return moves;
}

void NewGame() {
    GameRecord& game = Game();
    if (usercenter::SendUserCenterRequest(NewGameCommand(game.CurrentOpponent)) !=
        usercenter::StatusDone) {
        return;
    }
    game.NetWins = app::ParseInt16(usercenter::Session().LoginReply, -32767, 32767);
    const int16_t limit = MaxUnlockedOpponent();
    if (game.CurrentOpponent > limit) game.CurrentOpponent = limit;
    game.ComputerPlaysRed = ComputerPlaysRedFor(game.CurrentOpponent, game.NetWins, Random01());
    LoadStartPosition();
    SetRetractEnabled(false);
    BeginGame();
    if (game.ComputerPlaysRed) EngineTurn();
}

void BeginGame() {
    GameRecord& game = Game();
    board::PlaySoundEffect("NEWGAME");
    game.PlayerDrawOffer = false;
    game.ComputerDrawOffer = false;
    UpdateDrawCaption();
    game.LastRetractTime = 0;
    game.GameResult = kInProgress;
    SetPlayingCommands();
    SetGameCaption();
    SetResultMessage("", Qt::black);
    ShowOpponent();
    board::DrawBoard();
    engine::SendEngineLine(engine::RandomnessLine(OpponentRandomness(game.CurrentOpponent)));
    game.SelectedSquare = 0;
    game.LastMove = 0;
}

void ResumeGame(int opponent, const std::string& moveList) {
    GameRecord& game = Game();
    game.CurrentOpponent = static_cast<int16_t>(std::clamp(opponent, 0, kOpponentCount - 1));
    LoadStartPosition();
    for (int mv : ParseMoveList(moveList)) {
        int32_t status = 0;
        CchessTryMove(game.CurrentPosition, status, mv);  // unreadable or refused: skipped
    }
    game.ComputerPlaysRed = game.CurrentPosition.SideToMove == 1;
    SetRetractEnabled(game.CurrentPosition.MoveCount > 1);
    BeginGame();
}

void SuspendGame() {
    usercenter::SendReport(SuspendCommand(Game().CurrentOpponent, GameMoves()),
                           {"比赛结果提交失败，是否尝试再次提交？如不提交则会被扣分。",
                            "比賽過程提交失敗，是否嘗試再次提交？如不提交則會被扣分。"});
}

bool SettleGameAtExit() {
    GameRecord& game = Game();
    if (game.GameResult != kInProgress) return true;
    const QString question = app::ToQString(app::PickText(
        "比赛过程将提交到云枰用户中心，再次进入竞技场可继续比赛。\r\n\r\n是否中断比赛？",
        "比賽過程將提交到雲坪用戶中心，再次進入競技場可繼續比賽。\r\n\r\n是否中斷比賽？"));
    if (!app::AskQuestion(question)) return false;
    InterruptEngineTurn();
    SuspendGame();
    return true;
}

void ClickSquare(int sq) {
    GameRecord& game = Game();
    if (game.EngineThinking || game.GameResult != kInProgress) return;
    // Only on the player's turn: after an engine failure the pieces to move are not the player's.
    if ((game.CurrentPosition.SideToMove == 1) != game.ComputerPlaysRed) return;
    sq &= 255;
    if (OwnPiece(game.CurrentPosition, sq)) {
        if (game.SelectedSquare != 0) board::DrawSquare(game.SelectedSquare, false, false);
        game.SelectedSquare = static_cast<int16_t>(sq);
        board::DrawSquare(sq, true, false);
        if (game.LastMove != 0) board::DrawMoveSquares(game.LastMove, false);
        board::PlaySoundEffect("CLICK");
        return;
    }
    if (game.SelectedSquare == 0) return;
    const int mv = position::MakeMove(game.SelectedSquare, sq);
    int32_t status = 0;
    if (!CchessTryMove(game.CurrentPosition, status, mv)) {
        if (status & StatusRefused) board::PlaySoundEffect("ILLEGAL");
        return;
    }
    if (app::Settings().Animation) board::AnimateMove(mv);
    board::DrawMoveSquares(mv, true);
    game.LastMove = mv;
    game.SelectedSquare = 0;
    CheckGameResult(status);
    if (game.GameResult == kInProgress) EngineTurn();
}

bool ChooseOpponent() {
    const int16_t remembered = Game().CurrentOpponent;
    ShowOpponentDialog(board::MainForm());
    if (Game().CurrentOpponent >= 0) return true;
    Game().CurrentOpponent = remembered;
    return false;
}

void NextGame() {
    if (Game().EngineThinking) return;
    if (!SettleRunningGame(
            {"必须先放弃这盘棋才能进行下一场比赛。", "必須先放棄這盤棋才能進行下一場比賽。"})) {
        return;
    }
    PlayFrontierOpponent();
}

void SelectOpponent() {
    if (Game().EngineThinking) return;
    if (!SettleRunningGame(
            {"必须先放弃这盘棋才能选择其他对手。", "必須先放棄這盤棋才能選擇其他對手。"})) {
        return;
    }
    if (ChooseOpponent()) NewGame();
}

void ShowSavedPosition(const std::string& fen) {
    Game().GameResult = kDrawn;
    CchessFen2Board(Game().CurrentPosition, fen.c_str());
    board::DrawBoard();
}

void EnterArena(const usercenter::LoadReply& reply) {
    GameRecord& game = Game();
    game.OpponentsBeaten = reply.opponentsBeaten;
    game.NetWins = reply.netWins;
    game.PlayerRating = reply.rating;
    game.IsVip = reply.vip;
    ShowStanding(reply.rank);
    if (reply.unfinishedOpponent >= 0) {
        ResumeGame(reply.unfinishedOpponent, reply.unfinishedMoves);
    } else if (app::Settings().AutoSelectOpponent) {
        PlayFrontierOpponent();
    } else if (ChooseOpponent()) {
        NewGame();
    }
}

}  // namespace arena
