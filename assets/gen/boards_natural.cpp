// Boards cut from natural materials: oak and two marbles.
#include <cmath>

#include "board_grid.h"
#include "boards.h"
#include "random.h"

namespace assets {

BoardGround OakBoard(const SizeSpec& size) {
    const Noise warp(11), fibre(12), mottle(13), fleck(14), pores(15);
    const QRgb light = qRgb(230, 188, 124), dark = qRgb(172, 114, 58), late = qRgb(136, 82, 38);
    // The board is glued from vertical planks cut from different parts of the trunk.
    constexpr int kPlanks = 4;
    const double plankWidth = 377.0 / kPlanks;
    QImage board = PixelBoard(size, [&](double u, double v) {
        const int plank = std::min(kPlanks - 1, static_cast<int>(u / plankWidth));
        const double x = v + plank * 211.0, y = u + plank * 97.0;
        // Quarter-sawn oak: long, nearly straight growth lines with a slow drift.
        const double w = warp.Fbm(x * 0.004, y * 0.012, 4);
        const double phase = y * 0.28 + w * 12.0 + 1.2 * std::sin(x * 0.012 + plank);
        double ring = 0.5 + 0.5 * std::sin(phase);
        ring = std::pow(ring, 3.0);
        const double streak = fibre.Fbm(x * 0.01, y * 0.6, 3);
        const double m = mottle.Fbm(x * 0.006, y * 0.02, 3);
        const double pore = pores.At(x * 0.5, y * 2.5);
        QRgb c = Mix(light, dark, 0.1 + 0.5 * m + 0.35 * (streak - 0.5) + 0.06 * (plank % 2));
        c = Mix(c, late, 0.48 * ring + (pore > 0.86 ? 0.22 : 0.0));
        // Oak's rays cross the grain as short, faintly lighter flecks.
        const double f = fleck.At(x * 0.45, y * 0.1);
        if (f > 0.84) c = Mix(c, qRgb(236, 206, 158), (f - 0.84) * 2.5);
        // A dark hairline at each glued seam.
        const double seam = std::fmod(u, plankWidth);
        if (plank > 0 && seam < 0.8) c = Shade(c, 0.8);
        return c;
    });
    DarkenEdges(board, size, 0.18);
    return {board,
            {.line = QColor(58, 30, 12),
             .text = QColor(70, 34, 14),
             .lineShadow = QColor(240, 205, 150, 110)}};
}

namespace {

// Marble: a mottled ground crossed by thin veins that bend with turbulence.
QImage Marble(const SizeSpec& size, std::uint32_t seed, QRgb ground, QRgb cloud, QRgb vein,
              QRgb vein2) {
    const Noise turb(seed), cloudNoise(seed + 1), fine(seed + 2), turb2(seed + 3);
    return PixelBoard(size, [&](double u, double v) {
        const double t = turb.Turbulence(u * 0.006, v * 0.006, 6);
        const double s = std::sin(u * 0.012 + v * 0.02 + t * 7.0);
        const double major = std::pow(1.0 - std::abs(s), 20.0);
        const double t2 = turb2.Turbulence(u * 0.011 + 4, v * 0.009, 5);
        const double s2 = std::sin(u * 0.025 - v * 0.011 + t2 * 9.0);
        const double minor = std::pow(1.0 - std::abs(s2), 30.0);
        const double c = cloudNoise.Fbm(u * 0.01, v * 0.01, 5);
        QRgb colour = Mix(ground, cloud, std::pow(c, 1.3) * 1.4 - 0.1);
        colour = Mix(colour, vein2, minor * 0.6);
        colour = Mix(colour, vein, major * 0.75);
        return Shade(colour, 0.96 + 0.08 * fine.At(u * 0.8, v * 0.8));
    });
}

}  // namespace

BoardGround GreenMarbleBoard(const SizeSpec& size) {
    QImage board = Marble(size, 21, qRgb(96, 156, 118), qRgb(60, 116, 84), qRgb(176, 214, 188),
                          qRgb(40, 84, 60));
    DarkenEdges(board, size, 0.25);
    return {board,
            {.line = QColor(16, 44, 28),
             .text = QColor(18, 48, 30),
             .lineShadow = QColor(190, 228, 200, 90)}};
}

BoardGround WhiteMarbleBoard(const SizeSpec& size) {
    QImage board = Marble(size, 31, qRgb(240, 238, 233), qRgb(216, 214, 210), qRgb(128, 130, 138),
                          qRgb(178, 172, 168));
    DarkenEdges(board, size, 0.12);
    return {board, {.line = QColor(58, 58, 64), .text = QColor(70, 70, 78)}};
}

}  // namespace assets
