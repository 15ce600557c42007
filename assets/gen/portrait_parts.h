// The pieces one portrait is drawn from, shared by the face and its headwear.
#pragma once

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>

#include "portraits.h"

namespace assets::portrait {

enum class Age { Child, Teen, Young, Adult, Senior, Elder };
enum class Hair { Spiky, Short, Pigtails, Bob, Ponytail, Long, Bun, Receding, Bald, Parted };
enum class Hat { None, Cap, Beanie, Headband, Beret, Skullcap, Scholar, Hairpin, Bow };
enum class Beard { None, Moustache, Goatee, Full, Long };
enum class Clothes { Tee, Uniform, Hoodie, Blouse, Suit, Tang, Qipao, Robe };

struct Character {
    Age age;
    Hair hair;
    QColor hairColour;
    Clothes clothes;
    QColor cloth;
    QColor background;
    Hat hat = Hat::None;
    QColor hatColour = Qt::black;
    Beard beard = Beard::None;
    bool glasses = false;
    bool fan = false;
    bool smileEyes = false;
    QColor skin = QColor(250, 214, 182);
};

inline const QColor kBlack(40, 32, 30), kBrown(104, 62, 34), kGrey(150, 146, 142),
    kWhite(236, 234, 228), kAuburn(140, 60, 30), kSalt(112, 106, 100);

struct Head {
    QPointF c;
    double rx, ry;
    double Top() const { return c.y() - ry; }
};

inline Head HeadOf(const Character& who) {
    if (who.age == Age::Child) return {QPointF(48.5, 58), 22, 23};
    if (who.age == Age::Teen) return {QPointF(48.5, 55), 20.5, 23.5};
    return {QPointF(48.5, 54), 20, 24.5};
}

inline QPainterPath Ellipse(QPointF c, double rx, double ry) {
    QPainterPath p;
    p.addEllipse(c, rx, ry);
    return p;
}

// Headwear: hair behind the head, then in front of it, beards and hats.
void HairBehind(QPainter& p, const Character& who, const Head& h);
void HairFront(QPainter& p, const Character& who, const Head& h);
void BeardOf(QPainter& p, const Character& who, const Head& h);
void HatOf(QPainter& p, const Character& who, const Head& h);

}  // namespace assets::portrait
