#include "web.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include "board_grid.h"
#include "fonts.h"
#include "geometry.h"
#include "pieces.h"
#include "writer.h"

namespace assets {
namespace {

constexpr int kSupersample = 3;
constexpr char kLetters[] = "KABNRCP";

// Black ink on white paper for print; a warm paper tone and the usual two colours for the
// simple diagram.
enum class Diagram { Simple, Print };

QImage DiagramBoard(Diagram kind) {
    QImage board(kSmall.boardWidth, kSmall.boardHeight, QImage::Format_RGB32);
    board.fill(kind == Diagram::Print ? QColor(255, 255, 255) : QColor(250, 244, 226));
    DrawGrid(board, kSmall,
             {.line = kind == Diagram::Print ? QColor(0, 0, 0) : QColor(70, 56, 40),
              .text = kind == Diagram::Print ? QColor(0, 0, 0) : QColor(70, 56, 40),
              .textFont = FontKind::Kai,
              .frameWeight = 2.5});
    return board;
}

// A flat disc with its character. In print Red is an outlined disc and Black a solid one, so the
// sides stay apart without colour.
void DiagramPiece(QPainter& p, double size, Side side, int type, Diagram kind, bool simplified) {
    const Disc d(size, 0.0);
    const double r = d.radius;
    QColor body, ink, ring;
    if (kind == Diagram::Print) {
        body = side == Side::Red ? Qt::white : Qt::black;
        ink = side == Side::Red ? Qt::black : Qt::white;
        ring = Qt::black;
    } else {
        body = QColor(255, 250, 238);
        ink = side == Side::Red ? QColor(190, 24, 24) : QColor(24, 24, 24);
        ring = ink;
    }
    p.setPen(QPen(ring, size * 0.045));
    p.setBrush(body);
    p.drawEllipse(d.face, r, r);
    p.setPen(QPen(kind == Diagram::Print ? ink : ring, size * 0.02));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(d.face, r * 0.8, r * 0.8);
    p.setPen(QPen(ink, size * 0.012));
    p.setBrush(ink);
    p.drawPath(CenteredText(PieceGlyph(side, type, simplified), CjkFont(FontKind::Kai, QFont::Bold),
                            size * 0.56, d.face));
}

QImage RenderDiagramPiece(Side side, int type, Diagram kind, bool simplified) {
    const int pixels = kSmall.square;
    QImage big(pixels * kSupersample, pixels * kSupersample, QImage::Format_ARGB32_Premultiplied);
    big.fill(Qt::transparent);
    {
        QPainter p(&big);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(kSupersample, kSupersample);
        DiagramPiece(p, pixels, side, type, kind, simplified);
    }
    return big.scaled(pixels, pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// The opening position on the small oak board with the carved pieces, the client's defaults.
QImage OpeningBoard(const QString& programFolder) {
    const QString folder = programFolder + "/" + kSmall.folder;
    QImage board(folder + "/WOOD.JPG");
    if (board.isNull()) return board;
    board = board.convertToFormat(QImage::Format_RGB32);
    const char* const rows[10] = {"rnbakabnr", ".........", ".c.....c.", "p.p.p.p.p", ".........",
                                  ".........", "P.P.P.P.P", ".C.....C.", ".........", "RNBAKABNR"};
    QPainter p(&board);
    for (int row = 0; row < 10; ++row)
        for (int column = 0; column < 9; ++column) {
            const char c = rows[row][column];
            if (c == '.') continue;
            const bool black = c >= 'a';
            const QString name = QString(black ? 'B' : 'R') + QChar(black ? c - 32 : c);
            p.drawImage(kCellOrigin + column * kSmall.pitch, kCellOrigin + row * kSmall.pitch,
                        QImage(folder + "/WOOD/" + name + ".GIF"));
        }
    return board;
}

// The main window in miniature: a title bar, the board on the left, the two players' panels
// and the command buttons on the right.
QImage Thumbnail(const QString& programFolder) {
    constexpr int kWidth = 200, kHeight = 180, kTitleBar = 16, kMargin = 3;
    const QImage board = OpeningBoard(programFolder);
    if (board.isNull()) return {};
    QImage shot(kWidth, kHeight, QImage::Format_RGB32);
    shot.fill(QColor(236, 233, 226));
    QPainter p(&shot);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient bar(0, 0, 0, kTitleBar);
    bar.setColorAt(0, QColor(88, 132, 196));
    bar.setColorAt(1, QColor(44, 84, 150));
    p.fillRect(0, 0, kWidth, kTitleBar, bar);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(CenteredText(QString::fromUtf16(u"云枰竞技场"), CjkFont(FontKind::Sans, QFont::Bold),
                            10, QPointF(40, kTitleBar / 2.0)));
    for (int i = 0; i < 3; ++i) p.drawRect(QRectF(kWidth - 14 - i * 13, 4, 9, 8));

    const int boardHeight = kHeight - kTitleBar - 2 * kMargin;
    const QImage small = board.scaledToHeight(boardHeight, Qt::SmoothTransformation);
    p.drawImage(kMargin, kTitleBar + kMargin, small);

    // Player panels and buttons in the space beside the board.
    const double left = kMargin * 2 + small.width(), width = kWidth - left - kMargin;
    double y = kTitleBar + kMargin;
    for (const QColor& side : {QColor(40, 40, 40), QColor(190, 30, 30)}) {
        p.setPen(QPen(QColor(150, 146, 136), 1));
        p.setBrush(QColor(250, 248, 242));
        p.drawRect(QRectF(left + 0.5, y + 0.5, width - 1, 44));
        p.setPen(Qt::NoPen);
        p.setBrush(side);
        p.drawEllipse(QPointF(left + width / 2, y + 18), 11, 11);
        p.setBrush(QColor(120, 116, 108));
        p.drawRect(QRectF(left + 6, y + 35, width - 12, 3));
        y += 50;
    }
    for (int i = 0; i < 3; ++i) {
        p.setPen(QPen(QColor(140, 136, 126), 1));
        p.setBrush(QColor(226, 222, 212));
        p.drawRoundedRect(QRectF(left + 0.5, y + 0.5, width - 1, 13), 2, 2);
        y += 18;
    }
    return shot;
}

}  // namespace

void MakeWebPictures(Writer& writer, const QString& programFolder) {
    for (Diagram kind : {Diagram::Simple, Diagram::Print}) {
        const QString name = kind == Diagram::Simple ? "SIMPLE" : "PRINT";
        writer.Png("WEB/" + name + ".PNG", DiagramBoard(kind));
        for (int script = 0; script < 2; ++script)
            for (Side side : {Side::Red, Side::Black})
                for (int type = 0; type < kPieceTypes; ++type)
                    writer.Png(QString("WEB/%1%2/%3%4.PNG")
                                   .arg(name)
                                   .arg(script)
                                   .arg(side == Side::Red ? 'R' : 'B')
                                   .arg(kLetters[type]),
                               RenderDiagramPiece(side, type, kind, script == 0));
    }
    writer.Gif("WEB/SCREENSHOT_THUMBNAIL.GIF", Thumbnail(programFolder), false);
}

}  // namespace assets
