// Boards of made materials: recycled paper, canvas and a wet surface.
#include <QPainter>
#include <QRadialGradient>
#include <cmath>

#include "board_grid.h"
#include "boards.h"
#include "random.h"

namespace assets {

BoardGround PaperBoard(const SizeSpec& size) {
    const Noise blotch(41), grain(42);
    QImage board = PixelBoard(size, [&](double u, double v) {
        const double b = blotch.Fbm(u * 0.015, v * 0.015, 4);
        const double g = grain.At(u * 1.3, v * 1.3);
        const QRgb c = Mix(qRgb(226, 219, 201), qRgb(200, 192, 172), b * 1.2 - 0.2);
        return Shade(c, 0.97 + 0.06 * g);
    });
    // Recycled pulp keeps short coloured fibres and specks of the paper it came from.
    const double k = Scale(size);
    QPainter p(&board);
    p.setRenderHint(QPainter::Antialiasing);
    Rng rng(43);
    const QColor fibres[] = {QColor(120, 110, 95, 150), QColor(90, 110, 150, 120),
                             QColor(160, 90, 80, 110), QColor(250, 248, 240, 200)};
    const int count = static_cast<int>(board.width() * board.height() / (180.0 * k * k));
    for (int i = 0; i < count; ++i) {
        const QPointF a(rng.Range(0, board.width()), rng.Range(0, board.height()));
        const double angle = rng.Range(0, 6.2832), len = rng.Range(1.5, 6.0) * k;
        const QPointF bend(rng.Range(-1, 1) * k, rng.Range(-1, 1) * k);
        const QPointF b = a + QPointF(std::cos(angle), std::sin(angle)) * len;
        QPainterPath fibre(a);
        fibre.quadTo((a + b) / 2 + bend, b);
        p.setPen(QPen(fibres[rng.Below(4)], rng.Range(0.4, 0.9) * k));
        p.setBrush(Qt::NoBrush);
        p.drawPath(fibre);
    }
    for (int i = 0; i < count / 4; ++i) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(70, 60, 50, static_cast<int>(rng.Range(60, 160))));
        const double r = rng.Range(0.3, 0.9) * k;
        p.drawEllipse(QPointF(rng.Range(0, board.width()), rng.Range(0, board.height())), r, r);
    }
    p.end();
    DarkenEdges(board, size, 0.08);
    return {board, {.line = QColor(64, 56, 48), .text = QColor(92, 64, 50)}};
}

BoardGround CanvasBoard(const SizeSpec& size) {
    const Noise slub(51), shade(52);
    Rng rng(53);
    // Every thread has its own thickness and tone, as in real hand-loomed cloth.
    double warpTone[1024], weftTone[1024];
    for (int i = 0; i < 1024; ++i) {
        warpTone[i] = rng.Range(-1, 1);
        weftTone[i] = rng.Range(-1, 1);
    }
    const double period = 3.0;
    QImage board = PixelBoard(size, [&](double u, double v) {
        const int column = static_cast<int>(u / period), row = static_cast<int>(v / period);
        const double fx = u / period - column, fy = v / period - row;
        const bool warpOnTop = ((column + row) & 1) == 0;
        const double across = std::sin(fy * 3.14159), along = std::sin(fx * 3.14159);
        const double lift = warpOnTop ? along : across;
        const double tone = warpOnTop ? warpTone[column & 1023] : weftTone[row & 1023];
        const double s = slub.At(warpOnTop ? u * 0.05 : u * 0.7, warpOnTop ? v * 0.7 : v * 0.05);
        double light = 0.80 + 0.22 * lift + 0.04 * tone + 0.08 * (s - 0.5);
        light *= 0.95 + 0.08 * shade.Fbm(u * 0.01, v * 0.01, 3);
        return Shade(qRgb(224, 208, 172), light);
    });
    DarkenEdges(board, size, 0.15);
    return {board, {.line = QColor(74, 48, 28), .text = QColor(96, 52, 30), .frameWeight = 2.5}};
}

BoardGround DropsBoard(const SizeSpec& size) {
    const Noise ground(61);
    QImage board = PixelBoard(size, [&](double u, double v) {
        const double g = ground.Fbm(u * 0.006, v * 0.006, 4);
        const QRgb top = qRgb(196, 222, 232), bottom = qRgb(150, 196, 216);
        return Shade(Mix(top, bottom, v / 417.0), 0.94 + 0.12 * g);
    });
    // Beads of water: a shadowed lower rim, a lens of lighter colour and one bright glint.
    const double k = Scale(size);
    QPainter p(&board);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    Rng rng(62);
    const int count = static_cast<int>(board.width() * board.height() / (260.0 * k * k));
    for (int i = 0; i < count; ++i) {
        const double big = rng.Uniform();
        const double r = (big > 0.93 ? rng.Range(4.5, 8.0) : rng.Range(1.0, 3.2)) * k;
        const QPointF c(rng.Range(0, board.width()), rng.Range(0, board.height()));
        const double squash = rng.Range(0.82, 1.0);
        p.setBrush(QColor(40, 90, 120, 70));
        p.drawEllipse(c + QPointF(0.35 * r, 0.45 * r), r, r * squash);
        QRadialGradient lens(c + QPointF(0.25 * r, 0.3 * r), r * 1.1);
        lens.setColorAt(0.0, QColor(236, 248, 252, 220));
        lens.setColorAt(0.7, QColor(170, 212, 230, 200));
        lens.setColorAt(1.0, QColor(110, 160, 190, 210));
        p.setBrush(lens);
        p.drawEllipse(c, r, r * squash);
        p.setBrush(QColor(255, 255, 255, 235));
        const double g = std::max(0.5 * k, r * 0.22);
        p.drawEllipse(c + QPointF(-0.38 * r, -0.38 * r * squash), g, g);
    }
    p.end();
    DarkenEdges(board, size, 0.15);
    return {board, {.line = QColor(22, 58, 86), .text = QColor(24, 66, 100)}};
}

}  // namespace assets
