// The cartoon set: ink outlines, flat colours with one cel shadow, and a round bold script.
#include <QPainterPath>

#include "fonts.h"
#include "pieces.h"

namespace assets {

void ComicPiece(QPainter& p, double size, Side side, int type) {
    const Disc d(size, 0.08);
    const double r = d.radius - size * 0.01;
    const bool red = side == Side::Red;
    // Black in the classic dark green.
    const QColor ring = red ? QColor(238, 70, 52) : QColor(34, 104, 66);
    const QColor outline(24, 18, 16);
    const double line = size * 0.05;

    p.setPen(QPen(outline, line));
    p.setBrush(ring.darker(150));
    p.drawEllipse(d.edge, r, r);
    p.setBrush(ring);
    p.drawEllipse(d.face, r, r);

    const double inner = r * 0.74;
    QPainterPath face;
    face.addEllipse(d.face, inner, inner);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 247, 222));
    p.drawPath(face);
    QPainterPath lit;
    lit.addEllipse(d.face - QPointF(inner * 0.18, inner * 0.2), inner * 0.95, inner * 0.95);
    p.setBrush(QColor(236, 214, 170));
    p.drawPath(face.subtracted(lit));
    p.setPen(QPen(outline, size * 0.035));
    p.setBrush(Qt::NoBrush);
    p.drawPath(face);

    // A white fleck on the rim sells the plastic.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 230));
    p.save();
    p.translate(d.face);
    p.rotate(-40);
    p.drawEllipse(QPointF(0, -r * 0.87), r * 0.2, r * 0.075);
    p.restore();

    const QColor ink = red ? QColor(206, 36, 24) : QColor(14, 70, 40);
    p.setPen(QPen(ink, size * 0.012));
    p.setBrush(ink);
    p.drawPath(CenteredText(PieceGlyph(side, type, true), CjkFont(FontKind::Sans, QFont::Black),
                            size * 0.44, d.face));
}

}  // namespace assets
