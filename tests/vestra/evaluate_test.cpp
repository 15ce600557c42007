// Evaluation terms: each fires in a position made for it, and the same for Black in the mirror.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "vestra/evaluate.h"
#include "vestra/searchboard.h"
#include "vestra/see.h"

namespace {

using namespace vestra;
using position::kBlack;
using position::kRed;

// The position with the colours exchanged: rows in reverse order, cases swapped, other side to
// move.
std::string Mirror(const std::string& fen) {
    const std::size_t blank = fen.find(' ');
    std::string placement = fen.substr(0, blank), side = fen.substr(blank + 1);
    std::vector<std::string> rows;
    for (std::size_t start = 0;;) {
        const std::size_t slash = placement.find('/', start);
        rows.push_back(placement.substr(start, slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    std::reverse(rows.begin(), rows.end());
    std::string out;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i) out += '/';
        for (char c : rows[i])
            out += std::isupper(static_cast<unsigned char>(c)) ? static_cast<char>(std::tolower(c))
                                                                : static_cast<char>(std::toupper(c));
    }
    return out + (side == "w" ? " b" : " w");
}

EvalTrace TraceOf(const std::string& fen, int* score = nullptr) {
    SearchBoard board;
    EXPECT_TRUE(board.SetFen(fen)) << fen;
    EvalTrace trace;
    const int s = Evaluate(board, &trace);
    if (score) *score = s;
    return trace;
}

TEST(Evaluate, EachTermFiresForRedAndForBlackInTheMirror) {
    struct Row {
        const char* fen;
        EvalTerm term;
        int sign;  // of the middlegame value for Red
    };
    const Row rows[] = {
        {"4k4/9/9/9/9/9/9/9/4C4/3K5 w", kTermHollowCannon, 1},
        {"4k4/9/4n4/9/9/9/4P4/9/4C4/3K5 w", kTermCentralCannon, 1},
        {"4k4/9/4n4/9/9/9/4P4/9/4C4/3K5 w", kTermPinnedHorse, 1},
        {"C1bak4/9/9/9/9/9/9/9/9/3K5 w", kTermBottomCannon, 1},
        {"4k4/9/9/9/9/9/9/9/R8/3K5 w", kTermRookOpenFile, 1},
        {"3ak4/9/9/4P4/9/9/9/9/9/3K5 w", kTermCrossedPawns, 1},
        {"4k4/9/9/9/3R1R3/9/9/9/9/3K5 w", kTermKingDanger, 1},
        {"4k4/9/RC7/2N6/9/9/9/9/9/3K5 w", kTermFlank, 1},
        {"4k4/9/9/9/9/9/9/9/4N4/3K5 w", kTermMaterialPhase, -1},
        {"4k4/9/9/9/9/9/9/9/R8/3K5 w", kTermMissingDefenders, 1},
        {"4k4/9/9/9/9/2r6/2P6/9/9/3K5 w", kTermThreats, 1},
    };
    for (const Row& row : rows) {
        const EvalTrace red = TraceOf(row.fen);
        const EvalTrace black = TraceOf(Mirror(row.fen));
        EXPECT_EQ(red.terms[row.term][kRed][0] * row.sign > 0, true)
            << EvalTermName(row.term) << " in " << row.fen;
        EXPECT_EQ(red.terms[row.term][kBlack][0], 0) << EvalTermName(row.term) << " in " << row.fen;
        for (int t = 0; t < kTermCount; ++t)
            EXPECT_EQ(red.terms[t][kRed], black.terms[t][kBlack])
                << EvalTermName(t) << " in the mirror of " << row.fen;
        EXPECT_EQ(red.redView, -black.redView) << row.fen;
    }
}

// Threats count an enemy piece attacked by a cheaper one (a pawn only forward before the river),
// and a horse or cannon a rook attacks; never a pawn, nor a piece of the same worth.
TEST(Evaluate, ThreatsCountCheaperAttackers) {
    struct Row {
        const char* fen;
        int byPawn, byMinor, byRook;
        const char* why;
    };
    const Row rows[] = {
        {"4k4/9/9/9/9/2r6/2P6/9/9/3K5 w", 1, 0, 0, "a pawn faces a rook"},
        {"4k4/9/9/9/9/9/2Pn5/9/9/3K5 w", 0, 0, 0, "a pawn on its own side cannot take sideways"},
        {"4k4/9/9/2Pn5/9/9/9/9/9/3K5 w", 1, 0, 0, "across the river it can"},
        {"4k4/r8/9/9/9/9/P8/9/9/C2K5 w", 0, 1, 0, "a cannon over its screen onto a rook"},
        {"4k4/9/9/9/9/9/9/1r7/9/N2K5 w", 0, 1, 0, "a horse onto a rook"},
        {"4k4/9/9/9/9/9/9/1c7/9/N2K5 w", 0, 0, 0, "a horse onto a cannon: the same worth"},
        {"4k4/9/9/9/9/9/9/9/n8/R2K5 w", 0, 0, 1, "a rook onto a horse"},
        {"4k4/9/9/9/9/9/9/9/p8/R2K5 w", 0, 0, 0, "a rook onto a pawn"},
    };
    const EvalParams& p = MutableEvalParams();
    for (const Row& row : rows) {
        const int expected = row.byPawn * p.threatByPawn.mg + row.byMinor * p.threatByMinor.mg +
                             row.byRook * p.threatByRook.mg;
        EXPECT_EQ(TraceOf(row.fen).terms[kTermThreats][kRed][0], expected) << row.why;
    }
}

TEST(Evaluate, CannonOutweighsHorseInTheMiddlegameAndTheReverseInTheEndgame) {
    // Everything else equal, Red has a cannon where Black has a horse.
    const char* full = "rnbakabnr/9/1c7/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKAB1R w";
    const char* bare = "3ak4/9/2n6/9/9/9/9/4C4/9/3AK4 w";
    EXPECT_GT(TraceOf(full).terms[kTermMaterialPhase][kRed][0],
              TraceOf(full).terms[kTermMaterialPhase][kBlack][0]);
    EXPECT_LT(TraceOf(bare).terms[kTermMaterialPhase][kRed][1],
              TraceOf(bare).terms[kTermMaterialPhase][kBlack][1]);
    EXPECT_LT(TraceOf(bare).phase, TraceOf(full).phase);
}

// The tuned corrections are stored for one half of the board: both halves and both colours must
// read the same value.
TEST(Evaluate, SquareValuesAreTheSameOnBothWingsAndForBothColours) {
    for (int kind = position::kKing; kind <= position::kPawn; ++kind)
        for (int y = 3; y <= 12; ++y)
            for (int x = 3; x <= 11; ++x) {
                const int sq = (y << 4) | x, wing = (y << 4) | (14 - x), flip = ((15 - y) << 4) | x;
                const int slot = kPieceSlots[kind].first;
                const int red = position::SideBase(kRed) + slot, black = position::SideBase(kBlack) + slot;
                EXPECT_EQ(PieceSquareValue(red, sq), PieceSquareValue(red, wing)) << kind << " " << sq;
                EXPECT_EQ(PieceSquareValue(red, sq), PieceSquareValue(black, flip)) << kind << " " << sq;
            }
}

TEST(Evaluate, ScoreIsForTheSideToMoveAndTheStartIsLevel) {
    int score = 1;
    TraceOf(position::kStartFen, &score);
    EXPECT_EQ(score, 0);
    int red = 0, black = 0;
    TraceOf("4k4/9/9/9/9/9/9/9/R8/3K5 w", &red);
    TraceOf("4k4/9/9/9/9/9/9/9/R8/3K5 b", &black);
    EXPECT_GT(red, 500);
    EXPECT_EQ(red, -black);
}

}  // namespace
