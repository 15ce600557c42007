#include "board_grid.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace assets {
namespace {

// Pen for crisp lines: odd widths sit on pixel centres, even ones between pixels.
double LineWidth(const SizeSpec& size) { return size.pitch >= 72 ? 2.0 : 1.0; }

QPointF Snap(QPointF p, double width) {
    const double shift = std::fmod(width, 2.0) == 0.0 ? 0.5 : 0.0;
    return {p.x() + shift, p.y() + shift};
}

void Segment(QPainter& p, const SizeSpec& size, double c0, double r0, double c1, double r1,
             double width) {
    p.drawLine(Snap(GridPoint(size, c0, r0), width), Snap(GridPoint(size, c1, r1), width));
}

void Lines(QPainter& p, const SizeSpec& size, double width) {
    for (int row = 0; row < 10; ++row) Segment(p, size, 0, row, 8, row, width);
    for (int column = 0; column < 9; ++column) {
        if (column == 0 || column == 8) {
            Segment(p, size, column, 0, column, 9, width);
        } else {
            Segment(p, size, column, 0, column, 4, width);
            Segment(p, size, column, 5, column, 9, width);
        }
    }
    Segment(p, size, 3, 0, 5, 2, width);
    Segment(p, size, 5, 0, 3, 2, width);
    Segment(p, size, 3, 7, 5, 9, width);
    Segment(p, size, 5, 7, 3, 9, width);
}

// The little corner marks around the cannons' and pawns' starting points.
void Marks(QPainter& p, const SizeSpec& size, double width) {
    const double gap = std::max(3.0, std::round(size.pitch * 0.08));
    const double arm = std::round(size.pitch * 0.2);
    auto mark = [&](int column, int row) {
        const QPointF c = Snap(GridPoint(size, column, row), width);
        for (int dx : {-1, 1}) {
            if ((column == 0 && dx < 0) || (column == 8 && dx > 0)) continue;
            for (int dy : {-1, 1}) {
                const QPointF corner(c.x() + dx * gap, c.y() + dy * gap);
                const QPointF pts[3] = {QPointF(corner.x(), corner.y() + dy * arm), corner,
                                        QPointF(corner.x() + dx * arm, corner.y())};
                p.drawPolyline(pts, 3);
            }
        }
    };
    for (int row : {2, 7}) {
        mark(1, row);
        mark(7, row);
    }
    for (int row : {3, 6})
        for (int column = 0; column <= 8; column += 2) mark(column, row);
}

void Frame(QPainter& p, const SizeSpec& size, const QColor& colour, double weight) {
    const double w = std::round(weight * Scale(size));
    const double out = std::round(size.pitch * 0.11) + w / 2;
    const QPointF a = GridPoint(size, 0, 0), b = GridPoint(size, 8, 9);
    QPen pen(colour, w);
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(Snap(a, w) - QPointF(out, out), Snap(b, w) + QPointF(out, out)));
}

void RiverText(QPainter& p, const SizeSpec& size, const BoardInk& ink, bool traditional) {
    const QFont font = CjkFont(ink.textFont, ink.textWeight, traditional);
    const double px = size.pitch * 0.72;
    const struct {
        const char16_t* glyph;
        double column;
    } chars[] = {{u"楚", 1.5}, {u"河", 2.5}, {traditional ? u"漢" : u"汉", 5.5}, {u"界", 6.5}};
    // A hairline of the same ink keeps thin brush strokes from breaking up at the small size.
    p.setPen(QPen(ink.text, size.pitch * 0.012));
    p.setBrush(ink.text);
    for (const auto& c : chars)
        p.drawPath(
            CenteredText(QString::fromUtf16(c.glyph), font, px, GridPoint(size, c.column, 4.5)));
}

}  // namespace

QRgb Mix(QRgb a, QRgb b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    auto ch = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
    return qRgb(ch(qRed(a), qRed(b)), ch(qGreen(a), qGreen(b)), ch(qBlue(a), qBlue(b)));
}

QRgb Shade(QRgb c, double f) {
    auto ch = [f](int x) { return std::clamp(static_cast<int>(std::lround(x * f)), 0, 255); };
    return qRgb(ch(qRed(c)), ch(qGreen(c)), ch(qBlue(c)));
}

void DarkenEdges(QImage& board, const SizeSpec& size, double strength) {
    const double band = 10 * Scale(size);
    for (int y = 0; y < board.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(board.scanLine(y));
        const double dy = std::min(y, board.height() - 1 - y);
        for (int x = 0; x < board.width(); ++x) {
            const double d = std::min<double>(dy, std::min(x, board.width() - 1 - x));
            if (d >= band) continue;
            const double t = 1 - d / band;
            line[x] = Shade(line[x], 1 - strength * t * t);
        }
    }
}

void DrawGrid(QImage& board, const SizeSpec& size, const BoardInk& ink, bool traditional) {
    QPainter p(&board);
    p.setRenderHint(QPainter::Antialiasing);
    if (ink.river.alpha() > 0) {
        const QPointF a = GridPoint(size, 0, 4), b = GridPoint(size, 8, 5);
        p.fillRect(QRectF(a, b), ink.river);
    }
    const double width = LineWidth(size);
    auto strokes = [&](const QColor& colour, QPointF offset) {
        QPen pen(colour, width);
        pen.setCapStyle(Qt::SquareCap);
        pen.setJoinStyle(Qt::MiterJoin);
        p.save();
        p.translate(offset);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        Lines(p, size, width);
        Marks(p, size, width);
        Frame(p, size, colour, ink.frameWeight);
        p.restore();
    };
    if (ink.lineShadow.alpha() > 0) strokes(ink.lineShadow, QPointF(1, 1));
    strokes(ink.line, QPointF(0, 0));
    RiverText(p, size, ink, traditional);
}

}  // namespace assets
