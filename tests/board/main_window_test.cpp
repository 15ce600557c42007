#include "board/main_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "app/common.h"
#include "app/settings.h"
#include "app/settings_store.h"
#include "arena/game.h"
#include "assets/resources.h"
#include "tests/app/shell_test_support.h"

namespace {

class MainWindowTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { shell_test::StartApplication(); }
    void SetUp() override {
        app::ResetSettings();
        arena::ResetGame();
    }
    void TearDown() override {
        board::SetMainForm(nullptr);
        delete window;
    }
    void Create(int size) {
        window = board::CreateMainForm(size);
        window->show();
    }
    QRect Geometry(const char* name) const {
        const auto* widget = window->findChild<QWidget*>(name);
        return widget ? widget->geometry() : QRect();
    }
    board::MainWindow* window = nullptr;
    shell_test::Recorder recorder;
    std::vector<QString>& messages = recorder.messages;
};

TEST_F(MainWindowTest, LayoutOfEachSize) {
    struct Row {
        int size;
        const char* name;
        QSize client;
        QRect board, computer, rank, message, retract, advert, next, lastCell;
        int boardItems, pieceItems;
    } rows[] = {
        {0,
         "frmMainSmall",
         {475, 481},
         {0, 0, 377, 417},
         {378, 0, 97, 121},
         {376, 312, 97, 17},
         {0, 192, 377, 33},
         {0, 416, 65, 33},
         {64, 416, 249, 65},
         {312, 448, 65, 33},
         {328, 368, 41, 41},
         9,
         6},
        {1,
         "frmMainLarge",
         {619, 641},
         {0, 0, 521, 577},
         {522, 0, 97, 121},
         {520, 472, 97, 17},
         {0, 272, 521, 33},
         {0, 576, 73, 65},
         {136, 576, 249, 65},
         {448, 576, 73, 65},
         {456, 512, 57, 57},
         7,
         4},
        {7,
         "frmMainXLarge",
         {763, 801},
         {0, 0, 665, 737},
         {666, 0, 97, 121},
         {664, 624, 97, 17},
         {0, 344, 665, 33},
         {0, 736, 105, 65},
         {208, 736, 249, 65},
         {560, 736, 105, 65},
         {584, 656, 73, 73},
         9,
         6},
    };
    for (const Row& row : rows) {
        Create(row.size);
        EXPECT_EQ(window->objectName(), row.name);
        EXPECT_EQ(window->centralWidget()->size(), row.client);
        EXPECT_EQ(Geometry("imgBoard"), row.board);
        EXPECT_EQ(Geometry("imgComputer"), row.computer);
        EXPECT_EQ(Geometry("lblRank"), row.rank);
        EXPECT_EQ(Geometry("lblMessage"), row.message);
        EXPECT_EQ(Geometry("btnRetract"), row.retract);
        EXPECT_EQ(Geometry("web"), row.advert);
        EXPECT_EQ(Geometry("btnNext"), row.next);
        EXPECT_EQ(Geometry("btnWeibo"), Geometry("btnResign"));
        EXPECT_EQ(Geometry("imgSquares_89"), row.lastCell);
        EXPECT_EQ(window->mnOptionsBoard.size(), size_t(row.boardItems));
        EXPECT_EQ(window->mnOptionsPieces.size(), size_t(row.pieceItems));
        EXPECT_TRUE(window->findChild<QLabel*>("lblThinking")->isHidden());
        board::SetMainForm(nullptr);
        delete window;
        window = nullptr;
    }
    Create(1);
    EXPECT_EQ(window->mnOptionsBoard[6]->text(), "浅红象棋(&L)");
}

// The window is its menu bar over its client area and nothing more, also after the Traditional
// font has changed the menu bar's height; and it opens on the screen.
TEST_F(MainWindowTest, WindowFitsMenuBarAndClientInBothScripts) {
    for (int size : {0, 1, 7}) {
        for (bool traditional : {false, true}) {
            Create(size);
            if (traditional) app::SetTraditionalFont(window);
            QApplication::processEvents();
            const int client = window->centralWidget()->height();
            EXPECT_EQ(window->height(), window->menuBar()->height() + client)
                << size << " " << traditional;
            EXPECT_EQ(window->centralWidget()->geometry().bottom(), window->height() - 1);
            EXPECT_TRUE(
                window->screen()->availableGeometry().contains(window->geometry().topLeft()));
            board::SetMainForm(nullptr);
            delete window;
            window = nullptr;
        }
    }
}

TEST_F(MainWindowTest, CaptionsInBothScripts) {
    InitLumbrookResources();
    // The advertisement strip is a picture of text, so it has a twin in each script.
    const auto advertShows = [this](const char* file) {
        const QImage shown = window->web->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage expected = QImage(file).convertToFormat(QImage::Format_RGB32);
        return !expected.isNull() && shown == expected;
    };
    Create(0);
    EXPECT_TRUE(advertShows(":/res/advert.gif"));
    EXPECT_EQ(window->findChild<QAction*>("mnArenaNext")->text(), "下一场(&N)");
    EXPECT_EQ(window->findChild<QAction*>("mnArenaNext")->shortcut(), QKeySequence("Ctrl+N"));
    EXPECT_EQ(window->findChild<QAction*>("mnGameWeibo")->shortcut(), QKeySequence("Ctrl+W"));
    EXPECT_EQ(window->findChild<QAction*>("mnHelpAbout")->text(), "关于云枰(&A)");
    EXPECT_EQ(window->findChild<QAction*>("mnOptionsBoard_1")->text(), "绿色大理石(&B)");
    EXPECT_EQ(window->btnNext->text(), "下一场");
    board::SetMainForm(nullptr);
    delete window;

    app::Settings().Language = 1;
    Create(0);
    EXPECT_TRUE(advertShows(":/res/advert_tc.gif"));
    window->SetTraditionalMenuCaptions();
    EXPECT_EQ(window->findChild<QAction*>("mnHelpAbout")->text(), "關于雲枰(&A)");
    EXPECT_EQ(window->findChild<QAction*>("mnOptionsWeibo")->text(), "微博選項(&O)...");
    EXPECT_EQ(window->findChild<QMenu*>("mnOptionsLanguage_")->title(), "語言/&Language");
    EXPECT_EQ(window->findChild<QAction*>("mnOptionsLanguage_1")->text(),
              "繁體中文/&Traditional Chinese");
    EXPECT_EQ(window->findChild<QAction*>("mnOptionsBoard_1")->text(), "綠色大理石(&B)");
    EXPECT_EQ(window->findChild<QAction*>("mnOptionsPieces_1")->text(), "精緻(&B)");
}

TEST_F(MainWindowTest, WindowSizeAndLanguageTakeEffectAtTheNextStart) {
    Create(0);
    window->mnOptionsWindow[0]->setChecked(true);
    window->mnOptionsLanguage[0]->setChecked(true);
    window->mnOptionsWindow[0]->trigger();  // already ticked: nothing
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(window->mnOptionsWindow[0]->isChecked());

    window->mnOptionsWindow[2]->trigger();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "显示模式已经更改，重新启动程序后才能生效。");
    EXPECT_TRUE(window->mnOptionsWindow[2]->isChecked());
    EXPECT_FALSE(window->mnOptionsWindow[0]->isChecked());
    EXPECT_EQ(app::UserSettings().Read("Options", "Window"), "2");
    EXPECT_EQ(app::Settings().WindowSize, 0) << "the running window keeps its size";

    window->mnOptionsLanguage[1]->trigger();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1], "语言已经更改，重新启动程序后才能生效。") << "still in the old script";
    EXPECT_EQ(app::UserSettings().Read("Options", "Language"), "1");
    EXPECT_EQ(app::Settings().Language, 0);

    const bool sounds = app::Settings().Sounds;
    window->mnOptionsSounds->trigger();
    EXPECT_EQ(app::Settings().Sounds, !sounds);
    EXPECT_EQ(window->mnOptionsSounds->isChecked(), !sounds);
}

TEST_F(MainWindowTest, GameButtonsAnswerAnyPressAndEnterDoesNothing) {
    Create(1);
    QSignalSpy retract(window->mnGameRetract, &QAction::triggered);
    QSignalSpy next(window->mnArenaNext, &QAction::triggered);
    QTest::mousePress(window->btnRetract, Qt::RightButton);
    EXPECT_EQ(retract.count(), 1);
    QTest::mousePress(window->btnNext, Qt::LeftButton);
    EXPECT_EQ(next.count(), 1);
    EXPECT_FALSE(window->btnRetract->hasFocus());
    EXPECT_EQ(window->btnRetract->focusPolicy(), Qt::NoFocus);

    window->activateWindow();
    window->btnBlur->setFocus();
    QTest::keyClick(window, Qt::Key_Return);
    QTest::keyClick(window->btnBlur, Qt::Key_Enter);
    EXPECT_EQ(retract.count(), 1);
    EXPECT_EQ(next.count(), 1);
}

TEST_F(MainWindowTest, CellPressesAndDoubleClicks) {
    Create(0);
    QSignalSpy cells(window, &board::MainWindow::cellPressed);
    QTest::mousePress(window->imgSquares[0], Qt::MiddleButton);
    ASSERT_EQ(cells.count(), 1);
    EXPECT_EQ(cells[0][0].toInt(), 0);
    QSignalSpy account(window->mnArenaAccount, &QAction::triggered);
    QSignalSpy select(window->mnArenaSelect, &QAction::triggered);
    QTest::mouseDClick(window->lblPlayer, Qt::LeftButton);
    QTest::mouseDClick(window->imgComputer, Qt::LeftButton);
    EXPECT_EQ(account.count(), 1);
    EXPECT_EQ(select.count(), 1);
}

}  // namespace
