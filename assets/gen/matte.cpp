#include "matte.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace assets {
namespace {

// Coverage below this shows the board itself: such a pixel is mostly matte colour anyway, and
// leaving it out keeps a halo of the average colour off textured boards.
constexpr int kMinCoverage = 40;

}  // namespace

QRgb PieceMatte(const QImage& board, const SizeSpec& size) {
    const QImage rgb = board.convertToFormat(QImage::Format_RGB32);
    std::array<std::vector<int>, 3> channels;
    const double inner = size.square * 0.38, outer = size.square * 0.5;
    for (int row = 0; row < 10; ++row)
        for (int column = 0; column < 9; ++column) {
            const QPointF c = GridPoint(size, column, row);
            for (int y = int(c.y() - outer); y <= int(c.y() + outer); ++y)
                for (int x = int(c.x() - outer); x <= int(c.x() + outer); ++x) {
                    const double d = std::hypot(x + 0.5 - c.x(), y + 0.5 - c.y());
                    if (d < inner || d > outer || !rgb.valid(x, y)) continue;
                    const QRgb p = rgb.pixel(x, y);
                    channels[0].push_back(qRed(p));
                    channels[1].push_back(qGreen(p));
                    channels[2].push_back(qBlue(p));
                }
        }
    int median[3];
    for (int i = 0; i < 3; ++i) {
        auto& v = channels[i];
        std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
        median[i] = v[v.size() / 2];
    }
    return qRgb(median[0], median[1], median[2]);
}

QImage Matted(const QImage& piece, QRgb matte) {
    QImage out = piece.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < out.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb p = line[x];
            const int a = qAlpha(p);
            if (a < kMinCoverage) {
                line[x] = 0;
                continue;
            }
            // Premultiplied: colour = piece + (1 - alpha) * matte.
            auto ch = [a](int piece, int back) { return piece + (back * (255 - a) + 127) / 255; };
            line[x] = qRgba(ch(qRed(p), qRed(matte)), ch(qGreen(p), qGreen(matte)),
                            ch(qBlue(p), qBlue(matte)), 255);
        }
    }
    return out;
}

}  // namespace assets
