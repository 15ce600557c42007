// The game's life on a real main window: presses, resumption, adjudication and its report,
// retraction, resignation, abandoning and suspending.
#include <QAction>
#include <QLabel>
#include <QToolButton>

#include "arena/game_end.h"
#include "arena/retract.h"
#include "board/picture_holders.h"
#include "engine/clock.h"
#include "game_fixture.h"

namespace {

using GameTest = GameFixture;

int Square(const char* iccs) {
    return position::MoveSrc(position::IccsToMove(std::string(iccs) + "a0"));
}

bool CellShows(board::MainWindow& w, int cell, int picture) {
    return w.imgSquares[cell]->pixmap().cacheKey() == board::Holders(0).pieces[picture].cacheKey();
}

TEST_F(GameTest, PressesSelectMoveAndRefuse) {
    StartEngine("@go\nbestmove h9g7\n");
    NewGameAt(0);
    arena::ClickSquare(Square("e5"));  // empty, nothing selected
    EXPECT_EQ(arena::Game().SelectedSquare, 0);
    arena::ClickSquare(Square("a0"));
    arena::ClickSquare(Square("i0"));  // another own piece takes the selection
    EXPECT_EQ(arena::Game().SelectedSquare, Square("i0"));
    EXPECT_TRUE(CellShows(Window(), 89, 5 + 15));  // the Red rook, highlighted
    EXPECT_TRUE(CellShows(Window(), 81, 5));       // a0 plain again
    arena::ClickSquare(Square("i5"));              // the rook cannot jump its own pawn
    EXPECT_EQ(arena::Game().SelectedSquare, Square("i0"));
    EXPECT_EQ(MoveCount(), 1);
    EXPECT_EQ(sounds, (std::vector<std::string>{"NEWGAME", "CLICK", "CLICK", "ILLEGAL"}));
    arena::ClickSquare(Square("i1"));
    EXPECT_EQ(MoveCount(), 3);
    EXPECT_EQ(arena::Game().SelectedSquare, 0);
}

TEST_F(GameTest, NewGameFailureChangesNothingAndTheOpponentIsLoweredAfterTheRequest) {
    StartEngine("");
    replies.push_back({usercenter::StatusFailed, ""});
    arena::Game().CurrentOpponent = 5;
    arena::NewGame();
    EXPECT_EQ(arena::Game().GameResult, arena::kDrawn);
    EXPECT_TRUE(sounds.empty());
    netWins = 2;  // opens opponents 0 and 1
    arena::NewGame();
    EXPECT_EQ(commands.back(), "newgame&opponent=5");
    EXPECT_EQ(arena::Game().CurrentOpponent, 1);
    EXPECT_EQ(arena::Game().NetWins, 2);
    EXPECT_EQ(arena::Game().GameResult, arena::kInProgress);
    EXPECT_EQ(Window().lblComputer->text().toStdString(), arena::OpponentName(1) + "(1300)");
}

TEST_F(GameTest, PlayerMatesFromAResumedGame) {
    StartEngine("");
    arena::ResumeGame(0, "B2-B4 A9-A8 B4-C4 A8-E8 ");
    EXPECT_FALSE(arena::Game().ComputerPlaysRed);
    EXPECT_TRUE(Window().mnGameRetract->isEnabled());
    EXPECT_TRUE(commands.empty());
    EXPECT_EQ(EngineLogOf(2), (std::vector<std::string>{"ucci", "setoption randomness huge"}));
    Play("c4c9");
    EXPECT_EQ(arena::Game().GameResult, arena::kPlayerWon);
    EXPECT_EQ(Window().lblMessage->text().toStdString(), "祝贺你取得胜利！");
    EXPECT_EQ(Window().lblMessage->palette().color(QPalette::WindowText), QColor(0, 128, 0));
    EXPECT_TRUE(CellShows(Window(), 4, 31));  // the mated Black general
    EXPECT_EQ(commands, std::vector<std::string>{"gameover&opponent=0&result=1&black=false"});
    EXPECT_EQ(sounds.back(), "WIN");
    EXPECT_FALSE(Sounded("CAPTURE"));
    EXPECT_EQ(EngineLog().size(), 2u);  // no search after the last move
    EXPECT_FALSE(Window().mnGameRetract->isEnabled());
    EXPECT_TRUE(Window().mnGameWeibo->isEnabled());
    arena::ClickSquare(Square("a0"));  // the board is dead now
    EXPECT_EQ(arena::Game().SelectedSquare, 0);
}

TEST_F(GameTest, EngineMatesThePlayerOnRed) {
    StartEngine("@go\nbestmove c5c0\n");
    arena::ResumeGame(0, "A0-A1 B7-B5 A1-A2 B5-C5 ");
    Play("f0e1");
    EXPECT_EQ(arena::Game().GameResult, arena::kPlayerLost);
    EXPECT_EQ(Window().lblMessage->text().toStdString(), "请再接再厉！");
    EXPECT_EQ(Window().lblMessage->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_TRUE(CellShows(Window(), 85, 30));  // the Red general at e0
    EXPECT_EQ(commands.back(), "gameover&opponent=0&result=-1&black=false");
    EXPECT_EQ(sounds.back(), "LOSS");
}

TEST_F(GameTest, PlayerOnBlackMatesRed) {
    StartEngine("");
    arena::ResumeGame(0, "A0-A1 B7-B5 A1-A2 B5-C5 F0-E1 ");
    ASSERT_TRUE(arena::Game().ComputerPlaysRed);
    Play("c5c0");
    EXPECT_EQ(arena::Game().GameResult, arena::kPlayerWon);
    EXPECT_EQ(commands.back(), "gameover&opponent=0&result=1&black=true");
    EXPECT_TRUE(CellShows(Window(), 4, 30));  // turned board: the Red general at the top
}

TEST_F(GameTest, ResumedListSkipsUnreadableAndRefusedMoves) {
    StartEngine("");
    arena::ResumeGame(3, "H2-E2 ZZZZZ H2-E2 H9-G7 ");
    EXPECT_EQ(MoveCount(), 3);
    EXPECT_FALSE(arena::Game().ComputerPlaysRed);
    EXPECT_EQ(EngineLogOf(2).back(), "setoption randomness large");
    arena::ResumeGame(0, "");
    EXPECT_EQ(MoveCount(), 1);
    EXPECT_FALSE(Window().mnGameRetract->isEnabled());
}

TEST_F(GameTest, ReportRetriesAndRefreshesTheStanding) {
    StartEngine("");
    NewGameAt(4);
    arena::Game().OpponentsBeaten = 2;
    replies = {{usercenter::StatusFailed, ""}, {usercenter::StatusDone, "3|6|1400|12"}};
    answers = {QMessageBox::Yes /* resign */, QMessageBox::Yes /* retry */};
    arena::ResignGame();
    EXPECT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[1], commands[2]);
    EXPECT_EQ(commands[2], "gameover&opponent=2&result=-1&black=false");
    EXPECT_TRUE(SawMessage("比赛结果提交失败"));
    EXPECT_TRUE(SawMessage("您首次挑战" + arena::OpponentName(2) + "成功，获得30分的奖励。"));
    EXPECT_EQ(arena::Game().NetWins, 6);
    EXPECT_EQ(arena::Game().OpponentsBeaten, 3);
    EXPECT_EQ(Window().lblPlayer->text().toStdString(), "tester(1400)");
    EXPECT_EQ(Window().lblRank->text().toStdString(), "排名第12名");
    EXPECT_NE(Window().windowTitle().indexOf(QString::fromUtf8(" 先负 ")), -1);
}

TEST_F(GameTest, ReportGivenUpOrMalformedLeavesTheStandingAndSwitchesCommands) {
    StartEngine("");
    NewGameAt(0);
    replies = {{usercenter::StatusFailed, ""}};
    answers = {QMessageBox::Yes, QMessageBox::No};
    arena::ResignGame();
    EXPECT_EQ(arena::Game().NetWins, 0);
    EXPECT_TRUE(Window().btnResign->isHidden());
    EXPECT_TRUE(Window().mnGameSave->isEnabled());

    NewGameAt(0);
    messages.clear();
    replies = {{usercenter::StatusDone, "1|2|3"}};
    arena::ResignGame();
    EXPECT_TRUE(SawMessage("无法登录到云枰用户中心"));
    EXPECT_FALSE(SawMessage("您首次挑战"));
}

TEST_F(GameTest, SharingQuestionFollowsThePromptSetting) {
    StartEngine("");
    app::Settings().WeiboPrompt = 1;
    NewGameAt(0);
    arena::ResignGame();
    EXPECT_FALSE(SawMessage("是否把这局棋分享到微博？"));
    app::Settings().WeiboPrompt = 3;
    tickCheckBox = true;
    answers = {QMessageBox::Yes, QMessageBox::No};
    NewGameAt(0);
    kinds.clear();
    arena::ResignGame();
    EXPECT_TRUE(SawMessage("是否把这局棋分享到微博？"));
    EXPECT_EQ(app::Settings().WeiboPrompt, 0);
    // Giving the game up is asked in a warning box; sharing is a question.
    EXPECT_EQ(kinds.front(), QMessageBox::Warning);
    EXPECT_EQ(kinds.back(), QMessageBox::Question);
}

TEST_F(GameTest, AbandoningForTheNextGameReportsALossWithoutMessage) {
    StartEngine("");
    NewGameAt(2);
    answers = {QMessageBox::No};
    Window().mnArenaNext->trigger();
    EXPECT_EQ(commands.size(), 1u);
    EXPECT_EQ(arena::Game().GameResult, arena::kInProgress);
    sounds.clear();
    answers = {QMessageBox::Yes};
    replies = {{usercenter::StatusDone, "0|2|1300|0"}};
    Window().mnArenaNext->trigger();
    EXPECT_TRUE(SawMessage("必须先放弃这盘棋才能进行下一场比赛。\r\n\r\n是否放弃这盘棋？"));
    EXPECT_EQ(kinds.back(), QMessageBox::Warning);
    EXPECT_EQ(commands[1], "gameover&opponent=1&result=-1&black=false");
    EXPECT_EQ(commands[2], "newgame&opponent=1");
    EXPECT_FALSE(Sounded("LOSS"));
    EXPECT_EQ(sounds.back(), "NEWGAME");
}

TEST_F(GameTest, SuspendRetriesUntilSentOrRefused) {
    StartEngine("@go\nbestmove h9g7\n");
    NewGameAt(0);
    Play("h2e2");
    replies = {{usercenter::StatusFailed, ""}, {usercenter::StatusDone, ""}};
    arena::SuspendGame();
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[2], "suspend&opponent=0&movelist=H2-E2 H9-G7 ");
    EXPECT_TRUE(SawMessage("比赛结果提交失败，是否尝试再次提交？"));
    replies = {{usercenter::StatusFailed, ""}};
    answers = {QMessageBox::No};
    arena::SuspendGame();
    EXPECT_EQ(commands.size(), 4u);
}

TEST_F(GameTest, ReportsGivenUpAreKeptAndSentAtTheNextStartOfTheSameUser) {
    StartEngine("@go\nbestmove h9g7\n");
    NewGameAt(0);
    Play("h2e2");
    replies = {{usercenter::StatusFailed, ""}};
    answers = {QMessageBox::No};
    arena::SuspendGame();  // the service is down at exit
    const std::string suspend = "suspend&opponent=0&movelist=H2-E2 H9-G7 ";
    EXPECT_EQ(app::Settings().PendingReport, suspend);
    EXPECT_EQ(app::Settings().PendingUser, "tester");
    EXPECT_TRUE(SawMessage("将在下次进入竞技场时自动补交"));
    replies = {{usercenter::StatusFailed, ""}};
    answers = {QMessageBox::Yes, QMessageBox::No};  // resign, then no retry
    arena::ResignGame();
    const std::string gameover = "gameover&opponent=0&result=-1&black=false";
    EXPECT_EQ(app::Settings().PendingReport, suspend + "\n" + gameover);

    // The next start of another user sends nothing of them.
    usercenter::Session().LoginUserName = "someone";
    commands.clear();
    EXPECT_FALSE(usercenter::SendKeptReport());
    EXPECT_TRUE(commands.empty());
    // The same user: in order, once, and told; a failure keeps the rest for later.
    usercenter::Session().LoginUserName = "tester";
    messages.clear();
    replies = {{usercenter::StatusDone, ""}, {usercenter::StatusFailed, ""}};
    EXPECT_TRUE(usercenter::SendKeptReport());
    EXPECT_EQ(app::Settings().PendingReport, gameover);
    EXPECT_TRUE(usercenter::SendKeptReport());
    EXPECT_EQ(commands, (std::vector<std::string>{suspend, gameover, gameover}));
    EXPECT_TRUE(app::Settings().PendingReport.empty());
    EXPECT_TRUE(SawMessage("上次未能提交的比赛记录已经补交到云枰用户中心。"));
    EXPECT_FALSE(usercenter::SendKeptReport());
}

TEST_F(GameTest, FreeRetractionsAndTheTenSecondRule) {
    StartEngine("@go\nbestmove h9g7\n");
    NewGameAt(0);
    Play("h2e2");
    arena::Game().LastRetractTime = engine::SecondsSinceMidnight() - 20;
    Window().mnGameRetract->trigger();
    EXPECT_EQ(MoveCount(), 1);
    EXPECT_EQ(commands.size(), 1u);  // free: no request
    EXPECT_FALSE(Window().mnGameRetract->isEnabled());
    EXPECT_FALSE(Window().btnRetract->isEnabled());
    arena::RequestRetract();
    EXPECT_TRUE(SawMessage("您悔棋太频繁了，请三思而后行。"));
}

TEST_F(GameTest, PaidRetractionsShowWhatTheReplySays) {
    struct Row {
        int16_t status;
        const char* reply;
        const char* message;  // nullptr: no message
        bool undone;
    } rows[] = {
        {usercenter::StatusDone, "150|3", "本次悔棋花费 1.50 元。", true},
        {usercenter::StatusDone, "0|49", "您还有 49 次悔棋可用。", true},
        {usercenter::StatusDone, "0|50", nullptr, true},
        {usercenter::StatusDone, "1", "无法登录到云枰用户中心", false},
        {usercenter::StatusFailed, "", nullptr, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.reply);
        StartEngine("@go\nbestmove h9g7\n");
        NewGameAt(12);  // opponent 6: paid
        Play("h2e2");
        messages.clear();
        commands.clear();
        arena::Game().LastRetractTime = 0.5;
        replies = {{r.status, r.reply}};
        arena::RequestRetract();
        EXPECT_EQ(commands, std::vector<std::string>{"retract"});
        EXPECT_EQ(MoveCount(), r.undone ? 1 : 3);
        EXPECT_EQ(messages.size(), r.message ? 1u : 0u);
        if (r.message) {
            EXPECT_TRUE(SawMessage(r.message));
        }
        if (!r.undone) {
            EXPECT_EQ(arena::Game().LastRetractTime, 0.5);
        }
    }
    arena::Game().IsVip = true;
    commands.clear();
    arena::Game().LastRetractTime = 0.5;
    arena::RequestRetract();
    EXPECT_TRUE(commands.empty());
}

TEST_F(GameTest, RetractingTheEnginesFirstMoveLetsItMoveAgain) {
    StartEngine("@go\nbestmove h2e2\n@go\nbestmove b2e2\n");
    NewGameAt(1);
    ASSERT_EQ(MoveCount(), 2);
    arena::Game().LastRetractTime = engine::SecondsSinceMidnight() - 20;
    arena::RequestRetract();
    EXPECT_EQ(MoveCount(), 2);
    EXPECT_EQ(arena::Game().LastMove, position::IccsToMove("b2e2"));
    EXPECT_EQ(EngineLog().back(), "go nodes 256");
}

}  // namespace
