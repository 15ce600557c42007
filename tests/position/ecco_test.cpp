// The ECCO opening classifier: the built-in table, well-known openings per family, the other
// wing, transpositions, the packed handle and the names in both code pages.
#include "position/ecco.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "position/cchess.h"
#include "position/notation.h"
#include "position/vocabulary.h"

namespace {

using position::EccoLine;
using position::Move;

std::vector<Move> Iccs(const char* text) {
    auto moves = position::MovesFromIccs(text);
    EXPECT_TRUE(moves.has_value()) << text;
    return moves.value_or(std::vector<Move>{});
}

std::string CodeOf(const char* iccs) { return position::ClassifyOpening(Iccs(iccs)).code; }

// Joined four-character codes of a game, as the game record hands them to EccoIndex.
std::string CodeText(const std::vector<Move>& moves) {
    PositionRecord record;
    std::string text;
    for (Move mv : moves) {
        text += position::DwordToText(CchessMove2File(mv, record));
        std::int32_t status = 0;
        CchessTryMove(record, status, mv);
    }
    return text;
}

std::vector<Move> Mirrored(const std::vector<Move>& moves) {
    std::vector<Move> out;
    for (Move mv : moves) {
        const int src = position::Source(mv), dst = position::Destination(mv);
        out.push_back(position::MakeMoveCode((14 - (src & 15)) | (src & ~15),
                                             (14 - (dst & 15)) | (dst & ~15)));
    }
    return out;
}

TEST(EccoTable, RowsAreWellFormedAndLegal) {
    EXPECT_TRUE(position::EccoTableErrors().empty())
        << position::EccoTableErrors().front();  // moves that are no legal move, bad codes
    std::map<std::string, const EccoLine*> firstOfCode;
    for (const EccoLine& line : position::EccoLines()) {
        // A code may have several lines (move orders the scheme lists apart); one name for all.
        const auto [first, added] = firstOfCode.try_emplace(line.code, &line);
        if (!added) {
            EXPECT_EQ(first->second->opening[0], line.opening[0]) << line.code;
            EXPECT_EQ(first->second->variation[0], line.variation[0]) << line.code;
        }
        EXPECT_TRUE(line.source == "confirmed" || line.source == "confirmed-name" ||
                    line.source == "recalled")
            << line.code;
        for (int part = 0; part < 2; ++part) {
            const std::string& simplified = part == 0 ? line.opening[0] : line.variation[0];
            const std::string& traditional = part == 0 ? line.opening[1] : line.variation[1];
            EXPECT_EQ(simplified.empty(), traditional.empty()) << line.code;
            // Every name must have a form in both code pages the client may use.
            EXPECT_EQ(position::Utf8ToAnsi(simplified, 936).empty(), simplified.empty())
                << line.code;
            EXPECT_EQ(position::Utf8ToAnsi(traditional, 950).empty(), traditional.empty())
                << line.code;
        }
    }
    EXPECT_TRUE(firstOfCode.count("A00"));
}

// Each line's own moves, played as they stand and on the other wing, land on its code. Lines
// with open plies are reached through their deeper rows instead.
TEST(EccoTable, EveryLineClassifiesAsItsOwnCode) {
    for (const EccoLine& line : position::EccoLines()) {
        if (std::count(line.moves.begin(), line.moves.end(), Move{0}) != 0) continue;
        EXPECT_EQ(position::ClassifyOpening(line.moves).code, line.code);
        EXPECT_EQ(position::ClassifyOpening(Mirrored(line.moves)).code, line.code) << "mirrored";
    }
}

struct OpeningRow {
    const char* iccs;
    const char* code;
};

// Well-known openings of each family with the code they must get.
const OpeningRow kOpenings[] = {
    {"", "A00"},                                              // no moves
    {"e3e4", "A00"},                                          // central pawn: no line starts so
    {"f0e1", "A01"},                                          // advisor
    {"h0i2", "A02"},                                          // edge horse
    {"g0e2", "A10"},                                          // elephant
    {"g0e2 h7d7", "A30"},                                     // elephant against left cross-palace
    {"h0g2 g6g5", "A41"},                                     // horse against the 7th pawn
    {"h0g2 g6g5 b2e2", "A44"},                                // horse turned central cannon
    {"h2f2 h9g7", "A51"},                                     // palace-corner cannon
    {"h2d2", "A60"},                                          // cross-palace cannon
    {"h2e2", "B00"},                                          // central cannon
    {"h2e2 h9g7 h0g2", "B05"},                                // left horse, screen not yet formed
    {"h2e2 b9c7 h0g2 h7f7 i0h0 h9g7", "B31"},                 // sandwiched horses
    {"h2e2 h9g7 h0g2 i9h9 i0h0 b9c7", "C00"},                 // screen horses
    {"h2e2 h9g7 h0g2 i9h9 i0h0 g6g5 h0h6 b9c7 c3c4", "C30"},  // rook across, both 7th pawns
    {"h2e2 h9g7 h0g2 i9h9 i0h0 g6g5 h0h6 b9c7 c3c4 h7i7", "C40"},  // cannon offers rook trade
    {"h2e2 h7e7", "D00"},                                          // same-direction cannons
    {"h2e2 h7e7 h0g2 h9g7 i0h0 i9i8", "D20"},  // straight rook against ranked rook
    {"h2e2 b7e7", "D50"},                      // opposite-direction cannons
    {"c3c4", "E00"},                           // pawn opening
    {"c3c4 b7c7", "E10"},                      // against the pawn-base cannon
    {"c3c4 g6g5", "E40"},                      // both pawns
    // master lines whose code the scheme's pages give
    {"h0g2 g6g5 b2e2", "A44"},                                          // horse, then cannon
    {"h2e2 b9c7 h0g2 h7f7 i0h0 h9g7", "B31"},                           // sandwiched horses
    {"h2e2 b9c7 h0g2 h7f7 i0h0 h9g7 b2d2 a6a5 b0a2", "B45"},            // five-six, edge horse
    {"h2e2 h9g7 h0g2 i9h9 i0h0 g6g5 h0h6 b9c7 b0c2 c6c5", "C20"},       // two-headed snake
    {"h2e2 h9g7 h0g2 i9h9 i0h0 g6g5 c3c4 b9c7 b2c2 a6a5 b0a2 a9b9 a0b0 b7b3", "C66"},
    {"h2e2 h7e7 h0g2 h9g7 i0h0 i9i8 h0h6", "D24"},  // same-direction, rook across
    {"h2e2 b7e7", "D50"},
};

TEST(EccoClassify, WellKnownOpenings) {
    for (const auto& row : kOpenings) EXPECT_EQ(CodeOf(row.iccs), row.code) << row.iccs;
}

TEST(EccoClassify, OtherWingAndTranspositionsMeetTheSameLine) {
    const struct {
        const char* iccs;
        const char* code;
    } rows[] = {
        // screen horses with the left cannon central
        {"b2e2 b9c7 b0c2 a9b9 a0b0 h9g7", "C00"},
        // the same position with horses and rooks in another order
        {"h2e2 b9c7 h0g2 h9g7 i0h0 i9h9", "C00"},
        // pawn opening on the other wing
        {"g3g4 h7g7", "E10"},
        // elephant on the other side against the mirrored reply
        {"c0e2 b7f7", "A30"},
    };
    for (const auto& row : rows) EXPECT_EQ(CodeOf(row.iccs), row.code) << row.iccs;
}

// A side may slip one move of its own into a line; its first move still decides the opening,
// and a line played move for move beats one reached with a slipped move.
TEST(EccoClassify, ExtraMoveBeforeTheLineCompletes) {
    const struct {
        const char* iccs;
        const char* code;
    } rows[] = {
        // Red's edge pawn before the right rook still meets the screen horses
        {"h2e2 h9g7 h0g2 i9h9 a3a4 b9c7 i0h0", "C00"},
        // Black's edge pawn before the right horse: Red's third pawn line is still met
        {"h2e2 h9g7 h0g2 i9h9 i0h0 a6a5 g3g4 b9c7", "C03"},
        // the pawn opening answered by the elephant stays so when the 7th pawn follows
        {"c3c4 c9e7 h0g2 g6g5", "E01"},
        // a first move outside the line is no slipped move: the pawn opening stays E
        {"c3c4 h9g7 h2e2", "E05"},
        // rook across with both 7th pawns, then the five-seven cannons: still C3
        {"h2e2 h9g7 h0g2 i9h9 i0h0 g6g5 h0h6 b9c7 c3c4 c9e7 b2c2", "C30"},
        // two moves slipped in are too many: the game keeps the left horse
        {"h2e2 h9g7 h0g2 i9h9 a3a4 a6a5 i3i4 b9c7 i0h0", "B05"},
    };
    for (const auto& row : rows) EXPECT_EQ(CodeOf(row.iccs), row.code) << row.iccs;
}

// A game that leaves the lines keeps the deepest code reached; an open ply takes any move.
TEST(EccoClassify, DeepestReachedAndOpenPlies) {
    EXPECT_EQ(CodeOf("h2e2 h9g7 h0g2 i9h9 i0h0 b9c7 a3a4 a6a5 a4a5 a9a5"), "C00");
    // left cannon blocks the rook, then the right cannon goes central whatever Red played
    EXPECT_EQ(CodeOf("h2e2 h9g7 h0g2 i9h9 i0h0 h7h3 a3a4 b7e7"), "D30");
    EXPECT_EQ(CodeOf("h2e2 h9g7 h0g2 i9h9 i0h0 h7h3 i3i4 b7e7"), "D30");
}

TEST(EccoIndex, HandleLayoutAndReadingStops) {
    const std::vector<Move> screen = Iccs("h2e2 h9g7 h0g2 i9h9 i0h0 b9c7");
    const std::int32_t handle = EccoIndex(CodeText(screen).c_str());
    EXPECT_EQ(handle, 'C' | '0' << 8 | '0' << 16);
    EXPECT_EQ(position::DwordToText(handle).substr(0, 3), "C00");
    EXPECT_EQ(EccoIndex(""), 'A' | '0' << 8 | '0' << 16);
    // an unreadable code ends the reading: the game keeps what it had reached
    const std::string cut = CodeText(Iccs("h2e2 h9g7")) + "ZZZZ" + CodeText(screen).substr(8);
    EXPECT_EQ(EccoIndex(cut.c_str()), 'B' | '0' << 8 | '5' << 16);
    // a code for a move that is not legal here ends it too (the king cannot go two rows)
    EXPECT_EQ(EccoIndex((CodeText(Iccs("h2e2")) + "K5+2" + CodeText(screen).substr(4)).c_str()),
              'B' | '0' << 8 | '0' << 16);
}

TEST(EccoIndex, NamesInBothScriptsAndCodePages) {
    const std::int32_t handle = EccoIndex(CodeText(Iccs("h2e2 h9g7 h0g2 i9h9 i0h0 b9c7")).c_str());
    const struct {
        int language, codePage;
        const char* utf8;
    } rows[] = {
        {0, 936, "中炮对屏风马"},
        {1, 936, "中炮對屏風馬"},
        {1, 950, "中炮對屏風馬"},
        {0, 950, "中炮對屏風馬"},  // Big5 lacks the Simplified forms
    };
    for (const auto& row : rows) {
        EccoInitOpenVar(row.language, row.codePage);
        EXPECT_EQ(std::string(EccoOpening(handle)), position::Utf8ToAnsi(row.utf8, row.codePage))
            << row.language << " " << row.codePage;
        EXPECT_STREQ(EccoVariation(handle), "");
    }
    EccoInitOpenVar(0, 936);
    const std::int32_t d24 =
        EccoIndex(CodeText(Iccs("h2e2 h7e7 h0g2 h9g7 i0h0 i9i8 h0h6")).c_str());
    EXPECT_EQ(std::string(EccoVariation(d24)), position::Utf8ToAnsi("红过河车", 936));
    EXPECT_STREQ(EccoOpening('Z' | '9' << 8 | '9' << 16), "");
}

TEST(EccoCommandInput, IccsLines) {
    EXPECT_EQ(position::MovesFromIccs("")->size(), 0u);
    EXPECT_EQ(position::MovesFromIccs("  h2e2   h9g7 \r")->size(), 2u);
    EXPECT_FALSE(position::MovesFromIccs("h2e2 h9g6"));  // illegal
    EXPECT_FALSE(position::MovesFromIccs("h2e2 x9g7"));  // not a square
    EXPECT_FALSE(position::MovesFromIccs("h2e2h9g7"));   // moves must be separated
}

}  // namespace
