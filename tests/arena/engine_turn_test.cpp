// The engine's turn against the scripted engine: every answer it can give, the lines the
// client sends, the wait that ignores the player, and a dead or wrong engine.
#include "arena/engine_turn.h"

#include <QAction>
#include <QLabel>
#include <QTimer>
#include <QToolButton>

#include "arena/retract.h"
#include "board/board_view.h"
#include "board/picture_holders.h"
#include "game_fixture.h"

namespace {

using EngineTurnTest = GameFixture;

TEST_F(EngineTurnTest, ComputerOnRedMovesFirstWithTheBarePositionLine) {
    StartEngine("@go\nbestmove h2e2\n");
    NewGameAt(1);  // frontier opponent 0 with an odd count: the computer has Red
    EXPECT_EQ(commands, std::vector<std::string>{"newgame&opponent=0"});
    EXPECT_TRUE(arena::Game().ComputerPlaysRed);
    EXPECT_EQ(EngineLog(), (std::vector<std::string>{"ucci", "setoption randomness huge",
                                                     "position startpos ", "go nodes 256"}));
    EXPECT_EQ(arena::Game().LastMove, position::IccsToMove("h2e2"));
    EXPECT_EQ(MoveCount(), 2);
    EXPECT_EQ(sounds, (std::vector<std::string>{"NEWGAME", "MOVE2"}));
    EXPECT_TRUE(Window().mnGameRetract->isEnabled());
    EXPECT_FALSE(arena::Game().EngineThinking);
}

TEST_F(EngineTurnTest, PlayerMoveThenReplyWithTheWholeGame) {
    StartEngine("@go\nbestmove h9g7\n");
    NewGameAt(0);
    ASSERT_FALSE(arena::Game().ComputerPlaysRed);
    EXPECT_FALSE(Window().mnGameRetract->isEnabled());
    Play("h2e2");
    EXPECT_EQ(EngineLog().back(), "go nodes 256");
    EXPECT_EQ(EngineLog()[EngineLog().size() - 2], "position startpos  moves h2e2");
    EXPECT_EQ(MoveCount(), 3);
    EXPECT_EQ(sounds, (std::vector<std::string>{"NEWGAME", "CLICK", "MOVE", "MOVE2"}));
    EXPECT_EQ(arena::Game().LastMove, position::IccsToMove("h9g7"));
    EXPECT_EQ(arena::Game().GameResult, arena::kInProgress);
}

TEST_F(EngineTurnTest, RecaptureNeverShowsTheEnginesPieceTwice) {
    app::Settings().Animation = true;
    StartEngine("@go\nbestmove i9h9\n");
    NewGameAt(0);
    const int from = position::MoveSrc(position::IccsToMove("i9h9"));
    const int to = position::MoveDst(position::IccsToMove("i9h9"));
    const int rook = board::PictureNumber(arena::Game().CurrentPosition.Squares[from], false);
    auto shows = [this, rook](int sq) {
        const int cell = board::SquareToCell(position::SquareX(sq), position::SquareY(sq), false);
        return Window().imgSquares[cell]->pixmap().cacheKey() ==
               board::Holders(0).pieces[rook].cacheKey();
    };
    // Sampled through the pause before the slide, while the window stays painted.
    bool twice = false;
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout,
                     [&] { twice = twice || (shows(from) && shows(to)); });
    sampler.start(10);
    Play("h2h9");  // the cannon takes the horse; the rook takes the cannon back
    sampler.stop();
    ASSERT_EQ(arena::Game().LastMove, position::IccsToMove("i9h9"));
    EXPECT_FALSE(twice);
}

TEST_F(EngineTurnTest, CommandsWaitVisiblyAndClosingStopsTheSearchAndSuspends) {
    StartEngine("@go\n@stop\nbestmove h9g7\n");  // thinks until told to stop
    NewGameAt(0);
    bool nextWhileThinking = true, drawWhileThinking = true, closed = false;
    QTimer::singleShot(300, [&] {
        nextWhileThinking = Window().mnArenaNext->isEnabled();
        drawWhileThinking = Window().btnDraw->isEnabled();
        closed = arena::SettleGameAtExit();  // the user closes the window and agrees
    });
    Play("h2e2");
    EXPECT_FALSE(nextWhileThinking);
    EXPECT_FALSE(drawWhileThinking);
    EXPECT_TRUE(closed);
    EXPECT_TRUE(SawMessage("是否中断比赛？"));
    // The player's move is taken back: the game is suspended with the player to move.
    EXPECT_EQ(commands.back(), "suspend&opponent=0&movelist=");
    EXPECT_EQ(MoveCount(), 1);
    EXPECT_EQ(EngineLogOf(6).back(), "stop");
    EXPECT_FALSE(arena::Game().EngineThinking);
    EXPECT_FALSE(SawMessage("引擎")) << "an interrupted turn is no engine failure";
    EXPECT_TRUE(Window().mnArenaNext->isEnabled()) << "the commands come back after the turn";
}

TEST_F(EngineTurnTest, PlayerDrawOfferAcceptedEndsTheGameWithoutTheMove) {
    StartEngine("@go\nbestmove h9g7 draw\n");
    NewGameAt(0);
    arena::ToggleDrawOffer();
    EXPECT_EQ(Window().mnGameDraw->text().toStdString(), "取消提和(&D)");
    EXPECT_EQ(Window().btnDraw->text().toStdString(), "取消提和");
    Play("h2e2");
    EXPECT_EQ(EngineLog().back(), "go draw nodes 256");
    EXPECT_EQ(arena::Game().GameResult, arena::kDrawn);
    EXPECT_EQ(MoveCount(), 2);  // h9g7 was not made
    EXPECT_EQ(Window().lblMessage->text().toStdString(), "电脑接受提和，辛苦了！");
    EXPECT_EQ(commands.back(), "gameover&opponent=0&result=0&black=false");
    EXPECT_TRUE(Sounded("DRAW"));
    EXPECT_TRUE(Window().btnResign->isHidden());
    EXPECT_FALSE(Window().btnWeibo->isHidden());
    EXPECT_TRUE(Window().mnGameSave->isEnabled());
    EXPECT_EQ(Window().btnDraw->text().toStdString(), "提和") << "the offer ended with the game";
    EXPECT_EQ(Window().mnGameDraw->text().toStdString(), "提和(&D)");
    EXPECT_FALSE(Window().btnDraw->isEnabled()) << "greyed once the game is over";
}

TEST_F(EngineTurnTest, RefusedOfferLapsesWithTheEnginesMoveAndWithdrawnOfferIsNotSent) {
    StartEngine("@go\nbestmove h9g7\n@go\nbestmove b9c7\n");
    NewGameAt(0);
    arena::ToggleDrawOffer();
    Play("h2e2");
    EXPECT_EQ(EngineLog().back(), "go draw nodes 256");
    EXPECT_FALSE(arena::Game().PlayerDrawOffer);
    EXPECT_EQ(Window().btnDraw->text().toStdString(), "提和");
    arena::ToggleDrawOffer();  // offer
    arena::ToggleDrawOffer();  // and withdraw
    EXPECT_TRUE(SawMessage("取消提和。"));
    Play("b2c2");
    EXPECT_EQ(EngineLog().back(), "go nodes 256");
}

TEST_F(EngineTurnTest, UnaskedDrawOfferIsShownAndAcceptedWithoutAnotherSearch) {
    StartEngine("@go\nbestmove h9g7 draw\n@go\nbestmove b9c7\n");
    NewGameAt(0);
    Play("h2e2");
    EXPECT_TRUE(arena::Game().ComputerDrawOffer);
    EXPECT_EQ(MoveCount(), 3);
    EXPECT_TRUE(SawMessage("电脑提和。"));
    EXPECT_EQ(Window().btnDraw->text().toStdString(), "接受提和");
    const size_t searches = EngineLog().size();
    arena::ToggleDrawOffer();
    EXPECT_EQ(arena::Game().GameResult, arena::kDrawn);
    EXPECT_EQ(Window().lblMessage->text().toStdString(), "接受提和，辛苦了！");
    EXPECT_EQ(EngineLog().size(), searches);
}

TEST_F(EngineTurnTest, ComputerOfferLapsesWithItsNextMove) {
    StartEngine("@go\nbestmove h9g7 draw\n@go\nbestmove b9c7\n");
    NewGameAt(0);
    Play("h2e2");
    ASSERT_TRUE(arena::Game().ComputerDrawOffer);
    Play("b2c2");
    EXPECT_FALSE(arena::Game().ComputerDrawOffer);
    EXPECT_EQ(Window().btnDraw->text().toStdString(), "提和");
}

TEST_F(EngineTurnTest, ResignationWinsWithoutTheMove) {
    StartEngine("@go\nbestmove h9g7 resign\n");
    NewGameAt(0);
    Play("h2e2");
    EXPECT_EQ(arena::Game().GameResult, arena::kPlayerWon);
    EXPECT_EQ(MoveCount(), 2);
    EXPECT_EQ(Window().lblMessage->text().toStdString(), "电脑认输，祝贺你取得胜利！");
    EXPECT_EQ(commands.back(), "gameover&opponent=0&result=1&black=false");
    EXPECT_TRUE(Sounded("WIN"));
}

TEST_F(EngineTurnTest, SlowMachineWarnsOncePerTurn) {
    StartEngine(
        "@go\ninfo depth 1 time 1000 nodes 5\ninfo depth 2 time 2000 nodes 150000\n"
        "info depth 3 time 3000 nodes 150000\nbestmove h9g7\n");
    NewGameAt(0);
    Play("h2e2");
    int warnings = 0;
    for (const std::string& m : messages)
        warnings += m.find("电脑反应速度过慢！") != std::string::npos;
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(MoveCount(), 3);
}

TEST_F(EngineTurnTest, UnreadableOrRefusedAnswerGivesTheTurnBack) {
    for (const char* answer :
         {"bestmove zz", "bestmove a0a1"}) {  // a0a1 moves a Red rook on Black's turn
        SCOPED_TRACE(answer);
        messages.clear();
        StartEngine(std::string("@go\n") + answer + "\n");
        NewGameAt(0);
        Play("h2e2");
        EXPECT_TRUE(SawMessage("引擎给出了无法执行的着法。"));
        EXPECT_EQ(MoveCount(), 1);  // the player's move was taken back
        EXPECT_EQ(arena::Game().GameResult, arena::kInProgress);
        EXPECT_FALSE(arena::Game().EngineThinking);
        EXPECT_TRUE(Window().lblThinking->isHidden());
    }
}

TEST_F(EngineTurnTest, DeadEngineEndsTheWaitWithAMessage) {
    StartEngine("@go\ninfo depth 1\n!exit 1\n");
    NewGameAt(0);
    Play("h2e2");
    EXPECT_TRUE(SawMessage("引擎程序已意外退出。"));
    EXPECT_EQ(MoveCount(), 1);
    EXPECT_FALSE(arena::Game().EngineThinking);
    messages.clear();
    Play("h2e2");  // the next move finds the engine gone at once
    EXPECT_TRUE(SawMessage("引擎程序已意外退出。"));
}

TEST_F(EngineTurnTest, WhileThinkingEveryCommandAndPressIsIgnored) {
    StartEngine("@go\n!sleep 400\nbestmove h9g7\n");
    NewGameAt(0);
    bool sawThinking = false;
    int movesDuringWait = -1;
    QTimer::singleShot(100, [&] {
        sawThinking = arena::Game().EngineThinking && !Window().lblThinking->isHidden();
        Play("b2c2");
        Window().mnGameDraw->trigger();
        Window().mnGameResign->trigger();
        Window().mnGameRetract->trigger();
        Window().mnArenaNext->trigger();
        movesDuringWait = MoveCount();
    });
    Play("h2e2");
    EXPECT_TRUE(sawThinking);
    EXPECT_EQ(movesDuringWait, 2);
    EXPECT_FALSE(arena::Game().PlayerDrawOffer);
    EXPECT_EQ(commands, std::vector<std::string>{"newgame&opponent=0"});
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(MoveCount(), 3);
    EXPECT_TRUE(Window().lblThinking->isHidden());
}

}  // namespace
