// The slide of a moving piece, the shake of a lost king and the sound switch.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QLabel>

#include "app/settings.h"
#include "arena/game.h"
#include "board/animation.h"
#include "board/board_view.h"
#include "board/main_window.h"
#include "board/picture_holders.h"
#include "board/sounds.h"
#include "position/cchess.h"
#include "position/vocabulary.h"

namespace {

class EffectsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        app::ResetSettings();
        arena::ResetGame();
        board::ShowGame(&arena::Game().CurrentPosition, &arena::Game().ComputerPlaysRed);
        window_ = std::make_unique<board::MainWindow>(0);
        board::SetMainForm(window_.get());
        board::DrawBoard();
    }
    void TearDown() override {
        board::SetMainForm(nullptr);
        board::SetSoundObserverForTest({});
    }
    QLabel* Cell(int sq) {
        return board::SquareImage(position::SquareX(sq), position::SquareY(sq));
    }
    std::unique_ptr<board::MainWindow> window_;
};

TEST_F(EffectsTest, SlideFollowsTheTurnedBoardAndLeavesTheSourceEmpty) {
    for (bool turned : {false, true}) {
        arena::Game().ComputerPlaysRed = turned;
        CchessFen2Board(arena::Game().CurrentPosition, position::kStartFen);
        board::DrawBoard();
        const int mv = position::IccsToMove("h2e2");
        QLabel* source = Cell(position::MoveSrc(mv));
        const QPoint home = source->pos();
        EXPECT_EQ(source, window_->imgSquares[turned ? 19 : 70]);
        int32_t status = 0;
        ASSERT_TRUE(CchessTryMove(arena::Game().CurrentPosition, status, mv));
        QElapsedTimer clock;
        clock.start();
        board::AnimateMove(mv);
        EXPECT_GE(clock.elapsed(), 90);
        EXPECT_EQ(source->pos(), home);
        EXPECT_EQ(source->pixmap().cacheKey(), board::Holders(0).pieces[0].cacheKey());
    }
}

TEST_F(EffectsTest, LostKingShakesOnlyWithAnimation) {
    const int redKing = position::MakeSquare(7, 12);
    QLabel* cell = Cell(redKing);
    const QPoint home = cell->pos();
    app::Settings().Animation = false;
    board::DrawSquare(redKing, false, true);
    EXPECT_EQ(cell->pixmap().cacheKey(), board::Holders(0).pieces[30].cacheKey());
    app::Settings().Animation = true;
    QElapsedTimer clock;
    clock.start();
    board::DrawSquare(redKing, false, true);
    EXPECT_GE(clock.elapsed(), 450);
    EXPECT_EQ(cell->pos(), home);
}

TEST_F(EffectsTest, SoundsSwitchedOffPlayNothing) {
    std::vector<std::string> played;
    int beeps = 0;
    board::SetSoundObserverForTest([&](std::string_view name) { played.emplace_back(name); });
    board::SetBeepObserverForTest([&] { ++beeps; });
    app::Settings().Sounds = false;
    board::PlaySoundEffect("MOVE");
    board::PlaySoundEffect("NO-SUCH-SOUND");
    EXPECT_TRUE(played.empty());
    EXPECT_EQ(beeps, 0) << "sounds off: not even the system sound";
    app::Settings().Sounds = true;
    board::PlaySoundEffect("MOVE");
    board::PlaySoundEffect("NO-SUCH-SOUND");  // a missing file gives the system's sound
    EXPECT_EQ(played, (std::vector<std::string>{"MOVE", "NO-SUCH-SOUND"}));
    // The test folder holds no sounds at all: each one is a missing file here.
    EXPECT_EQ(beeps, 2);
    board::StopAllSounds();
    board::SetBeepObserverForTest({});
}

}  // namespace
