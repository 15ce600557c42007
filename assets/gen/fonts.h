#pragma once

#include <QFont>
#include <QPainterPath>
#include <QString>

namespace assets {

// Faces come from Debian's CJK font packages; each list falls back through the others so a
// machine missing one package still renders every glyph.
enum class FontKind { Serif, Kai, Sans };

// Traditional text takes the Taiwan faces first, for the glyph forms readers there expect.
QFont CjkFont(FontKind kind, int weight = QFont::Normal, bool traditional = false);

// Outline of text set at pixelSize, moved so its ink box is centred on centre. Outlines rather
// than drawText give the same shapes whatever the screen, and can be stroked for bevels.
QPainterPath CenteredText(const QString& text, const QFont& font, double pixelSize, QPointF centre);

}  // namespace assets
