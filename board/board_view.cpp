#include "board/board_view.h"

#include <QFile>
#include <QLabel>
#include <QPixmap>
#include <array>

#include "app/settings.h"
#include "app/shell.h"
#include "board/animation.h"
#include "board/main_window.h"
#include "board/picture_holders.h"
#include "position/cchess.h"
#include "position/vocabulary.h"

namespace board {
namespace {

constexpr SizeGeometry kGeometry[3] = {
    {40, 41, 377, 417, 475, 481, "IMAGES_S/"},
    {56, 57, 521, 577, 619, 641, "IMAGES_L/"},
    {72, 73, 665, 737, 763, 801, "IMAGES_X/"},
};

constexpr const char* kBoardFiles[] = {"WOOD.JPG",     "GREEN.JPG",    "WHITE.JPG",
                                       "SHEET.JPG",    "CANVAS.JPG",   "DROPS.JPG",
                                       "QIANHONG.GIF", "XQSTUDIO.GIF", "MOVESKY.GIF"};
// Pictures 30 and 31: the kings shown as the loser.
constexpr int kRedKingLost = 30, kBlackKingLost = 31;

constexpr const char* kPieceFolders[] = {"WOOD",  "DELICATE", "POLISH",
                                         "COMIC", "XQSTUDIO", "MOVESKY"};

// Twins of the board files whose river reads 漢界, for the Traditional language.
constexpr char kTraditionalBoards[] = "TRAD/";

struct ShownGame {
    const PositionRecord* position = nullptr;
    const bool* turned = nullptr;
};

ShownGame& Shown() {
    static ShownGame shown;
    return shown;
}

bool Turned() { return Shown().turned && *Shown().turned; }

int PieceOn(int sq) { return Shown().position ? Shown().position->Squares[sq & 255] : 0; }

// The stored style of the current size.
int16_t& BoardSetting(int size) {
    auto& s = app::Settings();
    return size == 0 ? s.BoardSmall : size == 1 ? s.BoardLarge : s.BoardXLarge;
}
int16_t& PieceSetting(int size) {
    auto& s = app::Settings();
    return size == 0 ? s.PiecesSmall : size == 1 ? s.PiecesLarge : s.PiecesXLarge;
}

void Tick(const std::vector<QAction*>& items, int index) {
    for (size_t i = 0; i < items.size(); ++i) items[i]->setChecked(static_cast<int>(i) == index);
}

// A GIF edge is either drawn or not, so a set's soft rim is blended into one board beforehand:
// the set folder holds such a set per board in the sub-folder named after the board file
// ("POLISH/GREEN/"). Pictures missing there come from the plain, hard-edged set.
void LoadPieces(int windowSize, int index) {
    PictureHolders& holders = Holders(windowSize);
    const QString folder = app::DataFolder() + GeometryFor(windowSize).folder +
                           PieceFolderName(windowSize, index) + "/";
    const QString board =
        QString(BoardFileName(BoardSetting(SizeIndex(windowSize)))).section('.', 0, 0) + "/";
    for (int n = 0; n < 32; ++n) {
        const QString name = QString::fromStdString(PieceImageName(n)) + ".GIF";
        QPixmap picture;
        if (picture.load(folder + board + name) || picture.load(folder + name)) {
            holders.pieces[n] = picture;
        }
    }
}

}  // namespace

int SizeIndex(int windowSize) { return windowSize == 0 ? 0 : windowSize == 1 ? 1 : 2; }
const SizeGeometry& GeometryFor(int windowSize) { return kGeometry[SizeIndex(windowSize)]; }

int SquareToCell(int x, int y, bool turned) {
    return turned ? (12 - y) * 9 + (11 - x) : (y - 3) * 9 + (x - 3);
}

int CellToSquare(int cell, bool turned) {
    return turned ? position::MakeSquare(11 - cell % 9, 12 - cell / 9)
                  : position::MakeSquare(cell % 9 + 3, cell / 9 + 3);
}

std::string PieceImageName(int n) {
    if (n == kRedKingLost) return "RKM";
    if (n == kBlackKingLost) return "BKM";
    if (n >= 15) return PieceImageName(n - 15) + "S";
    if (n == 0) return "OO";
    std::string name(1, n <= 7 ? 'R' : 'B');
    name += position::PieceLetter(n <= 7 ? n - 1 : n - 8);
    return name;
}

int PictureNumber(int pc, bool highlighted) {
    int n = 0;
    if (pc != 0) n = position::PieceType(pc) + (pc < 32 ? 1 : 8);
    return highlighted ? n + 15 : n;
}

const char* BoardFileName(int index) { return kBoardFiles[index]; }
const char* PieceFolderName(int /*windowSize*/, int index) { return kPieceFolders[index]; }

void ShowGame(const PositionRecord* position, const bool* turned) {
    Shown().position = position;
    Shown().turned = turned;
}

QLabel* SquareImage(int x, int y) {
    MainWindow* window = MainForm();
    if (!window) return nullptr;
    const int cell = SquareToCell(x, y, Turned());
    if (cell < 0 || cell >= 90) return nullptr;
    return window->imgSquares[cell];
}

void DrawSquare(int sq, bool highlighted, bool markKing) {
    MainWindow* window = MainForm();
    if (!window) return;
    const int pc = PieceOn(sq);
    int n = PictureNumber(pc, highlighted);
    QLabel* cell = SquareImage(position::SquareX(sq), position::SquareY(sq));
    if (!cell) return;
    if (markKing) {
        if (app::Settings().Animation) ShakeSquare(sq);
        // A side's king holds the side's first piece code.
        if (pc == position::SideBase(position::kRed)) n = kRedKingLost;
        if (pc == position::SideBase(position::kBlack)) n = kBlackKingLost;
    }
    cell->setPixmap(Holders(window->windowSize()).pieces[n]);
}

void DrawMoveSquares(int mv, bool highlighted) {
    DrawSquare(position::MoveSrc(mv), highlighted, false);
    DrawSquare(position::MoveDst(mv), highlighted, false);
}

void DrawBoard() {
    for (int y = 3; y <= 12; ++y) {
        for (int x = 3; x <= 11; ++x) DrawSquare(position::MakeSquare(x, y), false, false);
    }
}

void LoadBoardStyle(int index) {
    MainWindow* window = MainForm();
    if (!window) return;
    const int size = window->windowSize();
    PictureHolders& holders = Holders(size);
    const QString folder = app::DataFolder() + GeometryFor(size).folder;
    const bool traditional = app::Settings().Language == 1;
    QPixmap picture;
    if ((traditional && picture.load(folder + kTraditionalBoards + BoardFileName(index))) ||
        picture.load(folder + BoardFileName(index))) {
        holders.board = picture;
    }
    window->imgBoard->setPixmap(holders.board);
    Tick(window->mnOptionsBoard, index);
    BoardSetting(SizeIndex(size)) = static_cast<int16_t>(index);
    // The pieces follow the board they stand on.
    LoadPieces(size, PieceSetting(SizeIndex(size)));
    DrawBoard();
}

void LoadPieceStyle(int index) {
    MainWindow* window = MainForm();
    if (!window) return;
    const int size = window->windowSize();
    LoadPieces(size, index);
    Tick(window->mnOptionsPieces, index);
    DrawBoard();
    PieceSetting(SizeIndex(size)) = static_cast<int16_t>(index);
}

}  // namespace board
