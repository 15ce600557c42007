#pragma once
// The pictures of the board and the 32 square pictures of one window size, loaded once and
// copied from while playing. They start as pictures drawn by the program itself, so a board is
// shown even when no picture file can be read.
#include <QPixmap>
#include <array>

namespace board {

struct PictureHolders {
    QPixmap board;
    std::array<QPixmap, 32> pieces;
};

// The holders of a window size (0 small, 1 large, other extra large), made on first use.
PictureHolders& Holders(int windowSize);

// Board file of style index (0..8) and piece folder of style index (0..5); every size offers the
// same names (the large one the first 7 boards and 4 sets).
const char* BoardFileName(int index);
const char* PieceFolderName(int windowSize, int index);

}  // namespace board
