#include "advert.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "fonts.h"
#include "pieces.h"
#include "writer.h"

namespace assets {

QImage AdvertStrip(bool traditional) {
    constexpr int kWidth = 249, kHeight = 65;
    QImage strip(kWidth, kHeight, QImage::Format_RGB32);
    QPainter p(&strip);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient ground(0, 0, kWidth, kHeight);
    ground.setColorAt(0, QColor(150, 20, 24));
    ground.setColorAt(1, QColor(84, 8, 16));
    p.fillRect(strip.rect(), ground);
    // A faint corner of a board behind the text.
    p.setPen(QPen(QColor(255, 210, 150, 36), 1));
    for (int x = 70; x < kWidth; x += 22)
        p.drawLine(QPointF(x + 0.5, 0), QPointF(x + 0.5, kHeight));
    for (int y = 10; y < kHeight; y += 22)
        p.drawLine(QPointF(0, y + 0.5), QPointF(kWidth, y + 0.5));
    p.setPen(QPen(QColor(240, 196, 110), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(1, 1, kWidth - 2, kHeight - 2));

    p.save();
    p.translate(5, 4);
    GlossyPiece(p, 57, Side::Red, 0);
    p.restore();

    QLinearGradient gold(0, 10, 0, 40);
    gold.setColorAt(0, QColor(255, 240, 180));
    gold.setColorAt(1, QColor(232, 180, 80));
    const QPainterPath title =
        CenteredText(QString::fromUtf16(traditional ? u"雲枰象棋競技場" : u"云枰象棋竞技场"),
                     CjkFont(FontKind::Serif, QFont::Black, traditional), 23, QPointF(155, 25));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 0, 0, 200));
    p.drawPath(title.translated(1, 1.2));
    p.setBrush(gold);
    p.drawPath(title);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 236, 210));
    p.drawPath(CenteredText(QString::fromUtf16(traditional ? u"挑戰二十四位棋手 · 登頂排行榜"
                                                           : u"挑战二十四位棋手 · 登顶排行榜"),
                            CjkFont(FontKind::Sans, QFont::Normal, traditional), 11.5,
                            QPointF(155, 49)));
    p.end();
    return strip;
}

void MakeAdvert(Writer& writer) {
    writer.Gif("advert.gif", AdvertStrip(false), false);
    writer.Gif("advert_tc.gif", AdvertStrip(true), false);
}

}  // namespace assets
