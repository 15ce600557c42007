// The arena's pure rules: colours, unlocking, verdicts in both colours, sounds, captions,
// retraction timing across midnight, the roster and the wire forms of a game.
#include "arena/rules.h"

#include <gtest/gtest.h>

#include "arena/roster_data.h"
#include "position/cchess.h"
#include "usercenter/protocol.h"

namespace {

using namespace arena;

TEST(ColourRule, FrontierByParityElsewhereByChance) {
    struct Row {
        int opponent, netWins;
        double random;
        bool computerRed;
    } rows[] = {
        {3, 6, 0.9, false},  // frontier, even: the player has Red
        {3, 7, 0.9, true},   // frontier, odd: the computer has Red and moves at once
        {3, 7, 0.1, true},
        {0, 0, 0.1, false},
        {1, 6, 0.49, true},  // below the frontier: drawn at random
        {1, 6, 0.5, false},
        {23, 48, 0.2, true},  // whole ladder open: never the frontier
        {23, 48, 0.7, false},
        {0, -1, 0.7, true},  // -1 / 2 truncates to 0 and -1 is odd: still the parity rule
    };
    for (const Row& r : rows) {
        EXPECT_EQ(ComputerPlaysRedFor(r.opponent, r.netWins, r.random), r.computerRed)
            << r.opponent << " " << r.netWins << " " << r.random;
    }
}

TEST(Verdict, StatusBitsFromRedsViewAndThePlayers) {
    struct Row {
        int32_t status;
        int sideToMove;  // after the move
        int verdict;
        int playerRed, playerBlack;  // GameResult with the player on Red, on Black
    } rows[] = {
        {0, 1, 0, 0, 0},
        {StatusCheck | StatusCapture, 0, 0, 0, 0},
        {StatusMate | StatusCheck, 0, 3, 3, 1},       // Red is mated
        {StatusMate, 1, 1, 1, 3},                     // Black is mated
        {StatusDraw, 0, 2, 2, 2},                     // natural draw
        {StatusRepetition | StatusDraw, 0, 2, 2, 2},  // the draw bit is not read after a repetition
        {StatusRepetition, 1, 2, 2, 2},
        {StatusRepetition | StatusRepWin, 1, 1, 1, 3},   // Red just moved and wins
        {StatusRepetition | StatusRepWin, 0, 3, 3, 1},   // Black just moved and wins
        {StatusRepetition | StatusRepLoss, 1, 3, 3, 1},  // Red just moved and loses
        {StatusRepetition | StatusRepLoss, 0, 1, 1, 3},  // Black just moved and loses
        {StatusRepetition | StatusRepWin | StatusRepLoss, 0, 2, 2, 2},
        {StatusRepetition | StatusRepWin | StatusRepLoss, 1, 2, 2, 2},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "status " << r.status << " side " << r.sideToMove);
        const int v = Verdict(r.status, r.sideToMove);
        EXPECT_EQ(v, r.verdict);
        if (v == 0) continue;
        EXPECT_EQ(PlayerResult(v, false), r.playerRed);
        EXPECT_EQ(PlayerResult(v, true), r.playerBlack);
    }
}

TEST(Verdict, ResultMessagesAndMateMark) {
    EXPECT_EQ(ResultMessageFor(1, false).text[0], "祝贺你取得胜利！");
    EXPECT_TRUE(ResultMessageFor(1, false).markMatedKing);
    EXPECT_EQ(ResultMessageFor(1, true).text[1], "電腦長打作負，祝賀你取得勝利！");
    EXPECT_FALSE(ResultMessageFor(1, true).markMatedKing);
    EXPECT_EQ(ResultMessageFor(2, false).text[0], "自然作和，辛苦了！");
    EXPECT_EQ(ResultMessageFor(2, true).text[0], "双方不变作和，辛苦了！");
    EXPECT_FALSE(ResultMessageFor(2, false).markMatedKing);
    EXPECT_EQ(ResultMessageFor(3, false).text[1], "請再接再厲！");
    EXPECT_TRUE(ResultMessageFor(3, false).markMatedKing);
    EXPECT_EQ(ResultMessageFor(3, true).text[0], "长打作负，请不要气馁！");
}

TEST(MoveSounds, CheckBeforeCaptureAndTheComputersSuffix) {
    EXPECT_EQ(MoveSoundName(0, false), "MOVE");
    EXPECT_EQ(MoveSoundName(StatusCapture, false), "CAPTURE");
    EXPECT_EQ(MoveSoundName(StatusCapture | StatusCheck, false), "CHECK");
    EXPECT_EQ(MoveSoundName(StatusCapture | StatusCheck, true), "CHECK2");
    EXPECT_EQ(MoveSoundName(0, true), "MOVE2");
    // Player on Red: Black to move after the player's move.
    EXPECT_FALSE(ComputerJustMoved(false, 1));
    EXPECT_TRUE(ComputerJustMoved(false, 0));
    EXPECT_TRUE(ComputerJustMoved(true, 1));
    EXPECT_FALSE(ComputerJustMoved(true, 0));
}

TEST(DrawCaption, ComputerOfferWinsOverPlayers) {
    EXPECT_EQ(DrawCaption(true, true), "接受提和");
    EXPECT_EQ(DrawCaption(true, false), "接受提和");
    EXPECT_EQ(DrawCaption(false, true), "取消提和");
    EXPECT_EQ(DrawCaption(false, false), "提和");
}

TEST(Retraction, TenSecondsApartAcrossMidnight) {
    struct Row {
        double now, last;
        bool allowed;
    } rows[] = {
        {109.9, 100.0, false}, {110.0, 100.0, true},
        {9.9, 0.0, false},  // the first retraction of a game counts from 0
        {10.0, 0.0, true},     {5.0, 86399.0, false},  // six seconds across midnight
        {9.0, 86399.0, true},                          // ten seconds across midnight
    };
    for (const Row& r : rows) EXPECT_EQ(RetractAllowed(r.now, r.last), r.allowed) << r.now;
}

TEST(Roster, BudgetsRandomnessAndRatings) {
    EXPECT_EQ(kRoster[0].nodeExponent, 8);
    EXPECT_EQ(kRoster[1].nodeExponent, 8);
    EXPECT_EQ(kRoster[2].nodeExponent, 8);
    EXPECT_EQ(kRoster[0].randomness, 4);
    EXPECT_EQ(kRoster[1].randomness, 3);
    EXPECT_EQ(kRoster[2].randomness, 2);
    EXPECT_EQ(kRoster[14].nodeExponent, kRoster[15].nodeExponent);
    EXPECT_EQ(kRoster[23].nodeExponent, 26);
    for (const OpponentData& o : kRoster) {
        EXPECT_FALSE(o.name[0].empty());
        EXPECT_FALSE(o.name[1].empty());
        EXPECT_GE(o.randomness, 1);
        EXPECT_LE(o.randomness, 4);
    }
}

TEST(WireForms, CommandsAndMoveLists) {
    const int h2e2 = 170 + 256 * 167, h9g7 = 58 + 256 * 89;
    EXPECT_EQ(NewGameCommand(3), "newgame&opponent=3");
    EXPECT_EQ(SuspendCommand(5, {h2e2, h9g7}), "suspend&opponent=5&movelist=H2-E2 H9-G7 ");
    EXPECT_EQ(SuspendCommand(0, {}), "suspend&opponent=0&movelist=");
    EXPECT_EQ(GameOverCommand(0, 1, true), "gameover&opponent=0&result=1&black=true");
    EXPECT_EQ(GameOverCommand(7, 2, false), "gameover&opponent=7&result=0&black=false");
    EXPECT_EQ(GameOverCommand(7, 3, false), "gameover&opponent=7&result=-1&black=false");
    EXPECT_EQ(ParseMoveList("H2-E2 H9-G7 "), (std::vector<int>{h2e2, h9g7}));
    EXPECT_EQ(ParseMoveList("H2-E2 H9-G7"), (std::vector<int>{h2e2, h9g7}));  // last blank optional
    EXPECT_EQ(ParseMoveList("H2-E2 H9-G"), (std::vector<int>{h2e2}));
    EXPECT_EQ(ParseMoveList(""), std::vector<int>{});
    EXPECT_EQ(usercenter::SplitFields("1|2||4"), (std::vector<std::string>{"1", "2", "", "4"}));
    EXPECT_EQ(usercenter::SplitFields(""), std::vector<std::string>{""});
}

}  // namespace
