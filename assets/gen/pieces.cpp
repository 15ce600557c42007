#include "pieces.h"

#include <QImage>
#include <cmath>

#include "boards.h"
#include "geometry.h"
#include "matte.h"
#include "writer.h"

namespace assets {
namespace {

struct PieceSet {
    const char* folder;
    bool large;  // also offered in the large window (the small and extra-large offer all)
    PieceDrawer draw;
};

// Menu order: the index is the stored piece setting.
constexpr PieceSet kSets[] = {
    {"WOOD", true, CarvedWoodPiece},  {"DELICATE", true, FinePiece},
    {"POLISH", true, GlossyPiece},    {"COMIC", true, ComicPiece},
    {"XQSTUDIO", false, StudioPiece}, {"MOVESKY", false, SkyPiece},
};

constexpr char kLetters[] = "KABNRCP";
// Drawn larger and reduced, so thin rings and glyph strokes keep their weight.
constexpr int kSupersample = 3;

QString PictureName(int n) {
    if (n == 30) return "RKM";
    if (n == 31) return "BKM";
    if (n >= 15) return PictureName(n - 15) + "S";
    if (n == 0) return "OO";
    return QString(n <= 7 ? 'R' : 'B') + kLetters[(n - 1) % 7];
}

// A fallen general: drained of colour and struck through, plain even at the smallest size.
void MarkLoser(QImage& image, double size) {
    for (int y = 0; y < image.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = line[x];
            const int a = qAlpha(c);
            if (a == 0) continue;
            const int grey = (qRed(c) * 30 + qGreen(c) * 59 + qBlue(c) * 11) / 100;
            const int g = std::min(a, grey * 3 / 4 + a / 10);
            line[x] = qRgba(g, g, g, a);
        }
    }
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(kSupersample, kSupersample);
    const double lo = size * 0.22, hi = size * 0.78;
    for (const auto& [colour, width] :
         {std::pair{QColor(60, 0, 0), 0.11}, std::pair{QColor(236, 36, 28), 0.06}}) {
        p.setPen(QPen(colour, size * width, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(lo, lo), QPointF(hi, hi));
        p.drawLine(QPointF(hi, lo), QPointF(lo, hi));
    }
}

// Corner brackets at the picture's edge: they frame the point whether or not a piece stands
// there, and a dark rim keeps them visible on light and dark boards alike.
void DrawHighlight(QImage& image) {
    const int size = image.width();
    const int t = size >= 70 ? 3 : 2;
    const int arm = static_cast<int>(std::lround(size * 0.27));
    QPainter p(&image);
    auto corners = [&](const QColor& colour, int inset, int thick, int length) {
        for (int cx : {0, 1})
            for (int cy : {0, 1}) {
                const int x0 = cx ? size - inset - thick : inset;
                const int y0 = cy ? size - inset - thick : inset;
                const int hx = cx ? size - inset - length : inset;
                const int vy = cy ? size - inset - length : inset;
                p.fillRect(hx, y0, length, thick, colour);
                p.fillRect(x0, vy, thick, length, colour);
            }
    };
    corners(QColor(8, 28, 70), 0, t + 2, arm + 1);
    corners(QColor(40, 190, 255), 1, t, arm - 1);
}

QImage RenderPiece(const PieceSet& set, int pixels, int n) {
    const int base = n == 30 ? 1 : n == 31 ? 8 : n % 15;
    QImage big(pixels * kSupersample, pixels * kSupersample, QImage::Format_ARGB32_Premultiplied);
    big.fill(Qt::transparent);
    if (base != 0) {
        QPainter p(&big);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(kSupersample, kSupersample);
        set.draw(p, pixels, base <= 7 ? Side::Red : Side::Black, (base - 1) % 7);
    }
    if (n >= 30) MarkLoser(big, pixels);
    QImage image = big.scaled(pixels, pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (n >= 15 && n < 30) DrawHighlight(image);
    return image;
}

}  // namespace

QString PieceGlyph(Side side, int type, bool simplified) {
    static const char16_t* const kRed[2] = {u"帥仕相傌俥炮兵", u"帅仕相马车炮兵"};
    static const char16_t* const kBlack[2] = {u"將士象馬車砲卒", u"将士象马车砲卒"};
    const char16_t* row = (side == Side::Red ? kRed : kBlack)[simplified ? 1 : 0];
    return QString(QChar(row[type]));
}

Disc::Disc(double size, double thickness) {
    const double lift = size * thickness;
    radius = size * 0.455 - lift / 2;
    face = QPointF(size / 2, size / 2 - lift / 2);
    edge = QPointF(size / 2, size / 2 + lift / 2);
}

QStringList PieceFolders(int size) {
    QStringList folders;
    for (const PieceSet& set : kSets)
        if (size != 1 || set.large) folders << set.folder;
    return folders;
}

QString MattedFolder(const QString& boardFile) { return boardFile.section('.', 0, 0); }

void MakePieces(Writer& writer, const std::vector<WrittenBoard>& boards) {
    for (int s = 0; s < 3; ++s) {
        const SizeSpec& size = kSizes[s];
        for (const PieceSet& set : kSets) {
            if (s == 1 && !set.large) continue;
            for (int n = 0; n < 32; ++n) {
                const QString name = PictureName(n) + ".GIF";
                const QImage piece = RenderPiece(set, size.square, n);
                // The plain set, hard-edged, serves any background.
                writer.Gif(QString("%1/%2/%3").arg(size.folder, set.folder, name), piece, true);
                for (const WrittenBoard& board : boards) {
                    if (board.size != s) continue;
                    writer.Gif(QString("%1/%2/%3/%4")
                                   .arg(size.folder, set.folder, MattedFolder(board.file), name),
                               Matted(piece, board.matte), true);
                }
            }
        }
    }
}

}  // namespace assets
