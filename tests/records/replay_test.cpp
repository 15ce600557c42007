// The replay of a game on a scratch record: codes, notation in both scripts, coordinates, and
// where a refused move stops it.
#include "records/replay.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "position/vocabulary.h"
#include "records/result.h"

namespace {

using records::ReplayedPly;
using records::ReplayGame;

std::vector<std::uint16_t> Moves(std::initializer_list<const char*> coords) {
    std::vector<std::uint16_t> moves;
    for (const char* coord : coords)
        moves.push_back(static_cast<std::uint16_t>(position::CoordToMove(coord)));
    return moves;
}

// Central cannon, screen horse, then both sides develop a piece.
const auto kOpening = Moves({"H2-E2", "H9-G7", "H0-G2", "I9-H9"});

TEST(Replay, GivesCodeNotationAndCoordinatesPerPly) {
    struct Row {
        int language;
        int codePage;
        std::vector<std::string> chinese;
    };
    const Row rows[] = {
        {0, 936, {"炮二平五", "马８进７", "马二进三", "车９平８"}},
        // Traditional names Red's horse 傌, which Big5 lacks: the Big5 file gets 馬
        {1, 936, {"炮二平五", "馬８進７", "傌二進三", "車９平８"}},
        {1, 950, {"炮二平五", "馬８進７", "馬二進三", "車９平８"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.codePage);
        const std::vector<ReplayedPly> plies = ReplayGame(kOpening, row.language, row.codePage);
        ASSERT_EQ(plies.size(), 4u);
        const char* codes[] = {"C2.5", "H8+7", "H2+3", "R9.8"};
        const char* coords[] = {"H2-E2", "H9-G7", "H0-G2", "I9-H9"};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(plies[i].Move, kOpening[i]);
            EXPECT_EQ(plies[i].Code, codes[i]);
            EXPECT_EQ(plies[i].Chinese, row.chinese[i]);
            EXPECT_EQ(plies[i].Coord, coords[i]);
        }
        EXPECT_EQ(records::ClassifierText(plies), "C2.5H8+7H2+3R9.8");
    }
}

TEST(Replay, RefusedMoveEndsTheReplay) {
    struct Row {
        const char* why;
        std::vector<std::uint16_t> moves;
        std::size_t plies;
    };
    const Row rows[] = {
        {"no moves", {}, 0},
        {"the cannon has left h2", Moves({"H2-E2", "H2-E2", "H9-G7"}), 1},
        {"Red moving twice", Moves({"H2-E2", "E2-E6"}), 1},
        {"a rook cannot move diagonally", Moves({"H2-E2", "I9-H8", "H9-G7"}), 1},
        {"no move at all", {0, static_cast<std::uint16_t>(position::CoordToMove("H2-E2"))}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        EXPECT_EQ(ReplayGame(row.moves, 0, 936).size(), row.plies);
    }
    EXPECT_EQ(records::ClassifierText({}), "");
}

TEST(Replay, RecordMovesDropTheCapturedPiece) {
    auto record = std::make_unique<PositionRecord>();
    // The cannon's fourth move takes the centre pawn, which the record notes in the high bits.
    const auto moves = Moves({"H2-E2", "H9-G7", "E2-E6"});
    for (const std::uint16_t move : moves) {
        std::int32_t status = 0;
        ASSERT_NE(CchessTryMove(*record, status, move), 0);
    }
    ASSERT_NE(record->MoveList[3].Move >> 16, 0u);
    EXPECT_EQ(records::RecordMoves(*record), moves);
    EXPECT_EQ(ReplayGame(records::RecordMoves(*record), 0, 936).back().Chinese, "炮五进四");
}

TEST(Result, RedResultAndToken) {
    struct Row {
        int gameResult;
        bool computerPlaysRed;
        int redResult;
        const char* token;
    };
    const Row rows[] = {
        {1, false, records::kRedWon, "1-0"},  // the player won on Red
        {1, true, records::kRedLost, "0-1"},  // the player won on Black
        {3, true, records::kRedWon, "1-0"},   // the computer won on Red
        {2, true, records::kRedDrew, "1/2-1/2"},
        {0, false, records::kRedRunning, "*"},  // a running game has no result yet
        {7, true, records::kRedRunning, "*"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.gameResult);
        const int red = records::RedResultFor(row.gameResult, row.computerPlaysRed);
        EXPECT_EQ(red, row.redResult);
        EXPECT_EQ(records::ResultToken(red), row.token);
    }
}

}  // namespace
