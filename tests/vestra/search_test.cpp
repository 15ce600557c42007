// The search's own rulings and its fingerprint.
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "vestra/bench.h"
#include "vestra/checks.h"
#include "vestra/movepick.h"
#include "vestra/protocol.h"
#include "vestra/searchboard.h"
#include "vestra/see.h"

namespace {

using namespace vestra;

// Plays UCCI moves on board; false when one is not legal.
bool Play(SearchBoard& board, const char* moves) {
    for (auto text : Tokenize(moves)) {
        const position::Move mv = ParseMoveText(text, Dialect::kUcci);
        if (mv == 0 || !position::IsLegal(board.Board(), mv) || !board.MakeLegal(mv)) return false;
    }
    return true;
}

TEST(Search, RepetitionRulings) {
    struct Row {
        const char* fen;
        const char* moves;
        Repetition expected;  // for the side to move after the moves
        const char* why;
    };
    const Row rows[] = {
        {"3k5/7R1/9/9/9/9/9/9/9/4K4 w", "h8h9 d9d8 h9h8 d8d9", Repetition::kLoss,
         "the rook checked every move: the checker loses"},
        {"3k5/7R1/9/9/9/9/9/9/9/4K4 w", "h8h9 d9d8 h9h8", Repetition::kNone, "not yet repeated"},
        {"3k5/9/9/9/9/9/9/9/R8/4K4 w", "a1a2 d9d8 a2a1 d8d9", Repetition::kDraw,
         "both sides idle"},
        {"3k5/7R1/9/9/9/9/9/9/9/4K4 w", "h8h9 d9d8 h9h8 d8d9 h8h9", Repetition::kWin,
         "the checked side after the checker's repeat"},
    };
    for (const Row& row : rows) {
        SearchBoard board;
        ASSERT_TRUE(board.SetFen(row.fen)) << row.why;
        ASSERT_TRUE(Play(board, row.moves)) << row.why;
        EXPECT_EQ(board.CheckRepetition(), row.expected) << row.why;
    }
}

// Quiescence tries these at its first ply: each must be a quiet move that really checks.
TEST(Search, QuietChecksByEveryKind) {
    struct Row {
        const char* fen;
        int checks;
        const char* why;
    };
    const Row rows[] = {
        {"4k4/9/9/9/9/9/9/9/R8/3K5 w", 2, "the rook to e2 and to a10"},
        {"4k4/9/9/9/2N6/9/9/9/9/3K5 w", 1, "the horse to d8 over an empty leg"},
        {"4k4/9/9/2p6/2N6/9/9/9/9/3K5 w", 0, "the horse's leg towards d8 is blocked"},
        {"4k4/9/9/9/9/9/4P4/9/C8/3K5 w", 1, "the cannon to e2 behind the pawn, not to a10"},
        {"3k5/9/3P5/9/9/9/9/9/9/4K4 w", 1, "the pawn steps in front of the king"},
        {position::kStartFen, 0, "no check from the start"},
    };
    for (const Row& row : rows) {
        SearchBoard board;
        ASSERT_TRUE(board.SetFen(row.fen)) << row.why;
        position::Move moves[position::kMaxMoves];
        const int n = GenerateQuietChecks(board.Board(), moves);
        EXPECT_EQ(n, row.checks) << row.why;
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(board.Board().squares[position::Destination(moves[i])], 0) << row.why;
            ASSERT_TRUE(board.MakeLegal(moves[i])) << row.why;
            EXPECT_TRUE(board.InCheck()) << row.why;
            board.Unmake();
        }
    }
}

TEST(Search, MakeAndUnmakeRestoreEverything) {
    SearchBoard board;
    const std::uint64_t key = board.Key();
    const int red = board.PieceSquareSum(0), black = board.PieceSquareSum(1);
    // The key foreseen for the prefetch is the key the move makes, captures included.
    for (const char* mv : {"h2e2", "h9g7", "e2e6", "g7e6"}) {
        const std::uint64_t foreseen = board.KeyAfter(ParseMoveText(mv, Dialect::kUcci));
        ASSERT_TRUE(Play(board, mv));
        EXPECT_EQ(board.Key(), foreseen) << mv;
    }
    for (int i = 0; i < 4; ++i) board.Unmake();
    ASSERT_TRUE(Play(board, "h2e2 h9g7 e2e6 g7e6"));  // a cannon and a pawn change hands
    EXPECT_EQ(board.Count(position::kBlack, position::kPawn), 4);
    EXPECT_EQ(board.Count(position::kRed, position::kCannon), 1);
    for (int i = 0; i < 4; ++i) board.Unmake();
    EXPECT_EQ(board.Key(), key);
    EXPECT_EQ(board.PieceSquareSum(0), red);
    EXPECT_EQ(board.PieceSquareSum(1), black);
    EXPECT_EQ(board.Count(position::kBlack, position::kPawn), 5);
    board.MakeNull();
    EXPECT_NE(board.Key(), key);
    board.UnmakeNull();
    EXPECT_EQ(board.Key(), key);
}

// Capture history orders captures of equal value, but however badly a capture has done it
// stays a capture: ahead of the killers, never taken for a quiet move, and behind a bigger
// victim.
TEST(Search, CaptureHistoryOrdersWithinTheCaptures) {
    position::Board board;
    ASSERT_TRUE(position::SetFen(board, "5k3/9/9/4r4/p7p/3N5/9/9/9/R2K4R w"));
    auto move = [](const char* text) { return ParseMoveText(text, Dialect::kUcci); };
    const position::Move rook = move("d4e6"), left = move("a0a5"), right = move("i0i5");
    const position::Move killer = move("a0a1");
    History history;
    auto order = [&](std::size_t count) {
        MovePicker picker(board, history, 0, 0, false);
        std::vector<position::Move> moves;
        while (const position::Move mv = picker.Next()) {
            moves.push_back(mv);
            if (mv == left || mv == right) {
                EXPECT_FALSE(picker.LastWasQuiet());
            }
            if (moves.size() == count) break;
        }
        return moves;
    };
    for (int i = 0; i < 50; ++i) history.UpdateCaptures(board, right, true, &left, 1, 12);
    EXPECT_EQ(order(3), (std::vector<position::Move>{rook, right, left}));
    for (int i = 0; i < 50; ++i) history.UpdateCaptures(board, left, true, &right, 1, 12);
    history.killers[0][0] = killer;
    EXPECT_EQ(order(4), (std::vector<position::Move>{rook, left, right, killer}));
}

// Total bench nodes at a small depth: any change to search or evaluation moves this number,
// so a change meant to keep the search as it was can be checked against it.
TEST(Search, BenchFingerprint) {
    std::ostringstream out;
    EXPECT_EQ(RunBench(5, out).nodes, 17511) << out.str();
}

}  // namespace

TEST(Search, StaticExchange) {
    struct Row {
        const char* fen;
        const char* move;
        int expected;
        const char* why;
    };
    const Row rows[] = {
        {"3k5/9/9/9/p8/9/9/9/9/R3K4 w", "a0a5", 100, "a free pawn"},
        {"r2k5/9/9/9/p8/9/9/9/9/R3K4 w", "a0a5", 100 - 650, "the pawn is guarded by a rook"},
        {"r2k5/9/9/9/p8/9/9/9/9/R3K4 w", "a0a4", -650, "a quiet move onto an attacked square"},
        {"3k5/9/r8/9/9/9/P8/9/9/C3K4 w", "a0a7", 650, "a cannon over its screen"},
        {"3k5/9/3n5/9/4c4/9/9/9/9/3K1R3 w", "f0f5", 0, "not in line: no capture"},
        {"3k5/9/3n5/9/4c4/9/9/9/9/3KR4 w", "e0e5", 310 - 650, "the horse guards the cannon"},
        {"3k5/9/3n5/3P5/4c4/9/9/9/9/3KR4 w", "e0e5", 310, "the horse's leg is blocked"},
        {"5k3/9/4r4/9/4c4/9/9/9/4R4/3K5 w", "e1e5", 310 - 650, "the rook guards the cannon"},
        {"5k3/9/4r4/9/4c4/9/4R4/9/4R4/3K5 w", "e3e5", 310, "the second rook takes back"},
    };
    for (const Row& row : rows) {
        position::Board board;
        ASSERT_TRUE(position::SetFen(board, row.fen)) << row.why;
        const position::Move mv = ParseMoveText(row.move, Dialect::kUcci);
        ASSERT_TRUE(position::IsLegal(board, mv)) << row.why;
        EXPECT_EQ(StaticExchange(board, mv), row.expected) << row.why;
    }
}
