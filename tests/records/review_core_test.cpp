// The review's arithmetic: engine info lines, mate clamping, mistakes from a score table, the
// move list's rows, the file numbers, and our PGN files read back in each encoding we write.
#include "records/review_core.h"

#include <gtest/gtest.h>

#include "app/encoding.h"
#include "position/vocabulary.h"
#include "records/pgn.h"
#include "records/pgn_read.h"

namespace {

using records::MoveMark;

struct InfoRow {
    const char* line;
    bool read;
    int score;
    bool mate;
    const char* bestMove;
};

TEST(ReviewCore, InfoScores) {
    const InfoRow rows[] = {
        // vestra's UCCI form: the bare score from the side to move
        {"info depth 11 score -15 time 923 nodes 781028 pv h9g7 h0g2", true, -15, false, "h9g7"},
        // the UCI form of other engines
        {"info depth 12 score cp 87 nodes 10 nps 5 time 2 pv b0c2", true, 87, false, "b0c2"},
        {"info depth 5 score mate 3 nodes 10 pv h2e2", true, 1000, true, "h2e2"},
        {"info depth 5 score mate -2 pv a0a1", true, -1000, true, "a0a1"},
        // vestra's mates are scores near 30000
        {"info depth 9 score 29995 time 5 nodes 80 pv e1e2", true, 1000, true, "e1e2"},
        {"info depth 9 score -29990 time 5 nodes 80", true, -1000, true, ""},
        // a large material edge is clamped but is no mate
        {"info depth 9 score 1500 time 5 nodes 80 pv c3c4", true, 1000, false, "c3c4"},
        // lines the review does not score
        {"info string book hit", false, 0, false, ""},
        {"info depth 3 score", false, 0, false, ""},
        {"info depth 3 score cp x12", false, 0, false, ""},
        {"bestmove h2e2", false, 0, false, ""},
        {"", false, 0, false, ""},
    };
    for (const InfoRow& row : rows) {
        const auto info = records::ParseInfoScore(row.line);
        ASSERT_EQ(info.has_value(), row.read) << row.line;
        if (!info) continue;
        EXPECT_EQ(info->score, row.score) << row.line;
        EXPECT_EQ(info->mate, row.mate) << row.line;
        EXPECT_EQ(info->bestMove, row.bestMove) << row.line;
    }
}

struct MarkRow {
    std::vector<std::optional<int>> redScores;
    std::vector<MoveMark> marks;
};

TEST(ReviewCore, MistakesFromScores) {
    constexpr MoveMark n = MoveMark::kNone, m = MoveMark::kMistake, b = MoveMark::kBlunder;
    const MarkRow rows[] = {
        // a game of 0 plies has nothing to mark
        {{20}, {}},
        // Red's ply loses 150 (a mistake), 149 (nothing), 300 (a blunder)
        {{0, -150}, {m}},
        {{0, -149}, {n}},
        {{40, -260}, {b}},
        // Black's ply is judged from Black's side: Red's score going up is Black's loss
        {{0, 10, 170, 160, 470}, {n, m, n, b}},
        // a gain is never a mistake, however large
        {{-500, 400}, {n}},
        // a ply with either score unknown stays unmarked until both arrive
        {{0, std::nullopt, -400}, {n, n}},
        // mates count as the limit: won to merely winning is not marked, won to lost is
        {{30000, 900}, {n}},
        {{1000, -1000}, {b}},
        // already lost and still lost: clamping keeps it unmarked
        {{-1200, -2500}, {n}},
    };
    for (const MarkRow& row : rows) EXPECT_EQ(records::MarkMoves(row.redScores), row.marks);
    EXPECT_EQ(records::RedScore(35, 1), -35);
    EXPECT_EQ(records::RedScore(35, 0), 35);
}

TEST(ReviewCore, MoveRowsAndFileNumbers) {
    EXPECT_TRUE(records::MoveRows(0).empty());
    const auto rows = records::MoveRows(3);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ((std::vector<int>{rows[0].number, rows[0].redPly, rows[0].blackPly}),
              (std::vector<int>{1, 1, 2}));
    EXPECT_EQ((std::vector<int>{rows[1].number, rows[1].redPly, rows[1].blackPly}),
              (std::vector<int>{2, 3, 0}));
    // Red counts its files from its right, so "一" is at Red's right hand, the bottom right.
    EXPECT_EQ(records::FileLabels(0),
              (std::vector<std::string>{"九", "八", "七", "六", "五", "四", "三", "二", "一"}));
    // Black faces Red: its file 1 is at the top left, in full-width digits.
    EXPECT_EQ(records::FileLabels(1),
              (std::vector<std::string>{"１", "２", "３", "４", "５", "６", "７", "８", "９"}));
}

struct FileRow {
    int language;
    int codePage;
    std::vector<std::string> chinese;
};

TEST(ReviewCore, OurPgnFilesReadInEachEncoding) {
    const std::vector<std::uint16_t> moves = {
        static_cast<std::uint16_t>(position::IccsToMove("h2e2")),
        static_cast<std::uint16_t>(position::IccsToMove("h9g7")),
        static_cast<std::uint16_t>(position::IccsToMove("h0g2")),
        static_cast<std::uint16_t>(position::IccsToMove("i9h9"))};
    const FileRow rows[] = {
        {0, app::kCodePageGbk, {"炮二平五", "马８进７", "马二进三", "车９平８"}},
        {1, app::kCodePageGbk, {"炮二平五", "馬８進７", "傌二進三", "車９平８"}},
        // Big5 lacks 傌, so a Big5 game is written with 馬 and must still read as the same move
        {1, app::kCodePageBig5, {"炮二平五", "馬８進７", "馬二進三", "車９平８"}},
    };
    for (const FileRow& row : rows) {
        records::PgnGame game;
        game.RedName = "小明";
        game.BlackName = "关羽";
        game.EccoCode = "B05";
        game.RedResult = 2;
        game.ChineseMoves = row.chinese;
        game.Language = row.language;
        const std::string bytes = records::PgnFileBytes(records::PgnText(game), row.codePage);
        const records::ReadGame read = records::ReadPgnFileBytes(bytes);
        EXPECT_EQ(read.Error, "") << row.codePage;
        EXPECT_EQ(read.Moves, moves) << row.codePage;
        EXPECT_EQ(records::TagValue(read, "Red"), "小明");
        EXPECT_EQ(read.Result, "1/2-1/2");
    }
    // A move no legal move reads: the moves before it are kept and the fault is named.
    const records::ReadGame broken =
        records::ReadPgnFileBytes(app::Utf8ToCodePage(" 1. 炮二平五 炮二平五\r\n 1-0\r\n", 936));
    EXPECT_EQ(broken.Moves.size(), 1u);
    EXPECT_NE(broken.Error.find("炮二平五"), std::string::npos) << broken.Error;
}

}  // namespace
