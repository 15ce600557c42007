#include "fonts.h"

#include <QStringList>
#include <QTransform>

namespace assets {

QFont CjkFont(FontKind kind, int weight, bool traditional) {
    QStringList families;
    switch (kind) {
        case FontKind::Serif:
            families = {"Noto Serif CJK SC", "AR PL UKai CN", "WenQuanYi Zen Hei",
                        "Noto Sans CJK SC"};
            break;
        case FontKind::Kai:
            families = {"AR PL UKai CN", "Noto Serif CJK SC", "WenQuanYi Zen Hei",
                        "Noto Sans CJK SC"};
            break;
        case FontKind::Sans:
            families = {"Noto Sans CJK SC", "WenQuanYi Zen Hei", "Noto Serif CJK SC",
                        "AR PL UKai CN"};
            break;
    }
    if (traditional)
        for (QString& family : families) family.replace(" SC", " TC").replace(" CN", " TW");
    QFont font;
    font.setFamilies(families);
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setPixelSize(100);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferOutline);
    font.setKerning(false);
    return font;
}

QPainterPath CenteredText(const QString& text, const QFont& font, double pixelSize,
                          QPointF centre) {
    QFont base = font;
    base.setPixelSize(100);
    QPainterPath path;
    path.addText(0, 0, base, text);
    const double k = pixelSize / 100.0;
    path = QTransform::fromScale(k, k).map(path);
    const QPointF ink = path.boundingRect().center();
    return path.translated(centre - ink);
}

}  // namespace assets
