// Hair, beards and hats: what tells the ladder's faces apart most at a glance.
#include "portrait_parts.h"

#include <cmath>

namespace assets::portrait {
namespace {

// The crown of a cap: an ellipse cut off flat at its brim line.
void Dome(QPainter& p, QPointF centre, double rx, double ry, double brim) {
    QPainterPath cut;
    cut.addRect(QRectF(0, 0, kPortraitWidth, brim));
    p.drawPath(Ellipse(centre, rx, ry).intersected(cut));
}

}  // namespace

void HairBehind(QPainter& p, const Character& who, const Head& h) {
    p.setPen(Qt::NoPen);
    p.setBrush(who.hairColour);
    switch (who.hair) {
        case Hair::Long:
            p.drawRoundedRect(QRectF(h.c.x() - h.rx - 4, h.c.y() - 12, 2 * h.rx + 8, 58), 10, 10);
            break;
        case Hair::Bob:
            p.drawRoundedRect(QRectF(h.c.x() - h.rx - 4, h.c.y() - 14, 2 * h.rx + 8, 30), 8, 8);
            break;
        case Hair::Pigtails:
            for (int s : {-1, 1}) p.drawEllipse(h.c + QPointF(s * (h.rx + 5), -2), 8, 9);
            break;
        case Hair::Ponytail: {
            QPainterPath tail;
            tail.moveTo(h.c + QPointF(h.rx - 6, -h.ry + 6));
            tail.cubicTo(h.c + QPointF(h.rx + 16, -h.ry + 4), h.c + QPointF(h.rx + 14, 10),
                         h.c + QPointF(h.rx + 6, 26));
            tail.cubicTo(h.c + QPointF(h.rx + 6, 8), h.c + QPointF(h.rx + 2, -6),
                         h.c + QPointF(h.rx - 6, -h.ry + 6));
            p.drawPath(tail);
            break;
        }
        case Hair::Bun:
            p.drawEllipse(QPointF(h.c.x(), h.Top() - 3), 10, 8.5);
            break;
        default:
            break;
    }
    if (who.hair != Hair::Bald && who.hair != Hair::Receding)
        p.drawEllipse(h.c + QPointF(0, -3), h.rx + 2.5, h.ry + 1);
}

void HairFront(QPainter& p, const Character& who, const Head& h) {
    const QPainterPath head = Ellipse(h.c, h.rx + 0.5, h.ry + 0.5);
    p.setPen(Qt::NoPen);
    p.setBrush(who.hairColour);
    const double top = h.Top();
    QPainterPath cover;
    switch (who.hair) {
        case Hair::Spiky: {
            QPolygonF spikes;
            spikes << QPointF(h.c.x() - h.rx - 3, h.c.y() - 2);
            for (int i = 0; i <= 8; ++i) {
                const double x = h.c.x() - h.rx + i * (2 * h.rx / 8);
                spikes << QPointF(x, (i % 2) ? top - 6 : top + 12 + (i == 4 ? 2 : 0));
            }
            spikes << QPointF(h.c.x() + h.rx + 3, h.c.y() - 2) << QPointF(h.c.x(), top - 3);
            QPainterPath s;
            s.addPolygon(spikes);
            QPainterPath fringe;
            fringe.addRect(QRectF(h.c.x() - h.rx - 4, top - 8, 2 * h.rx + 8, 18));
            p.drawPath(s.intersected(Ellipse(h.c + QPointF(0, -3), h.rx + 3, h.ry + 6)));
            p.drawPath(fringe.intersected(head));
            return;
        }
        case Hair::Bald:
            for (int s : {-1, 1})
                p.drawEllipse(QPointF(h.c.x() + s * (h.rx - 1), h.c.y() - 5), 4, 7);
            return;
        case Hair::Receding: {
            // Short sides and a few strands combed over the crown.
            QPainterPath sides;
            for (int s : {-1, 1})
                sides.addEllipse(QPointF(h.c.x() + s * (h.rx - 3), h.c.y() - 8), 4.5, 8);
            p.drawPath(sides.intersected(Ellipse(h.c, h.rx + 1.5, h.ry + 1)));
            p.setPen(QPen(who.hairColour, 1.1, Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            for (int i = 0; i < 3; ++i)
                p.drawArc(QRectF(h.c.x() - 14 + i * 2, top + 1.5 + i * 1.6, 28, 14), 40 * 16,
                          100 * 16);
            return;
        }
        case Hair::Parted:
            cover.moveTo(h.c.x() - h.rx - 2, h.c.y() - 2);
            cover.lineTo(h.c.x() - h.rx - 2, top - 4);
            cover.lineTo(h.c.x() + h.rx + 2, top - 4);
            cover.lineTo(h.c.x() + h.rx + 2, h.c.y() - 4);
            cover.quadTo(h.c.x() + 4, top + 2, h.c.x() - 6, top + 5);
            cover.quadTo(h.c.x() - h.rx + 4, top + 12, h.c.x() - h.rx - 2, h.c.y() - 2);
            break;
        case Hair::Bob:
        case Hair::Long:
        case Hair::Pigtails:
            cover.addRect(QRectF(h.c.x() - h.rx - 3, top - 4, 2 * h.rx + 6, 15));
            break;
        default: {
            cover.moveTo(h.c.x() - h.rx - 2, h.c.y() - 1);
            cover.lineTo(h.c.x() - h.rx - 2, top - 4);
            cover.lineTo(h.c.x() + h.rx + 2, top - 4);
            cover.lineTo(h.c.x() + h.rx + 2, h.c.y() - 1);
            cover.quadTo(h.c.x() + 10, top + 6, h.c.x(), top + 10);
            cover.quadTo(h.c.x() - 10, top + 6, h.c.x() - h.rx - 2, h.c.y() - 1);
            break;
        }
    }
    p.drawPath(cover.intersected(Ellipse(h.c + QPointF(0, -2), h.rx + 2.5, h.ry + 2)));
    // A sheen line gives the hair volume.
    p.setPen(QPen(who.hairColour.lighter(170), 1.0, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(h.c.x() - h.rx + 5, top + 1, 14, 10), 90 * 16, 70 * 16);
}

void BeardOf(QPainter& p, const Character& who, const Head& h) {
    const QColor colour = who.hair == Hair::Bald ? kWhite : who.hairColour;
    const double mouthY = h.c.y() + 13;
    p.setPen(QPen(colour.darker(115), 0.6));
    p.setBrush(colour);
    switch (who.beard) {
        case Beard::None:
            return;
        case Beard::Moustache:
            break;
        case Beard::Goatee:
            p.drawPolygon(
                QPolygonF({QPointF(h.c.x() - 4, mouthY + 5), QPointF(h.c.x() + 4, mouthY + 5),
                           QPointF(h.c.x(), mouthY + 14)}));
            break;
        case Beard::Full: {
            QPainterPath jaw = Ellipse(h.c + QPointF(0, 1.5), h.rx - 0.5, h.ry + 1);
            QPainterPath below;
            below.addRect(QRectF(h.c.x() - h.rx - 2, mouthY - 4, 2 * h.rx + 4, h.ry + 6));
            QPainterPath mouth = Ellipse(QPointF(h.c.x(), mouthY + 1), 6.5, 4);
            p.setBrush(colour.lighter(135));
            p.drawPath(jaw.intersected(below).subtracted(mouth));
            p.setPen(QPen(QColor(70, 40, 30), 1.3, Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            p.drawArc(QRectF(h.c.x() - 5, mouthY - 3, 10, 6), 205 * 16, 130 * 16);
            break;
        }
        case Beard::Long: {
            QPainterPath flow;
            flow.moveTo(h.c.x() - 9, mouthY + 2);
            flow.cubicTo(h.c.x() - 12, mouthY + 18, h.c.x() - 4, mouthY + 30, h.c.x() + 1,
                         mouthY + 40);
            flow.cubicTo(h.c.x() + 3, mouthY + 28, h.c.x() + 12, mouthY + 18, h.c.x() + 9,
                         mouthY + 2);
            flow.closeSubpath();
            p.drawPath(flow);
            p.setPen(QPen(colour.darker(125), 0.6));
            for (int i = -1; i <= 1; ++i)
                p.drawLine(QPointF(h.c.x() + i * 3.5, mouthY + 8),
                           QPointF(h.c.x() + i * 1.5 + 0.5, mouthY + 30));
            break;
        }
    }
    // Moustache, drooping further with age.
    const double droop = who.age == Age::Elder ? 7 : 3;
    p.setPen(QPen(colour.darker(115), 0.6));
    p.setBrush(colour);
    for (int s : {-1, 1}) {
        QPainterPath m;
        m.moveTo(h.c.x(), mouthY - 3.5);
        m.quadTo(h.c.x() + s * 6, mouthY - 5.5, h.c.x() + s * 9, mouthY - 3 + droop);
        m.quadTo(h.c.x() + s * 5, mouthY - 1, h.c.x(), mouthY - 1.5);
        p.drawPath(m);
    }
}

void HatOf(QPainter& p, const Character& who, const Head& h) {
    const double top = h.Top();
    const QColor c = who.hatColour;
    p.setPen(QPen(c.darker(150), 0.8));
    p.setBrush(c);
    switch (who.hat) {
        case Hat::None:
            return;
        case Hat::Cap: {
            Dome(p, QPointF(h.c.x(), top + 9), h.rx + 2, 15, top + 9);
            p.setBrush(c.darker(120));
            p.drawRoundedRect(QRectF(h.c.x() - 4, top + 5, 34, 5), 2.5, 2.5);
            p.setBrush(c.lighter(140));
            p.drawEllipse(QPointF(h.c.x(), top - 5.5), 2, 1.5);
            break;
        }
        case Hat::Beanie: {
            Dome(p, QPointF(h.c.x(), top + 10), h.rx + 2.5, 17, top + 8);
            p.setBrush(c.darker(115));
            p.drawRoundedRect(QRectF(h.c.x() - h.rx - 3, top + 4, 2 * h.rx + 6, 7), 3, 3);
            p.setBrush(Qt::white);
            p.drawEllipse(QPointF(h.c.x(), top - 8), 4.5, 4.5);
            break;
        }
        case Hat::Headband:
            p.drawRect(QRectF(h.c.x() - h.rx - 1, top + 9, 2 * h.rx + 2, 4.5));
            p.drawPolygon(
                QPolygonF({QPointF(h.c.x() + h.rx, top + 11), QPointF(h.c.x() + h.rx + 9, top + 6),
                           QPointF(h.c.x() + h.rx + 8, top + 12)}));
            p.drawPolygon(QPolygonF({QPointF(h.c.x() + h.rx, top + 11),
                                     QPointF(h.c.x() + h.rx + 10, top + 17),
                                     QPointF(h.c.x() + h.rx + 6, top + 19)}));
            break;
        case Hat::Beret: {
            p.drawEllipse(QPointF(h.c.x() - 3, top + 1), h.rx + 4, 7.5);
            p.drawLine(QPointF(h.c.x() - 3, top - 6.5), QPointF(h.c.x() - 1, top - 9));
            break;
        }
        case Hat::Skullcap: {
            Dome(p, QPointF(h.c.x(), top + 11), h.rx + 1.5, 17, top + 9);
            p.setPen(QPen(c.lighter(220), 0.6));
            for (int i = -1; i <= 1; ++i)
                p.drawLine(QPointF(h.c.x() + i * 7, top - 5 + std::abs(i) * 1.5),
                           QPointF(h.c.x() + i * 11, top + 8));
            p.setPen(QPen(c.darker(150), 0.6));
            p.setBrush(QColor(210, 40, 40));
            p.drawEllipse(QPointF(h.c.x(), top - 6.5), 3, 2.6);
            break;
        }
        case Hat::Scholar: {
            // A square-topped scholar's cap with its two ribbons.
            QPainterPath cap;
            cap.moveTo(h.c.x() - h.rx - 1, top + 9);
            cap.lineTo(h.c.x() - h.rx + 1, top - 12);
            cap.lineTo(h.c.x() + h.rx - 1, top - 12);
            cap.lineTo(h.c.x() + h.rx + 1, top + 9);
            cap.quadTo(h.c.x(), top + 4, h.c.x() - h.rx - 1, top + 9);
            p.drawPath(cap);
            p.setPen(QPen(QColor(230, 190, 90), 1.2));
            p.drawLine(QPointF(h.c.x() - h.rx + 1, top - 4), QPointF(h.c.x() + h.rx - 1, top - 4));
            p.setPen(QPen(c.darker(150), 0.8));
            p.setBrush(QColor(230, 190, 90));
            p.drawEllipse(QPointF(h.c.x(), top - 4), 3, 3);
            p.setBrush(c);
            for (int s : {-1, 1})
                p.drawPolygon(QPolygonF({QPointF(h.c.x() + s * h.rx, top - 10),
                                         QPointF(h.c.x() + s * (h.rx + 11), top - 4),
                                         QPointF(h.c.x() + s * (h.rx + 10), top),
                                         QPointF(h.c.x() + s * h.rx, top - 5)}));
            break;
        }
        case Hat::Hairpin: {
            const QPointF at = who.hair == Hair::Bun ? QPointF(h.c.x() + 9, h.Top() - 6)
                                                     : QPointF(h.c.x() + 11, top + 7);
            p.setPen(QPen(c.darker(140), 1.4, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(at, at + QPointF(-16, 5));
            p.setPen(QPen(c.darker(150), 0.6));
            p.drawEllipse(at, 3, 3);
            break;
        }
        case Hat::Bow:
            for (int s : {-1, 1}) {
                const QPointF at(h.c.x() + s * (h.rx + 2), h.c.y() - 12);
                p.drawPolygon(QPolygonF({at, at + QPointF(-5, -4), at + QPointF(-5, 4)}));
                p.drawPolygon(QPolygonF({at, at + QPointF(5, -4), at + QPointF(5, 4)}));
                p.drawEllipse(at, 1.8, 1.8);
            }
            break;
    }
}

}  // namespace assets::portrait
