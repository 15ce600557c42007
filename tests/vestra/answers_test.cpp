// Draw and resignation answers from the engine's own scores of a game.
#include <gtest/gtest.h>

#include "vestra/answers.h"
#include "vestra/search.h"

namespace {

using namespace vestra;

TEST(Answers, DecideOffer) {
    struct Row {
        ScoreRecord scores;
        int ply;
        bool offered;
        Offer expected;
        const char* why;
    };
    const Row rows[] = {
        {{{0, -300}}, 0, true, Offer::kNone, "first move: never"},
        {{{19, -300}}, 19, true, Offer::kNone, "still the opening: never"},
        {{{20, -80}}, 20, true, Offer::kDraw, "clearly worse after the opening"},
        {{{40, -79}}, 40, true, Offer::kNone, "a little worse, not yet late"},
        {{{40, 0}}, 40, true, Offer::kNone, "level but early"},
        {{{60, 20}}, 60, true, Offer::kDraw, "level late: the upper edge"},
        {{{60, -20}}, 60, true, Offer::kDraw, "level late: the lower edge"},
        {{{60, 21}}, 60, true, Offer::kNone, "better late: refused"},
        {{{60, -21}}, 60, true, Offer::kNone, "slightly worse late: refused"},
        {{{59, 0}}, 59, true, Offer::kNone, "one ply short of late"},
        {{{40, -800}, {42, -800}, {44, -800}}, 44, true, Offer::kDraw, "draw before resigning"},
        {{{10, -800}, {12, -800}, {14, -800}}, 14, true, Offer::kResign,
         "an offer in the opening does not stop a resignation"},
        {{{10, -kMate + 5}}, 10, false, Offer::kResign, "forced mate against"},
        {{{10, -800}, {12, -750}, {14, -900}}, 14, false, Offer::kResign, "three lost scores"},
        {{{12, -750}, {14, -900}}, 14, false, Offer::kNone, "only two lost scores"},
        {{{10, -800}, {12, -500}, {14, -900}}, 14, false, Offer::kNone, "streak broken"},
        {{{10, -800}, {13, -800}, {14, -900}}, 14, false, Offer::kNone, "not own moves"},
        {{{120, 0}, {122, 5}, {124, -10}, {126, 0}, {128, 3}}, 128, false, Offer::kDraw,
         "long and dead level"},
        {{{110, 0}, {112, 5}, {114, -10}, {116, 0}, {118, 3}}, 118, false, Offer::kNone,
         "not long enough"},
        {{{120, 0}, {122, 5}, {124, -30}, {126, 0}, {128, 3}}, 128, false, Offer::kNone,
         "not dead level throughout"},
    };
    for (const Row& row : rows) EXPECT_EQ(DecideOffer(row.scores, row.ply, row.offered), row.expected) << row.why;
}

TEST(Answers, ForgetAfterKeepsScoresOfSharedPositions) {
    ScoreRecord scores{{0, 1}, {2, 2}, {4, 3}, {6, 4}};
    ForgetAfter(scores, 4);
    EXPECT_EQ(scores, (ScoreRecord{{0, 1}, {2, 2}, {4, 3}}));
    ForgetAfter(scores, 0);
    EXPECT_EQ(scores, (ScoreRecord{{0, 1}}));
}

}  // namespace
