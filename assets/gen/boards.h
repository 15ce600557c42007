#pragma once

#include <QImage>
#include <QRgb>
#include <QStringList>
#include <vector>

#include "board_grid.h"
#include "geometry.h"

namespace assets {

class Writer;

// A board's surface and the ink its grid is drawn in; the grid goes on last, once per script.
struct BoardGround {
    QImage image;
    BoardInk ink;
};

BoardGround OakBoard(const SizeSpec& size);
BoardGround GreenMarbleBoard(const SizeSpec& size);
BoardGround WhiteMarbleBoard(const SizeSpec& size);
BoardGround PaperBoard(const SizeSpec& size);
BoardGround CanvasBoard(const SizeSpec& size);
BoardGround DropsBoard(const SizeSpec& size);
BoardGround LightRedBoard(const SizeSpec& size);
BoardGround StudioBoard(const SizeSpec& size);
BoardGround SkyBoard(const SizeSpec& size);

// Traditional twins of the boards (river text 楚河 漢界) sit in this sub-folder of the size
// folder under the same file names.
inline constexpr char kTraditionalFolder[] = "TRAD";

// Board files a window size offers (index into kSizes), in menu order.
QStringList BoardFiles(int size);

// A board as written for one window size, with the colour around where pieces stand, which
// the pieces made for this board are blended against.
struct WrittenBoard {
    int size;
    QString file;
    QRgb matte;
};

// Writes every board file of every size, Simplified and Traditional.
std::vector<WrittenBoard> MakeBoards(Writer& writer);

}  // namespace assets
