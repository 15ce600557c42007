// The review window on its own: the move list in both scripts, stepping by keys, buttons and
// clicks, one of our PGN files opened, the judgement from a scripted engine, and the engine
// told to stop and quit when the window closes.
#include "records/review_window.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include "app/common.h"
#include "app/encoding.h"
#include "app/settings.h"
#include "position/vocabulary.h"
#include "records/pgn.h"
#include "records/review_board.h"

namespace {

std::vector<std::uint16_t> Moves(std::initializer_list<const char*> iccs) {
    std::vector<std::uint16_t> moves;
    for (const char* m : iccs) moves.push_back(static_cast<std::uint16_t>(position::IccsToMove(m)));
    return moves;
}

class ReviewWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        app::Settings().Language = 0;
        // No engine unless a test writes a script: the window must work without one.
        records::SetReviewEngineForTest(dir.filePath("no-such-engine"), {});
    }
    void TearDown() override {
        records::SetReviewEngineForTest({}, {});
        app::SetFileChooserForTest({});
        app::Settings().Language = 0;
    }
    void UseScriptedEngine(const std::string& blocks) {
        QFile file(dir.filePath("script.txt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(("@ucci\nucciok\n" + blocks).c_str());
        file.close();
        records::SetReviewEngineForTest(SCRIPTED_ENGINE,
                                        {dir.filePath("script.txt"), dir.filePath("engine.log")});
    }
    QString EngineLog() const {
        QFile file(dir.filePath("engine.log"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    static std::vector<std::string> Row(const records::ReviewWindow& w, int row) {
        std::vector<std::string> cells;
        for (int c = 0; c < 3; ++c) {
            const QTableWidgetItem* item = w.lstMoves->item(row, c);
            cells.push_back(item ? item->text().toStdString() : "<none>");
        }
        return cells;
    }

    QTemporaryDir dir;
};

TEST_F(ReviewWindowTest, MoveListInEachScriptAndStepping) {
    const auto moves = Moves({"h2e2", "h9g7", "h0g2", "i9h9", "i0h0"});
    struct ScriptRow {
        int language;
        std::vector<std::string> first, second, third;
    };
    const ScriptRow rows[] = {
        {0, {"1.", "炮二平五", "马８进７"}, {"2.", "马二进三", "车９平８"}, {"3.", "车一平二", ""}},
        {1, {"1.", "炮二平五", "馬８進７"}, {"2.", "傌二進三", "車９平８"}, {"3.", "俥一平二", ""}},
    };
    for (const ScriptRow& row : rows) {
        app::Settings().Language = static_cast<int16_t>(row.language);
        records::ReviewWindow w(0);
        w.LoadGame("甲 - 乙", moves);
        ASSERT_EQ(w.lstMoves->rowCount(), 3);
        EXPECT_EQ(Row(w, 0), row.first);
        EXPECT_EQ(Row(w, 1), row.second);
        EXPECT_EQ(Row(w, 2), row.third);
        EXPECT_NE(w.lblOpening->text().indexOf("B"), -1) << w.lblOpening->text().toStdString();
    }

    app::Settings().Language = 0;
    records::ReviewWindow w(0);
    w.LoadGame("甲 - 乙", moves);
    EXPECT_EQ(w.CurrentPly(), 5);  // a finished game opens at its end
    QTest::keyClick(&w, Qt::Key_Home);
    EXPECT_EQ(w.CurrentPly(), 0);
    QTest::keyClick(&w, Qt::Key_Left);  // nothing before the start
    EXPECT_EQ(w.CurrentPly(), 0);
    QTest::keyClick(&w, Qt::Key_Right);
    QTest::keyClick(&w, Qt::Key_Right);
    EXPECT_EQ(w.CurrentPly(), 2);
    EXPECT_EQ(w.lstMoves->currentRow(), 0);
    EXPECT_EQ(w.lstMoves->currentColumn(), 2);
    QTest::keyClick(&w, Qt::Key_End);
    EXPECT_EQ(w.CurrentPly(), 5);
    w.btnNext->click();  // nothing after the end
    EXPECT_EQ(w.CurrentPly(), 5);
    w.btnPrevious->click();
    EXPECT_EQ(w.CurrentPly(), 4);
    w.btnFirst->click();
    EXPECT_EQ(w.CurrentPly(), 0);
    w.btnLast->click();
    EXPECT_EQ(w.CurrentPly(), 5);
    // A click on Black's move of row 2 goes to ply 4; the empty cell after the last move and
    // the move numbers go nowhere.
    emit w.lstMoves->cellClicked(1, 2);
    EXPECT_EQ(w.CurrentPly(), 4);
    emit w.lstMoves->cellClicked(2, 2);
    emit w.lstMoves->cellClicked(0, 0);
    EXPECT_EQ(w.CurrentPly(), 4);
    // The board draws at every ply without pictures of its own.
    EXPECT_FALSE(w.imgReviewBoard->grab().isNull());
}

TEST_F(ReviewWindowTest, OurPgnFileOpensFromTheButtonAndSteps) {
    records::PgnGame game;
    game.RedName = "小明";
    game.BlackName = "关羽";
    game.EccoCode = "B05";
    game.RedResult = 1;
    game.ChineseMoves = {"炮二平五", "马８进７", "马二进三", "车９平８"};
    const QString path = dir.filePath("game.pgn");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(
            records::PgnFileBytes(records::PgnText(game), app::kCodePageGbk)));
    }
    std::vector<std::string> asked;
    QString answer = path;
    app::SetFileChooserForTest([&](const QString& title, const QString& name) {
        asked.push_back((title + "|" + name).toStdString());
        return answer;
    });
    records::ReviewWindow w(1);
    w.btnOpen->click();
    ASSERT_EQ(asked, std::vector<std::string>{"打开棋谱文件|"});  // an open dialog, no name
    EXPECT_EQ(w.lblTitle->text(), QString("小明 - 关羽"));
    ASSERT_EQ(w.Plies(), 4);
    EXPECT_EQ(Row(w, 1), (std::vector<std::string>{"2.", "马二进三", "车９平８"}));
    QTest::keyClick(&w, Qt::Key_Home);
    for (int ply = 1; ply <= 4; ++ply) {
        QTest::keyClick(&w, Qt::Key_Right);
        EXPECT_EQ(w.CurrentPly(), ply);
    }

    // A file that is no PGN of ours leaves the game shown.
    {
        QFile file(dir.filePath("other.pgn"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Event \"x\"]\r\n 1. e4 e5\r\n");
    }
    std::vector<std::string> shown;
    app::SetMessageSinkForTest([&](const app::MessageRecord& box) {
        shown.push_back(box.text.toStdString());
        return QMessageBox::Ok;
    });
    answer = dir.filePath("other.pgn");
    w.btnOpen->click();
    app::SetMessageSinkForTest({});
    EXPECT_EQ(w.Plies(), 4);
    EXPECT_EQ(shown.size(), 1u);
}

TEST_F(ReviewWindowTest, EngineScoresMarkTheMistakeAndSuggestABetterMove) {
    // From the side to move: Red's 马二进三 is answered by a position Black leads by 300.
    UseScriptedEngine(
        "@go\ninfo depth 1 score 5 time 1 nodes 9 pv h2e2 h9g7\n"
        "info depth 2 score 20 time 1 nodes 99 pv h2e2 h9g7\nbestmove h2e2\n"
        "@go\ninfo depth 2 score 300 time 1 nodes 99 pv h9g7\nbestmove h9g7\n"
        "@go\ninfo depth 2 score -290 time 1 nodes 99 pv b0c2\nbestmove b0c2\n");
    records::ReviewWindow w(0);
    w.spnNodes->setValue(5000);
    w.LoadGame("", Moves({"h0g2", "h9g7"}));
    EXPECT_EQ(w.prgAnalysis->maximum(), 3);
    QTRY_COMPARE_WITH_TIMEOUT(w.prgAnalysis->value(), 3, 10000);
    EXPECT_EQ(w.RedScores(), (std::vector<std::optional<int>>{20, -300, -290}));
    EXPECT_EQ(w.Marks(), (std::vector<records::MoveMark>{records::MoveMark::kBlunder,
                                                         records::MoveMark::kNone}));
    EXPECT_EQ(Row(w, 0), (std::vector<std::string>{"1.", "马二进三??", "马８进７"}));
    w.GoTo(1);
    EXPECT_NE(w.lblJudgement->text().indexOf("炮二平五"), -1)
        << w.lblJudgement->text().toStdString();
    const QString log = EngineLog();
    EXPECT_TRUE(log.contains("position startpos \ngo nodes 5000\n")) << log.toStdString();
    EXPECT_TRUE(log.contains("position startpos  moves h0g2 h9g7\ngo nodes 5000\n"));
}

TEST_F(ReviewWindowTest, ClosingTheWindowStopsTheEngine) {
    // The engine never finishes its first search.
    UseScriptedEngine("@go\ninfo depth 1 score 5 time 1 nodes 9 pv h2e2\n");
    auto* w = new records::ReviewWindow(0);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    w->LoadGame("", Moves({"h2e2"}));
    QTRY_VERIFY_WITH_TIMEOUT(EngineLog().contains("go nodes 1000000"), 10000);
    EXPECT_EQ(w->prgAnalysis->value(), 0);
    w->close();
    QTRY_VERIFY_WITH_TIMEOUT(EngineLog().endsWith("go nodes 1000000\nstop\nquit\n"), 5000);
}

TEST_F(ReviewWindowTest, GameWithoutMoves) {
    UseScriptedEngine("@go\ninfo depth 1 score 12 time 1 nodes 9 pv h2e2\nbestmove h2e2\n");
    records::ReviewWindow w(2);
    w.LoadGame("", {});
    EXPECT_EQ(w.lstMoves->rowCount(), 0);
    EXPECT_EQ(w.Plies(), 0);
    for (Qt::Key key : {Qt::Key_Right, Qt::Key_End, Qt::Key_Left}) QTest::keyClick(&w, key);
    EXPECT_EQ(w.CurrentPly(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(w.prgAnalysis->value(), 1, 10000);
    EXPECT_EQ(w.RedScores(), (std::vector<std::optional<int>>{12}));
    EXPECT_TRUE(w.Marks().empty());
}

}  // namespace
