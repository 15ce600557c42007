// Opponent portraits: one parametric cartoon face, varied by age, hair, clothes and props so
// that the ladder reads from a small pupil to an old master at a glance.
#include "portraits.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

#include "portrait_parts.h"
#include "writer.h"

namespace assets {
namespace {

using namespace portrait;

// Index order is the ladder: age and dignity rise with strength.
const Character kCast[kPortraitCount] = {
    {Age::Child, Hair::Spiky, kBlack, Clothes::Tee, QColor(230, 70, 60), QColor(170, 214, 240)},
    {Age::Child, Hair::Pigtails, kBlack, Clothes::Tee, QColor(250, 200, 60), QColor(250, 196, 210),
     Hat::Bow, QColor(230, 50, 80)},
    {Age::Child, Hair::Short, kBrown, Clothes::Tee, QColor(80, 170, 90), QColor(190, 236, 210),
     Hat::Cap, QColor(40, 100, 200)},
    {Age::Child, Hair::Bob, kBlack, Clothes::Tee, QColor(250, 140, 50), QColor(214, 200, 244),
     Hat::Hairpin, QColor(250, 220, 60)},
    {Age::Teen, Hair::Short, kBlack, Clothes::Uniform, QColor(40, 60, 110), QColor(250, 236, 170)},
    {Age::Teen, Hair::Ponytail, kBrown, Clothes::Uniform, QColor(50, 110, 150),
     QColor(180, 226, 222), Hat::None, Qt::black, Beard::None, true},
    {Age::Teen, Hair::Spiky, kBlack, Clothes::Tee, QColor(40, 150, 200), QColor(252, 210, 160),
     Hat::Headband, QColor(220, 40, 40)},
    {Age::Young, Hair::Long, kBlack, Clothes::Blouse, QColor(150, 200, 236), QColor(244, 200, 200)},
    {Age::Young, Hair::Parted, kBlack, Clothes::Hoodie, QColor(130, 136, 146),
     QColor(200, 230, 180), Hat::None, Qt::black, Beard::None, true},
    {Age::Young, Hair::Bun, kBlack, Clothes::Qipao, QColor(200, 40, 50), QColor(250, 238, 210),
     Hat::Hairpin, QColor(240, 200, 60)},
    {Age::Young, Hair::Short, kAuburn, Clothes::Hoodie, QColor(60, 140, 120), QColor(200, 206, 246),
     Hat::Beanie, QColor(240, 150, 40)},
    {Age::Adult, Hair::Parted, kBlack, Clothes::Suit, QColor(50, 60, 80), QColor(190, 206, 224)},
    {Age::Adult, Hair::Bob, kBrown, Clothes::Suit, QColor(150, 60, 80), QColor(252, 214, 190),
     Hat::None, Qt::black, Beard::None, true},
    {Age::Adult, Hair::Short, kBlack, Clothes::Tang, QColor(40, 80, 160), QColor(244, 214, 130),
     Hat::None, Qt::black, Beard::Moustache},
    {Age::Adult, Hair::Short, kBrown, Clothes::Blouse, QColor(220, 200, 150), QColor(150, 210, 206),
     Hat::Beret, QColor(170, 30, 40), Beard::Goatee},
    {Age::Senior, Hair::Bun, kSalt, Clothes::Tang, QColor(120, 70, 150), QColor(220, 200, 236),
     Hat::Hairpin, QColor(60, 170, 120), Beard::None, true},
    {Age::Senior, Hair::Receding, kSalt, Clothes::Suit, QColor(70, 70, 76), QColor(176, 190, 206),
     Hat::None, Qt::black, Beard::Goatee, true},
    {Age::Senior, Hair::Short, kBlack, Clothes::Tang, QColor(130, 80, 40), QColor(236, 200, 120),
     Hat::None, Qt::black, Beard::Full},
    {Age::Senior, Hair::Bun, kGrey, Clothes::Qipao, QColor(40, 130, 110), QColor(190, 226, 200),
     Hat::Hairpin, QColor(220, 60, 60), Beard::None, false, false, true},
    {Age::Senior, Hair::Parted, kGrey, Clothes::Robe, QColor(50, 70, 130), QColor(150, 166, 210),
     Hat::None, Qt::black, Beard::Moustache, false, true},
    {Age::Elder, Hair::Bun, kWhite, Clothes::Tang, QColor(180, 50, 60), QColor(250, 220, 190),
     Hat::None, Qt::black, Beard::None, true, false, true},
    {Age::Elder, Hair::Bald, kWhite, Clothes::Tang, QColor(90, 40, 40), QColor(220, 170, 160),
     Hat::None, Qt::black, Beard::Moustache, false, false, true},
    {Age::Elder, Hair::Bald, kWhite, Clothes::Robe, QColor(40, 90, 70), QColor(170, 200, 170),
     Hat::Skullcap, QColor(30, 30, 34), Beard::Long, false, false, true},
    {Age::Elder, Hair::Bald, kWhite, Clothes::Robe, QColor(90, 40, 110), QColor(246, 206, 110),
     Hat::Scholar, QColor(24, 24, 30), Beard::Long, false, true, true},
};


constexpr int kScale = 3;


void Background(QPainter& p, const Character& who, int index) {
    QLinearGradient g(0, 0, 0, kPortraitHeight);
    g.setColorAt(0, who.background.lighter(112));
    g.setColorAt(1, who.background.darker(112));
    p.fillRect(QRectF(0, 0, kPortraitWidth, kPortraitHeight), g);
    // Rays behind the senior players: a quiet mark of rank.
    if (index >= 16) {
        p.save();
        p.translate(48.5, 52);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 28 + (index - 16) * 4));
        for (int i = 0; i < 12; ++i) {
            p.drawPolygon(QPolygonF({QPointF(0, 0), QPointF(-9, -90), QPointF(9, -90)}));
            p.rotate(30);
        }
        p.restore();
    }
    QRadialGradient halo(48.5, 54, 44);
    halo.setColorAt(0, QColor(255, 255, 255, 90));
    halo.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(QRectF(0, 0, kPortraitWidth, kPortraitHeight), halo);
}


void Body(QPainter& p, const Character& who, const Head& h) {
    const double neckTop = h.c.y() + h.ry - 6;
    const double shoulder = h.c.y() + h.ry + 7;
    const double half = who.age == Age::Child ? 28 : who.age == Age::Teen ? 33 : 38;
    QPainterPath torso;
    torso.moveTo(48.5 - half - 8, kPortraitHeight + 1);
    torso.cubicTo(48.5 - half - 6, shoulder + 4, 48.5 - half + 6, shoulder, 48.5 - 10,
                  shoulder - 2);
    torso.lineTo(48.5 + 10, shoulder - 2);
    torso.cubicTo(48.5 + half - 6, shoulder, 48.5 + half + 6, shoulder + 4, 48.5 + half + 8,
                  kPortraitHeight + 1);
    torso.closeSubpath();

    p.setPen(Qt::NoPen);
    p.setBrush(who.skin.darker(112));
    p.drawRect(QRectF(48.5 - 7, neckTop, 14, shoulder - neckTop + 4));

    QLinearGradient cloth(0, shoulder, 0, kPortraitHeight);
    cloth.setColorAt(0, who.cloth.lighter(115));
    cloth.setColorAt(1, who.cloth.darker(115));
    p.setPen(QPen(who.cloth.darker(160), 0.8));
    p.setBrush(cloth);
    p.drawPath(torso);

    const QColor trim = who.cloth.darker(150);
    p.setPen(QPen(trim, 1.0));
    switch (who.clothes) {
        case Clothes::Tee:
            p.setBrush(who.skin.darker(112));
            p.drawChord(QRectF(48.5 - 9, shoulder - 8, 18, 14), 180 * 16, 180 * 16);
            p.setPen(QPen(QColor(255, 255, 255, 160), 2.2));
            p.drawLine(QPointF(48.5 - half + 4, 112), QPointF(48.5 + half - 4, 112));
            break;
        case Clothes::Uniform: {
            p.setBrush(Qt::white);
            const QPolygonF left({QPointF(48.5, shoulder + 10), QPointF(48.5 - 14, shoulder - 3),
                                  QPointF(48.5 - 20, shoulder + 4)});
            const QPolygonF right({QPointF(48.5, shoulder + 10), QPointF(48.5 + 14, shoulder - 3),
                                   QPointF(48.5 + 20, shoulder + 4)});
            p.drawPolygon(left);
            p.drawPolygon(right);
            p.setBrush(QColor(220, 40, 40));
            p.setPen(Qt::NoPen);
            p.drawPolygon(
                QPolygonF({QPointF(48.5 - 4, shoulder + 9), QPointF(48.5 + 4, shoulder + 9),
                           QPointF(48.5, shoulder + 20)}));
            break;
        }
        case Clothes::Hoodie:
            p.setBrush(who.cloth.darker(120));
            p.drawRoundedRect(QRectF(48.5 - 18, shoulder - 6, 36, 10), 5, 5);
            p.setPen(QPen(Qt::white, 1.2));
            p.drawLine(QPointF(44, shoulder + 3), QPointF(43, shoulder + 16));
            p.drawLine(QPointF(53, shoulder + 3), QPointF(54, shoulder + 16));
            break;
        case Clothes::Blouse:
            p.setBrush(who.cloth.lighter(125));
            p.drawPolygon(QPolygonF({QPointF(48.5, shoulder + 8), QPointF(48.5 - 12, shoulder - 3),
                                     QPointF(48.5 - 16, shoulder + 6)}));
            p.drawPolygon(QPolygonF({QPointF(48.5, shoulder + 8), QPointF(48.5 + 12, shoulder - 3),
                                     QPointF(48.5 + 16, shoulder + 6)}));
            break;
        case Clothes::Suit:
            p.setBrush(Qt::white);
            p.drawPolygon(
                QPolygonF({QPointF(48.5 - 10, shoulder - 2), QPointF(48.5 + 10, shoulder - 2),
                           QPointF(48.5, shoulder + 26)}));
            p.setBrush(QColor(170, 30, 40));
            p.setPen(Qt::NoPen);
            p.drawPolygon(
                QPolygonF({QPointF(48.5 - 3, shoulder + 1), QPointF(48.5 + 3, shoulder + 1),
                           QPointF(48.5 + 4, shoulder + 20), QPointF(48.5, shoulder + 24),
                           QPointF(48.5 - 4, shoulder + 20)}));
            p.setPen(QPen(trim, 1.0));
            p.setBrush(who.cloth.darker(112));
            p.drawPolygon(
                QPolygonF({QPointF(48.5 - 10, shoulder - 2), QPointF(48.5 - 2, shoulder + 26),
                           QPointF(48.5 - 16, shoulder + 10)}));
            p.drawPolygon(
                QPolygonF({QPointF(48.5 + 10, shoulder - 2), QPointF(48.5 + 2, shoulder + 26),
                           QPointF(48.5 + 16, shoulder + 10)}));
            break;
        case Clothes::Tang:
        case Clothes::Qipao:
            // Standing collar and knotted buttons.
            p.setBrush(who.cloth.darker(115));
            p.drawRoundedRect(QRectF(48.5 - 10, shoulder - 6, 20, 7), 3, 3);
            p.setPen(QPen(QColor(246, 210, 110), 1.3));
            if (who.clothes == Clothes::Tang) {
                p.drawLine(QPointF(48.5, shoulder + 1), QPointF(48.5, kPortraitHeight));
                for (int i = 0; i < 3; ++i)
                    p.drawLine(QPointF(44.5, shoulder + 7 + i * 8),
                               QPointF(52.5, shoulder + 7 + i * 8));
            } else {
                QPainterPath lapel;
                lapel.moveTo(48.5, shoulder + 1);
                lapel.quadTo(58, shoulder + 4, 62, shoulder + 14);
                p.setBrush(Qt::NoBrush);
                p.drawPath(lapel);
            }
            break;
        case Clothes::Robe: {
            // Crossed collar, left over right, with a light inner robe showing.
            p.setBrush(QColor(240, 236, 226));
            p.drawPolygon(
                QPolygonF({QPointF(48.5 - 10, shoulder - 4), QPointF(48.5 + 10, shoulder - 4),
                           QPointF(48.5 + 2, shoulder + 22)}));
            p.setPen(QPen(QColor(246, 214, 120), 2.4));
            p.drawLine(QPointF(48.5 + 11, shoulder - 4), QPointF(48.5 - 8, shoulder + 30));
            p.drawLine(QPointF(48.5 - 11, shoulder - 4), QPointF(48.5 - 1, shoulder + 10));
            break;
        }
    }
}

void Face(QPainter& p, const Character& who, const Head& h) {
    const QColor line(70, 40, 30);
    p.setPen(QPen(who.skin.darker(125), 0.8));
    p.setBrush(who.skin);
    for (int s : {-1, 1}) p.drawEllipse(h.c + QPointF(s * h.rx, 3), 4.2, 5.5);
    QRadialGradient skin(h.c - QPointF(6, 8), h.ry * 1.5);
    skin.setColorAt(0, who.skin.lighter(106));
    skin.setColorAt(1, who.skin.darker(108));
    p.setBrush(skin);
    p.drawEllipse(h.c, h.rx, h.ry);

    const bool young = who.age <= Age::Teen;
    const double eyeY = h.c.y() + (who.age == Age::Child ? 3 : 1);
    const double eyeDx = young ? 9 : 8.5;
    // Cheeks.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 120, 120, young ? 90 : 45));
    for (int s : {-1, 1}) p.drawEllipse(QPointF(h.c.x() + s * 12.5, eyeY + 9), 4.5, 3);

    // Eyes: big and bright for children, smiling arcs for the contented elders.
    for (int s : {-1, 1}) {
        const QPointF e(h.c.x() + s * eyeDx, eyeY);
        if (who.smileEyes) {
            p.setPen(QPen(line, 1.5, Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            p.drawArc(QRectF(e.x() - 3.5, e.y() - 2, 7, 5), 20 * 16, 140 * 16);
            continue;
        }
        const double rx = young ? 3.0 : 2.4, ry = young ? 3.6 : 2.9;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(44, 30, 26));
        p.drawEllipse(e, rx, ry);
        p.setBrush(Qt::white);
        p.drawEllipse(e + QPointF(-0.9, -1.1), rx * 0.38, rx * 0.38);
    }
    // Brows: thick and white for the elders.
    const bool elder = who.age >= Age::Senior;
    const QColor brow = who.hair == Hair::Bald ? kWhite.darker(110) : who.hairColour.darker(110);
    p.setPen(QPen(brow, elder ? 2.4 : 1.5, Qt::SolidLine, Qt::RoundCap));
    for (int s : {-1, 1}) {
        const double x = h.c.x() + s * eyeDx;
        p.drawLine(QPointF(x - s * 3.5, eyeY - 6.5), QPointF(x + s * 3.8, eyeY - (elder ? 5 : 7)));
    }
    // Nose and mouth.
    p.setPen(QPen(who.skin.darker(140), 1.1, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(h.c.x() - 2.2, eyeY + 4, 4.4, 4.5), 200 * 16, 140 * 16);
    const double mouthY = eyeY + 12;
    if (young) {
        QPainterPath grin;
        grin.moveTo(h.c.x() - 5.5, mouthY - 1);
        grin.quadTo(h.c.x(), mouthY + 8, h.c.x() + 5.5, mouthY - 1);
        grin.closeSubpath();
        p.setPen(QPen(line, 1.0));
        p.setBrush(QColor(200, 70, 70));
        p.drawPath(grin);
    } else {
        p.setPen(QPen(line, 1.3, Qt::SolidLine, Qt::RoundCap));
        p.drawArc(QRectF(h.c.x() - 6, mouthY - 5, 12, 8), 205 * 16, 130 * 16);
    }
    if (elder) {
        p.setPen(QPen(who.skin.darker(135), 0.8, Qt::SolidLine, Qt::RoundCap));
        for (int i = 0; i < (who.age == Age::Elder ? 3 : 2); ++i)
            p.drawArc(QRectF(h.c.x() - 9, h.c.y() - 17 + i * 3.2, 18, 6), 30 * 16, 120 * 16);
        for (int s : {-1, 1}) {
            p.drawLine(QPointF(h.c.x() + s * (eyeDx + 4), eyeY - 1),
                       QPointF(h.c.x() + s * (eyeDx + 6), eyeY - 2));
            p.drawLine(QPointF(h.c.x() + s * (eyeDx + 4), eyeY + 1),
                       QPointF(h.c.x() + s * (eyeDx + 6), eyeY + 2));
        }
    }
}

void Glasses(QPainter& p, const Character& who, const Head& h) {
    if (!who.glasses) return;
    const double eyeY = h.c.y() + (who.age == Age::Child ? 3 : 1);
    const QColor frame = who.age >= Age::Senior ? QColor(170, 130, 50) : QColor(40, 40, 60);
    p.setPen(QPen(frame, 1.3));
    p.setBrush(QColor(255, 255, 255, 50));
    for (int s : {-1, 1}) p.drawEllipse(QPointF(h.c.x() + s * 8.5, eyeY), 5.5, 5);
    p.drawLine(QPointF(h.c.x() - 3, eyeY - 1), QPointF(h.c.x() + 3, eyeY - 1));
    p.drawLine(QPointF(h.c.x() - 14, eyeY - 1), QPointF(h.c.x() - h.rx, eyeY - 3));
    p.drawLine(QPointF(h.c.x() + 14, eyeY - 1), QPointF(h.c.x() + h.rx, eyeY - 3));
}

// A folding fan held low across the chest.
void Fan(QPainter& p, const Character& who) {
    if (!who.fan) return;
    const QPointF pivot(70, 118);
    p.save();
    p.setPen(QPen(QColor(120, 80, 40), 0.7));
    QPainterPath leaf;
    leaf.moveTo(pivot);
    leaf.arcTo(QRectF(pivot.x() - 30, pivot.y() - 30, 60, 60), 60, 75);
    leaf.closeSubpath();
    QPainterPath hub;
    hub.addEllipse(pivot, 11, 11);
    p.setBrush(QColor(250, 240, 214));
    p.drawPath(leaf.subtracted(hub));
    for (int i = 0; i <= 6; ++i) {
        const double a = (60 + i * 12.5) * 3.14159 / 180;
        p.drawLine(pivot, pivot + QPointF(std::cos(a) * 30, -std::sin(a) * 30));
    }
    p.setPen(QPen(QColor(60, 90, 60, 180), 1.0));
    p.drawArc(QRectF(pivot.x() - 22, pivot.y() - 22, 44, 44), 75 * 16, 30 * 16);
    p.setPen(QPen(who.skin.darker(130), 0.8));
    p.setBrush(who.skin);
    p.drawEllipse(pivot + QPointF(-2, -4), 6, 5);
    p.restore();
}

}  // namespace

QImage Portrait(int index) {
    const Character& who = kCast[index];
    QImage big(kPortraitWidth * kScale, kPortraitHeight * kScale, QImage::Format_RGB32);
    QPainter p(&big);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(kScale, kScale);
    const Head h = HeadOf(who);
    Background(p, who, index);
    HairBehind(p, who, h);
    Body(p, who, h);
    Face(p, who, h);
    HairFront(p, who, h);
    BeardOf(p, who, h);
    Glasses(p, who, h);
    HatOf(p, who, h);
    Fan(p, who);
    p.end();
    return big.scaled(kPortraitWidth, kPortraitHeight, Qt::IgnoreAspectRatio,
                      Qt::SmoothTransformation);
}

QImage GreyPortrait(const QImage& colour) {
    QImage grey = colour.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < grey.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(grey.scanLine(y));
        for (int x = 0; x < grey.width(); ++x) {
            const int g = qGray(line[x]) * 7 / 10 + 64;
            line[x] = qRgb(g, g, g);
        }
    }
    return grey;
}

void MakePortraits(Writer& writer) {
    for (int i = 0; i < kPortraitCount; ++i) {
        const QImage colour = Portrait(i);
        const QString base = QString("portrait_%1").arg(i, 2, 10, QChar('0'));
        writer.Jpeg(base + ".jpg", colour);
        writer.Jpeg(base + "_gray.jpg", GreyPortrait(colour));
    }
}

}  // namespace assets
