#pragma once

#include <QColor>
#include <QImage>

#include "fonts.h"
#include "geometry.h"

namespace assets {

// How a board style inks the grid over its background.
struct BoardInk {
    QColor line;
    QColor text;
    FontKind textFont = FontKind::Kai;
    int textWeight = QFont::Normal;
    // A faint stroke one pixel below-right of each line reads as ink pressed into the surface.
    QColor lineShadow = Qt::transparent;
    // Tint of the river band between the two halves; transparent for none.
    QColor river = Qt::transparent;
    double frameWeight = 2.0;
};

// The 9 x 10 grid, river text, palace diagonals, cannon and pawn marks and the outer frame,
// each point exactly at the centre of its screen cell. The river reads 楚河 汉界, or 楚河 漢界 in
// Traditional characters.
void DrawGrid(QImage& board, const SizeSpec& size, const BoardInk& ink, bool traditional = false);

// Builds a picture of the size's board dimensions from a per-pixel function of (u, v), the
// position in small-board pixels, so a texture looks the same at every size.
template <class F>
QImage PixelBoard(const SizeSpec& size, F colourAt) {
    QImage image(size.boardWidth, size.boardHeight, QImage::Format_RGB32);
    const double k = 1.0 / Scale(size);
    for (int y = 0; y < image.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) line[x] = colourAt(x * k, y * k);
    }
    return image;
}

// Linear mix of two colours, t in [0, 1].
QRgb Mix(QRgb a, QRgb b, double t);
// Multiplies the brightness of a colour by f, clipped.
QRgb Shade(QRgb c, double f);

// A slightly darker band along the picture's edge, as on a real board's bevel.
void DarkenEdges(QImage& board, const SizeSpec& size, double strength);

}  // namespace assets
