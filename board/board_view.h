#pragma once
// The board as one board picture with 90 square pictures over it, in three window sizes and
// two orientations.
#include <string>

class QLabel;
struct PositionRecord;

namespace board {

// Geometry of one window size.
struct SizeGeometry {
    int pitch;       // distance between neighbouring cells
    int squareSize;  // a square picture is one pixel larger than the pitch
    int boardWidth, boardHeight;
    int clientWidth, clientHeight;
    const char* folder;  // picture folder beside the program: "IMAGES_S/", ...
};
// 0 small, 1 large, any other value extra large.
const SizeGeometry& GeometryFor(int windowSize);
// Index into the size tables: 0, 1 or 2.
int SizeIndex(int windowSize);

// Square (x 3..11, y 3..12) to cell index 0..89 and back; turned when the computer has Red,
// so the player's pieces stand at the bottom.
int SquareToCell(int x, int y, bool turned);
int CellToSquare(int cell, bool turned);

// File base name of picture n (0..31): "OO", "RK", ..., "BPS", "RKM", "BKM".
std::string PieceImageName(int n);
// The picture number for piece code pc (0 empty, 16..31 Red, 32..47 Black).
int PictureNumber(int pc, bool highlighted);

// The game the board shows: its position and whether the board is turned (the computer has
// Red, so the player's pieces stand at the bottom). Both are read at every draw, so their
// owner changes them in place and keeps them alive while the board draws; until then the
// board shows an empty position the right way up.
void ShowGame(const PositionRecord* position, const bool* turned);

// The cell showing square (x, y) by the current orientation.
QLabel* SquareImage(int x, int y);
// Redraws one cell from the current position; markKing shakes the cell (animation on) and
// shows a king as the loser.
void DrawSquare(int sq, bool highlighted, bool markKing);
// Redraws the source and destination squares of move mv.
void DrawMoveSquares(int mv, bool highlighted);
// Redraws all 90 cells.
void DrawBoard();
// The board and piece menu items' actions: load the style from disk (a missing or unreadable
// file keeps the picture already held), tick its item and remember it as the size's style.
// With the Traditional language the board's Traditional twin is taken when there is one; the
// pieces are those made for the board shown when there are such, so a board change reloads them.
void LoadBoardStyle(int index);
void LoadPieceStyle(int index);

}  // namespace board
