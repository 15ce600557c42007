// The board core: perft counts, FEN reading and writing, make/unmake.
#include "position/board.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace {

using position::Board;

std::uint64_t Perft(Board& board, int depth) {
    if (depth == 0) return 1;
    position::Move moves[position::kMaxMoves];
    const int n = position::GenerateLegalMoves(board, moves);
    if (depth == 1) return n;
    std::uint64_t nodes = 0;
    for (int i = 0; i < n; ++i) {
        const int captured = position::MakeMove(board, moves[i]);
        nodes += Perft(board, depth - 1);
        position::UnmakeMove(board, moves[i], captured);
    }
    return nodes;
}

TEST(BoardPerft, StartPosition) {
    Board board;
    ASSERT_TRUE(position::SetFen(board, position::kStartFen));
    const std::uint64_t expected[] = {1, 44, 1920, 79666, 3290240};
    for (int depth = 0; depth <= 4; ++depth) EXPECT_EQ(Perft(board, depth), expected[depth]);
}

struct PerftRow {
    const char* fen;
    int depth;
    std::uint64_t nodes;
};

const PerftRow kPerftTable[] = {
#include "perft_table.inc"
};

TEST(BoardPerft, AgreesWithAnIndependentProgram) {
    for (const auto& row : kPerftTable) {
        Board board;
        ASSERT_TRUE(position::SetFen(board, row.fen)) << row.fen;
        EXPECT_EQ(Perft(board, row.depth), row.nodes) << row.fen;
        EXPECT_EQ(position::ToFen(board), row.fen);
    }
}

// Walks every pseudo-legal move to depth plies and counts the moves on which the make step's
// line-by-line tests disagree with the full InCheck.
int CheckTestMisses(Board& board, int depth) {
    position::Move moves[position::kMaxMoves];
    const int n = position::GenerateMoves(board, moves);
    const int mover = board.side;
    const bool inCheck = position::InCheck(board, mover);
    int misses = 0;
    for (int i = 0; i < n; ++i) {
        const position::Move mv = moves[i];
        const int captured = position::MakeMove(board, mv);
        const bool legal = !position::InCheck(board, mover);
        misses += position::LeftKingAttacked(board, mv, inCheck) == legal;
        if (legal) {
            misses += position::GaveCheck(board, mv) != position::InCheck(board, board.side);
            if (depth > 1) misses += CheckTestMisses(board, depth - 1);
        }
        position::UnmakeMove(board, mv, captured);
    }
    return misses;
}

TEST(BoardPerft, MakeStepCheckTestsAgreeWithInCheck) {
    // A rook on the leg of a horse that eyes its own king, and one that masks its own horse.
    const char* const kKnightLegs[] = {"4k4/9/9/4p4/9/9/9/9/2nR5/4K4 w",
                                       "4k4/2NR5/9/9/9/4P4/9/9/9/4K4 w"};
    for (const char* fen : kKnightLegs) {
        Board board;
        ASSERT_TRUE(position::SetFen(board, fen)) << fen;
        EXPECT_EQ(CheckTestMisses(board, 2), 0) << fen;
    }
    for (const auto& row : kPerftTable) {
        Board board;
        ASSERT_TRUE(position::SetFen(board, row.fen)) << row.fen;
        EXPECT_EQ(CheckTestMisses(board, 2), 0) << row.fen;
    }
}

TEST(BoardFen, RejectsMalformedTextAndLeavesTheBoardAlone) {
    const char* const kBad[] = {
        "",                                                                 // nothing
        "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR",      // no side
        "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR x",    // bad side
        "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR wb",   // side too long
        "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/RNBAKABNR w",      // nine rows
        "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w",  // eleven rows
        "rnbakabnr1/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w",   // ten columns
        "rnbakabn/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w",     // eight columns
        "rnbakabnr/9/1c5c1/p1p1p1p1p/99/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w",   // 18 columns
        "rnbakabnr/9/1c5c1/p1p1p1p1p/0/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w",    // zero digit
        "rnbakabnr/9/1c5c1/p1p1p1p1p/4x4/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w",  // unknown letter
        "rnbakabnr/9/1c5c1/p1p1p1p1p/4r4/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w",  // third rook
        "rnba1abnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w",    // no black king
        "rnbaka1nr/9/1c5c1/p1p1p1p1p/4b4/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w",  // bishop astray
        "rnba1abnr/9/1c5c1/p1p1p1p1p/4k4/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w",  // king out of palace
        "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/4P4/RNBAKABNR w",  // pawn behind start
        "4k4/9/9/9/9/9/9/9/9/4K4 w",                                        // kings face: the
                                                                            // mover could take
        "4k4/9/9/9/9/9/9/9/4r4/4K4 b",                                      // Red left in check
        "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR/ w",   // trailing slash
    };
    for (const char* fen : kBad) {
        Board board;
        ASSERT_TRUE(position::SetFen(board, position::kStartFen));
        const Board before = board;
        EXPECT_FALSE(position::SetFen(board, fen)) << fen;
        EXPECT_EQ(0, std::memcmp(&board, &before, sizeof board)) << fen;
    }
}

TEST(BoardFen, RoundTripsAndAcceptsFullForm) {
    Board a, b;
    ASSERT_TRUE(position::SetFen(a, position::kStartFen));
    EXPECT_EQ(position::ToFen(a), position::kStartFen);
    ASSERT_TRUE(position::SetFen(b, std::string(position::kStartFen) + " - - 0 1"));
    EXPECT_EQ(a.key, b.key);
    ASSERT_TRUE(position::SetFen(b, std::string(" ") + position::kStartFen + "\r\n"));
    EXPECT_EQ(a.key, b.key);
    EXPECT_EQ(position::FenHalfmoveClock("4k4/9/9/9/9/9/9/9/9/4K4 w - - 17 30"), 17);
}

TEST(BoardMakeMove, UnmakeRestoresBoardAndKey) {
    Board board;
    ASSERT_TRUE(position::SetFen(board, position::kStartFen));
    const Board before = board;
    position::Move moves[position::kMaxMoves];
    const int n = position::GenerateLegalMoves(board, moves);
    for (int i = 0; i < n; ++i) {
        const int captured = position::MakeMove(board, moves[i]);
        position::UnmakeMove(board, moves[i], captured);
        EXPECT_EQ(0, std::memcmp(&board, &before, sizeof board));
    }
}

}  // namespace
