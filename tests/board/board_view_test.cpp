#include "board/board_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>

#include "app/settings.h"
#include "app/shell.h"
#include "arena/game.h"
#include "board/main_window.h"
#include "board/picture_holders.h"
#include "position/vocabulary.h"
#include "tests/app/shell_test_support.h"

namespace {

using position::MakeSquare;

TEST(Orientation, SquaresAndCellsBothWays) {
    struct Row {
        int x, y;
        bool turned;
        int cell;
    } rows[] = {
        {3, 3, false, 0},     // a9 at the top left
        {11, 12, false, 89},  // i0 at the bottom right
        {3, 3, true, 89},    {11, 12, true, 0}, {7, 8, false, 49}, {7, 8, true, 40},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(board::SquareToCell(row.x, row.y, row.turned), row.cell);
        EXPECT_EQ(board::CellToSquare(row.cell, row.turned), MakeSquare(row.x, row.y));
    }
    for (int cell = 0; cell < 90; ++cell) {
        for (const bool turned : {false, true}) {
            const int sq = board::CellToSquare(cell, turned);
            EXPECT_EQ(board::SquareToCell(position::SquareX(sq), position::SquareY(sq), turned),
                      cell);
        }
    }
}

TEST(Pictures, NumbersAndFileNames) {
    const std::pair<int, const char*> names[] = {
        {0, "OO"},   {1, "RK"},   {4, "RN"},   {7, "RP"},   {8, "BK"},   {14, "BP"},
        {15, "OOS"}, {16, "RKS"}, {29, "BPS"}, {30, "RKM"}, {31, "BKM"},
    };
    for (const auto& [n, name] : names) EXPECT_EQ(board::PieceImageName(n), name) << n;
    EXPECT_EQ(board::PictureNumber(0, true), 15);    // a highlighted empty square
    EXPECT_EQ(board::PictureNumber(16, false), 1);   // Red king
    EXPECT_EQ(board::PictureNumber(21, false), 4);   // a Red knight
    EXPECT_EQ(board::PictureNumber(32, true), 23);   // Black king, framed
    EXPECT_EQ(board::PictureNumber(47, false), 14);  // a Black pawn
}

class DrawTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { shell_test::StartApplication(); }
    void SetUp() override {
        app::ResetSettings();
        arena::ResetGame();
        board::ShowGame(&arena::Game().CurrentPosition, &arena::Game().ComputerPlaysRed);
        window = board::CreateMainForm(0);
    }
    void TearDown() override {
        board::SetMainForm(nullptr);
        delete window;
    }
    qint64 Shown(int cell) const { return window->imgSquares[cell]->pixmap().cacheKey(); }
    qint64 Picture(int n) const { return board::Holders(0).pieces[n].cacheKey(); }
    board::MainWindow* window = nullptr;
};

TEST_F(DrawTest, DrawSquareFollowsPositionOrientationAndMarks) {
    auto& position = arena::Game().CurrentPosition;
    const int sq = MakeSquare(7, 12);  // e0
    position.Squares[sq] = 16;
    board::DrawSquare(sq, false, false);
    EXPECT_EQ(Shown(85), Picture(1));
    board::DrawSquare(sq, true, false);
    EXPECT_EQ(Shown(85), Picture(16));
    app::Settings().Animation = false;  // no shake: the mark shows at once
    board::DrawSquare(sq, false, true);
    EXPECT_EQ(Shown(85), Picture(30));

    position.Squares[sq] = 20;  // not a king: an ordinary picture
    board::DrawSquare(sq, false, true);
    EXPECT_EQ(Shown(85), Picture(3));

    arena::Game().ComputerPlaysRed = true;
    board::DrawSquare(sq, false, false);
    EXPECT_EQ(Shown(4), Picture(3)) << "turned: e0 is in the top row";
    position.Squares[MakeSquare(3, 3)] = 0;
    board::DrawSquare(MakeSquare(3, 3), true, false);
    EXPECT_EQ(Shown(89), Picture(15));
}

TEST_F(DrawTest, StylesTickTheirItemAndAreRemembered) {
    board::LoadBoardStyle(3);
    EXPECT_TRUE(window->mnOptionsBoard[3]->isChecked());
    EXPECT_FALSE(window->mnOptionsBoard[0]->isChecked());
    EXPECT_EQ(app::Settings().BoardSmall, 3);
    EXPECT_FALSE(window->imgBoard->pixmap().isNull());
    board::LoadPieceStyle(5);
    EXPECT_TRUE(window->mnOptionsPieces[5]->isChecked());
    EXPECT_EQ(app::Settings().PiecesSmall, 5);
}

TEST_F(DrawTest, MissingPicturesKeepThePicturesHeld) {
    QTemporaryDir folder;
    app::SetAppFolderForTest(folder.path());
    const qint64 board = window->imgBoard->pixmap().cacheKey();
    board::LoadBoardStyle(1);  // no file: the held board stays
    EXPECT_EQ(window->imgBoard->pixmap().cacheKey(), board);
    EXPECT_TRUE(window->mnOptionsBoard[1]->isChecked());

    // A set with one picture only changes that picture.
    ASSERT_TRUE(QDir(folder.path()).mkpath("IMAGES_S/COMIC"));
    QPixmap red(41, 41);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(folder.filePath("IMAGES_S/COMIC/RK.GIF"), "PNG"));
    const qint64 before[2] = {Picture(1), Picture(8)};
    board::LoadPieceStyle(3);
    EXPECT_NE(Picture(1), before[0]);
    EXPECT_EQ(Picture(8), before[1]);
    EXPECT_EQ(window->imgSquares[85]->pixmap().toImage().pixelColor(20, 20), QColor(Qt::red))
        << "the board is redrawn with the new king";
    app::SetAppFolderForTest({});
}

// Files of a picture folder made for the test: each a plain colour.
void Put(const QTemporaryDir& folder, const QString& path, QColor colour, int side) {
    ASSERT_TRUE(QDir(folder.path()).mkpath(QFileInfo(folder.filePath(path)).path()));
    QPixmap picture(side, side);
    picture.fill(colour);
    ASSERT_TRUE(picture.save(folder.filePath(path), "PNG"));
}

TEST_F(DrawTest, PiecesFollowTheBoardAndBoardsTheLanguage) {
    QTemporaryDir folder;
    app::SetAppFolderForTest(folder.path());
    Put(folder, "IMAGES_S/GREEN.JPG", Qt::green, 8);
    Put(folder, "IMAGES_S/TRAD/GREEN.JPG", Qt::yellow, 8);
    Put(folder, "IMAGES_S/WOOD.JPG", Qt::gray, 8);  // no Traditional twin
    Put(folder, "IMAGES_S/COMIC/RK.GIF", Qt::red, 41);
    Put(folder, "IMAGES_S/COMIC/BK.GIF", Qt::blue, 41);
    Put(folder, "IMAGES_S/COMIC/GREEN/RK.GIF", Qt::darkGreen, 41);
    const auto boardColour = [&] { return window->imgBoard->pixmap().toImage().pixelColor(1, 1); };
    const auto pieceColour = [](int n) {
        return board::Holders(0).pieces[n].toImage().pixelColor(20, 20);
    };

    board::LoadBoardStyle(1);
    board::LoadPieceStyle(3);
    EXPECT_EQ(boardColour(), QColor(Qt::green));
    EXPECT_EQ(pieceColour(1), QColor(Qt::darkGreen)) << "the set made for the green board";
    EXPECT_EQ(pieceColour(8), QColor(Qt::blue)) << "missing there: the plain picture";

    board::LoadBoardStyle(0);  // a board with no set of its own: the plain pictures
    EXPECT_EQ(pieceColour(1), QColor(Qt::red));
    EXPECT_EQ(window->imgSquares[85]->pixmap().toImage().pixelColor(20, 20), QColor(Qt::red))
        << "the Red king is redrawn for the new board";
    EXPECT_TRUE(window->mnOptionsPieces[3]->isChecked());

    app::Settings().Language = 1;
    board::LoadBoardStyle(1);
    EXPECT_EQ(boardColour(), QColor(Qt::yellow)) << "the Traditional twin";
    EXPECT_EQ(pieceColour(1), QColor(Qt::darkGreen));
    board::LoadBoardStyle(0);
    EXPECT_EQ(boardColour(), QColor(Qt::gray)) << "no twin: the board itself";
    app::SetAppFolderForTest({});
}

TEST(Pictures, EverySizeNamesEveryStyle) {
    // The extra-large window offers the small window's styles under the same names.
    for (int index = 0; index < 6; ++index)
        EXPECT_STREQ(board::PieceFolderName(2, index), board::PieceFolderName(0, index));
    EXPECT_STREQ(board::PieceFolderName(2, 0), "WOOD");
    EXPECT_STREQ(board::BoardFileName(8), "MOVESKY.GIF");
}

}  // namespace
