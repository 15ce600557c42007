// The PGN file: exact texts, tag quoting, and games read back through the rules library.
#include "records/pgn.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/encoding.h"
#include "pgn_reader.h"
#include "position/cchess.h"
#include "position/vocabulary.h"
#include "records/replay.h"
#include "records/result.h"

namespace {

using records::PgnGame;

const std::vector<std::string> kSimplifiedMoves = {"炮二平五", "马８进７", "马二进三", "车９平８"};
const std::vector<std::string> kTraditionalMoves = {"炮二平五", "馬８進７", "馬二進三", "車９平８"};

PgnGame Game(int language, std::size_t plies, const char* ecco, const char* opening,
             const char* variation, int redResult) {
    PgnGame game;
    game.RedName = "小明";
    game.RedRating = 1500;
    game.BlackName = language == 1 ? "關羽" : "关羽";
    game.BlackRating = 1850;
    game.EccoCode = ecco;
    game.Opening = opening;
    game.Variation = variation;
    game.RedResult = redResult;
    const auto& moves = language == 1 ? kTraditionalMoves : kSimplifiedMoves;
    game.ChineseMoves.assign(moves.begin(), moves.begin() + static_cast<std::ptrdiff_t>(plies));
    game.Language = language;
    game.WebSite = "http://www.lumbrook.test";
    return game;
}

struct TextRow {
    PgnGame game;
    const char* expected;
};

TEST(Pgn, ExactText) {
    const TextRow rows[] = {
        // resigned before any move: the result token alone on the move line
        {Game(0, 0, "A00", "", "", records::kRedLost),
         "[Game \"Chinese Chess\"]\r\n"
         "[Red \"小明\"]\r\n"
         "[RedElo \"1500\"]\r\n"
         "[Black \"关羽\"]\r\n"
         "[BlackElo \"1850\"]\r\n"
         "[ECCO \"A00\"]\r\n"
         "[Opening \"\"]\r\n"
         "[Variation \"\"]\r\n"
         "[Result \"0-1\"]\r\n"
         " 0-1\r\n"
         "======================\r\n"
         "欢迎访问枰谱网\r\n"
         "推荐用云枰观赏棋谱\r\n"
         "http://www.lumbrook.test/\r\n"},
        {Game(1, 0, "A00", "", "", records::kRedWon),
         "[Game \"Chinese Chess\"]\r\n"
         "[Red \"小明\"]\r\n"
         "[RedElo \"1500\"]\r\n"
         "[Black \"關羽\"]\r\n"
         "[BlackElo \"1850\"]\r\n"
         "[ECCO \"A00\"]\r\n"
         "[Opening \"\"]\r\n"
         "[Variation \"\"]\r\n"
         "[Result \"1-0\"]\r\n"
         " 1-0\r\n"
         "======================\r\n"
         "歡迎訪問枰譜網\r\n"
         "推荐用雲枰觀賞棋譜\r\n"
         "http://www.lumbrook.test/\r\n"},
        // a full move ends its line; the result stands alone
        {Game(0, 2, "C00", "中炮对屏风马", "", records::kRedDrew),
         "[Game \"Chinese Chess\"]\r\n"
         "[Red \"小明\"]\r\n"
         "[RedElo \"1500\"]\r\n"
         "[Black \"关羽\"]\r\n"
         "[BlackElo \"1850\"]\r\n"
         "[ECCO \"C00\"]\r\n"
         "[Opening \"中炮对屏风马\"]\r\n"
         "[Variation \"\"]\r\n"
         "[Result \"1/2-1/2\"]\r\n"
         " 1. 炮二平五 马８进７\r\n"
         " 1/2-1/2\r\n"
         "======================\r\n"
         "欢迎访问枰谱网\r\n"
         "推荐用云枰观赏棋谱\r\n"
         "http://www.lumbrook.test/\r\n"},
        {Game(1, 2, "C00", "中炮對屏風馬", "", records::kRedLost),
         "[Game \"Chinese Chess\"]\r\n"
         "[Red \"小明\"]\r\n"
         "[RedElo \"1500\"]\r\n"
         "[Black \"關羽\"]\r\n"
         "[BlackElo \"1850\"]\r\n"
         "[ECCO \"C00\"]\r\n"
         "[Opening \"中炮對屏風馬\"]\r\n"
         "[Variation \"\"]\r\n"
         "[Result \"0-1\"]\r\n"
         " 1. 炮二平五 馬８進７\r\n"
         " 0-1\r\n"
         "======================\r\n"
         "歡迎訪問枰譜網\r\n"
         "推荐用雲枰觀賞棋譜\r\n"
         "http://www.lumbrook.test/\r\n"},
        // after Red's move the result finishes the line
        {Game(0, 3, "C01", "中炮对屏风马", "红进三路马", records::kRedWon),
         "[Game \"Chinese Chess\"]\r\n"
         "[Red \"小明\"]\r\n"
         "[RedElo \"1500\"]\r\n"
         "[Black \"关羽\"]\r\n"
         "[BlackElo \"1850\"]\r\n"
         "[ECCO \"C01\"]\r\n"
         "[Opening \"中炮对屏风马\"]\r\n"
         "[Variation \"红进三路马\"]\r\n"
         "[Result \"1-0\"]\r\n"
         " 1. 炮二平五 马８进７\r\n"
         " 2. 马二进三 1-0\r\n"
         "======================\r\n"
         "欢迎访问枰谱网\r\n"
         "推荐用云枰观赏棋谱\r\n"
         "http://www.lumbrook.test/\r\n"},
        {Game(1, 3, "C01", "中炮對屏風馬", "紅進三路馬", records::kRedDrew),
         "[Game \"Chinese Chess\"]\r\n"
         "[Red \"小明\"]\r\n"
         "[RedElo \"1500\"]\r\n"
         "[Black \"關羽\"]\r\n"
         "[BlackElo \"1850\"]\r\n"
         "[ECCO \"C01\"]\r\n"
         "[Opening \"中炮對屏風馬\"]\r\n"
         "[Variation \"紅進三路馬\"]\r\n"
         "[Result \"1/2-1/2\"]\r\n"
         " 1. 炮二平五 馬８進７\r\n"
         " 2. 馬二進三 1/2-1/2\r\n"
         "======================\r\n"
         "歡迎訪問枰譜網\r\n"
         "推荐用雲枰觀賞棋譜\r\n"
         "http://www.lumbrook.test/\r\n"},
        {Game(0, 4, "C02", "中炮对屏风马", "红进三路马", records::kRedLost),
         "[Game \"Chinese Chess\"]\r\n"
         "[Red \"小明\"]\r\n"
         "[RedElo \"1500\"]\r\n"
         "[Black \"关羽\"]\r\n"
         "[BlackElo \"1850\"]\r\n"
         "[ECCO \"C02\"]\r\n"
         "[Opening \"中炮对屏风马\"]\r\n"
         "[Variation \"红进三路马\"]\r\n"
         "[Result \"0-1\"]\r\n"
         " 1. 炮二平五 马８进７\r\n"
         " 2. 马二进三 车９平８\r\n"
         " 0-1\r\n"
         "======================\r\n"
         "欢迎访问枰谱网\r\n"
         "推荐用云枰观赏棋谱\r\n"
         "http://www.lumbrook.test/\r\n"},
        // the site address already ending in "/" gets no second one
        {[] {
             PgnGame game = Game(1, 4, "C02", "中炮對屏風馬", "紅進三路馬", records::kRedWon);
             game.WebSite = "https://www.lumbrook.test/";
             return game;
         }(),
         "[Game \"Chinese Chess\"]\r\n"
         "[Red \"小明\"]\r\n"
         "[RedElo \"1500\"]\r\n"
         "[Black \"關羽\"]\r\n"
         "[BlackElo \"1850\"]\r\n"
         "[ECCO \"C02\"]\r\n"
         "[Opening \"中炮對屏風馬\"]\r\n"
         "[Variation \"紅進三路馬\"]\r\n"
         "[Result \"1-0\"]\r\n"
         " 1. 炮二平五 馬８進７\r\n"
         " 2. 馬二進三 車９平８\r\n"
         " 1-0\r\n"
         "======================\r\n"
         "歡迎訪問枰譜網\r\n"
         "推荐用雲枰觀賞棋譜\r\n"
         "https://www.lumbrook.test/\r\n"},
    };
    for (const TextRow& row : rows) {
        SCOPED_TRACE(row.expected);
        EXPECT_EQ(records::PgnText(row.game), row.expected);
    }
}

TEST(Pgn, TagValuesAreQuotedAsTheStandardSays) {
    struct Row {
        const char* value;
        const char* quoted;
    };
    const Row rows[] = {
        {"小明", "小明"},
        {"say \"hi\"", "say \\\"hi\\\""},
        {"a\\b", "a\\\\b"},
        {"\\\"", "\\\\\\\""},  // a backslash before a quote: each gets its own
        {"", ""},
        {"line\r\nbreak\t", "line  break "},  // a tag value holds no control characters
    };
    for (const Row& row : rows) EXPECT_EQ(records::PgnTagValue(row.value), row.quoted);

    PgnGame game = Game(0, 0, "A00", "", "", records::kRedWon);
    game.RedName = "\"]\r\n[Result \"0-1";
    const std::string text = records::PgnText(game);
    EXPECT_NE(text.find("\r\n[Red \"\\\"]  [Result \\\"0-1\"]\r\n"), std::string::npos);
}

// A game played by picking legal moves with a fixed sequence of numbers: long enough to meet
// captures, checks and pieces standing together on a file.
std::vector<std::uint16_t> LongGame(int plies) {
    auto record = std::make_unique<PositionRecord>();
    std::vector<std::uint16_t> game;
    std::uint32_t seed = 20260101;
    while (static_cast<int>(game.size()) < plies) {
        const position::Board board = BoardOf(*record);
        position::Move moves[position::kMaxMoves];
        std::vector<position::Move> legal;
        const int count = position::GenerateMoves(board, moves);
        for (int i = 0; i < count; ++i)
            if (position::IsLegal(board, moves[i])) legal.push_back(moves[i]);
        if (legal.empty()) break;
        seed = seed * 1664525u + 1013904223u;
        const position::Move move = legal[(seed >> 8) % legal.size()];
        std::int32_t status = 0;
        if (CchessTryMove(*record, status, move) == 0) break;
        game.push_back(move);
        if (status & StatusMate) break;
    }
    return game;
}

TEST(Pgn, GamesReadBackThroughTheRules) {
    const std::vector<std::uint16_t> opening = {
        static_cast<std::uint16_t>(position::CoordToMove("H2-E2")),
        static_cast<std::uint16_t>(position::CoordToMove("H9-G7")),
        static_cast<std::uint16_t>(position::CoordToMove("H0-G2")),
        static_cast<std::uint16_t>(position::CoordToMove("I9-H9")),
    };
    std::vector<std::vector<std::uint16_t>> games;
    for (std::size_t n = 0; n <= opening.size(); ++n)
        games.emplace_back(opening.begin(), opening.begin() + static_cast<std::ptrdiff_t>(n));
    games.push_back(LongGame(120));
    ASSERT_GE(games.back().size(), 60u);

    struct Setting {
        int language;
        int codePage;
        position::Script script;
    };
    const Setting settings[] = {
        {0, 936, position::Script::kSimplified},
        {1, 950, position::Script::kTraditional},
        {1, 936, position::Script::kTraditional},
    };
    for (const Setting& setting : settings) {
        for (const auto& moves : games) {
            SCOPED_TRACE(testing::Message() << setting.codePage << " plies " << moves.size());
            const auto plies = records::ReplayGame(moves, setting.language, setting.codePage);
            ASSERT_EQ(plies.size(), moves.size());
            PgnGame game = Game(setting.language, 0, "C02", "中炮", "", records::kRedDrew);
            // Quotes and backslashes in names must survive the file.
            game.RedName = "小\"明\\";
            game.BlackName = "張飛";
            for (const auto& ply : plies) game.ChineseMoves.push_back(ply.Chinese);

            const std::string bytes =
                records::PgnFileBytes(records::PgnText(game), setting.codePage);
            const records_test::ReadGame read =
                records_test::ReadPgn(app::CodePageToUtf8(bytes, setting.codePage), setting.script,
                                      setting.codePage == 950);
            ASSERT_EQ(read.Error, "");
            EXPECT_EQ(read.Moves, moves);
            EXPECT_EQ(read.Result, "1/2-1/2");
            ASSERT_EQ(read.Tags.size(), 9u);
            EXPECT_EQ(read.Tags[1], (std::pair<std::string, std::string>("Red", "小\"明\\")));
            EXPECT_EQ(read.Tags[3], (std::pair<std::string, std::string>("Black", "張飛")));
            EXPECT_EQ(read.Tags[6], (std::pair<std::string, std::string>("Opening", "中炮")));
            EXPECT_EQ(read.Footer.size(), 4u);
        }
    }
}

}  // namespace
