// Flat boards in plain colours, saved as GIF like the studio programs they imitate in spirit.
#include <QPainter>

#include "board_grid.h"
#include "boards.h"

namespace assets {
namespace {

QImage Plain(const SizeSpec& size, const QColor& colour) {
    QImage board(size.boardWidth, size.boardHeight, QImage::Format_RGB32);
    board.fill(colour);
    return board;
}

// A border band inset from the picture's edge.
void Band(QImage& board, const SizeSpec& size, const QColor& colour, double inset, double width) {
    QPainter p(&board);
    const double k = Scale(size);
    const double w = std::max(1.0, std::round(width * k)), in = std::round(inset * k);
    p.setPen(QPen(colour, w, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawRect(
        QRectF(in + w / 2, in + w / 2, board.width() - 2 * in - w, board.height() - 2 * in - w));
}

}  // namespace

BoardGround LightRedBoard(const SizeSpec& size) {
    QImage board = Plain(size, QColor(248, 214, 204));
    Band(board, size, QColor(236, 178, 166), 0, 6);
    Band(board, size, QColor(196, 90, 80), 6, 1);
    return {board,
            {.line = QColor(150, 38, 36),
             .text = QColor(170, 44, 40),
             .textFont = FontKind::Serif,
             .textWeight = QFont::Bold,
             .river = QColor(252, 228, 220)}};
}

BoardGround StudioBoard(const SizeSpec& size) {
    QImage board = Plain(size, QColor(242, 226, 170));
    Band(board, size, QColor(104, 70, 36), 0, 5);
    Band(board, size, QColor(226, 200, 136), 5, 2);
    return {board,
            {.line = QColor(20, 20, 20),
             .text = QColor(20, 20, 20),
             .textFont = FontKind::Kai,
             .frameWeight = 3}};
}

BoardGround SkyBoard(const SizeSpec& size) {
    QImage board = Plain(size, QColor(218, 234, 246));
    Band(board, size, QColor(72, 118, 170), 0, 3);
    return {board,
            {.line = QColor(36, 72, 128),
             .text = QColor(36, 90, 160),
             .textFont = FontKind::Sans,
             .textWeight = QFont::Bold,
             .river = QColor(240, 247, 252),
             .frameWeight = 1.5}};
}

}  // namespace assets
