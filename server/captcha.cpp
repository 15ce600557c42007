#include "captcha.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <map>
#include <numbers>
#include <vector>

#include "passwords.h"

namespace server {
namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 64;

struct Point {
    double x, y;
};
using Stroke = std::vector<Point>;
using Glyph = std::vector<Stroke>;

// An elliptic arc from one angle to the other (degrees, y pointing down: 90 is the bottom).
Stroke Arc(double cx, double cy, double rx, double ry, double from, double to) {
    Stroke s;
    const int steps = std::max(4, static_cast<int>(std::abs(to - from) / 8));
    for (int i = 0; i <= steps; ++i) {
        double t = (from + (to - from) * i / steps) * std::numbers::pi / 180;
        s.push_back({cx + rx * std::cos(t), cy + ry * std::sin(t)});
    }
    return s;
}

Stroke Join(std::initializer_list<Stroke> parts) {
    Stroke s;
    for (const Stroke& part : parts) s.insert(s.end(), part.begin(), part.end());
    return s;
}

// The stroke font: each character in a box 4 units wide and 6 high, drawn with a round pen.
// Plain shapes with open counters keep the characters apart from each other when distorted.
const std::map<char, Glyph>& Glyphs() {
    static const std::map<char, Glyph> glyphs = {
        {'2', {Join({Arc(2, 1.55, 1.8, 1.45, 195, 400), {{0.2, 6}, {3.9, 6}}})}},
        {'3', {Join({Arc(2, 1.5, 1.7, 1.4, 205, 450), Arc(2, 4.4, 1.9, 1.6, 270, 505)})}},
        {'4', {{{2.9, 6}, {2.9, 0}, {0, 4.2}, {4, 4.2}}}},
        {'5', {Join({{{3.7, 0}, {0.6, 0}, {0.35, 2.75}}, Arc(1.95, 4.2, 1.9, 1.75, 228, 515)})}},
        {'6', {Arc(2.2, 3.1, 1.9, 3.1, 305, 150), Arc(2.05, 4.35, 1.8, 1.62, 0, 360)}},
        {'7', {{{0.1, 0}, {3.9, 0}, {1.5, 6}}}},
        {'9', {Arc(1.95, 1.65, 1.8, 1.62, 0, 360), Arc(1.8, 2.9, 1.9, 3.1, 330, 480)}},
        {'A', {{{0.1, 6}, {2, 0}, {3.9, 6}}, {{0.75, 4}, {3.25, 4}}}},
        {'B',
         {{{0.35, 0}, {0.35, 6}},
          Join({{{0.35, 0}, {2.2, 0}}, Arc(2.2, 1.45, 1.4, 1.45, 270, 450), {{0.35, 2.9}}}),
          Join({{{0.35, 2.9}, {2.35, 2.9}}, Arc(2.35, 4.45, 1.5, 1.55, 270, 450), {{0.35, 6}}})}},
        {'C', {Arc(2.15, 3, 1.95, 3, 322, 38)}},
        {'D', {Join({{{1.5, 0}, {0.35, 0}, {0.35, 6}, {1.5, 6}}, Arc(1.5, 3, 2.3, 3, 90, -90)})}},
        {'E', {{{3.8, 0}, {0.35, 0}, {0.35, 6}, {3.8, 6}}, {{0.35, 2.95}, {3.1, 2.95}}}},
        {'F', {{{3.8, 0}, {0.35, 0}, {0.35, 6}}, {{0.35, 2.95}, {3.1, 2.95}}}},
    };
    return glyphs;
}

double Uniform(double low, double high) {
    return low + (high - low) * (RandomBelow(1 << 20) / double(1 << 20));
}

struct Rgb {
    double r, g, b;
};

// A dark ink, so that every character stands out from the light ground.
Rgb DarkInk() {
    Rgb ink{double(10 + RandomBelow(140)), double(10 + RandomBelow(140)),
            double(10 + RandomBelow(140))};
    double luma = 0.3 * ink.r + 0.59 * ink.g + 0.11 * ink.b;
    if (luma > 80) {
        double k = 80 / luma;
        ink = {ink.r * k, ink.g * k, ink.b * k};
    }
    return ink;
}

class Canvas {
  public:
    Canvas() : pixels_(kWidth * kHeight) {}

    Rgb& At(int x, int y) { return pixels_[y * kWidth + x]; }

    // Lays a polyline with a round pen of the given half width, edges smoothed over a pixel.
    void Draw(const std::vector<Point>& line, double halfWidth, const Rgb& ink) {
        if (line.size() < 2) return;
        double left = kWidth, right = 0, top = kHeight, bottom = 0;
        for (const Point& p : line) {
            left = std::min(left, p.x), right = std::max(right, p.x);
            top = std::min(top, p.y), bottom = std::max(bottom, p.y);
        }
        const double reach = halfWidth + 1;
        const int x0 = std::max(0, static_cast<int>(left - reach)),
                  x1 = std::min(kWidth - 1, static_cast<int>(right + reach));
        const int y0 = std::max(0, static_cast<int>(top - reach)),
                  y1 = std::min(kHeight - 1, static_cast<int>(bottom + reach));
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                double d = Distance(line, x + 0.5, y + 0.5);
                double cover = std::clamp(halfWidth + 0.5 - d, 0.0, 1.0);
                if (cover <= 0) continue;
                Rgb& p = At(x, y);
                p = {p.r + (ink.r - p.r) * cover, p.g + (ink.g - p.g) * cover,
                     p.b + (ink.b - p.b) * cover};
            }
        }
    }

    // The picture as GIF: the 256 commonest colours (5 bits a channel), each pixel the nearest.
    std::string Encode() const {
        auto bin = [](const Rgb& c) {
            auto q = [](double v) { return std::clamp(static_cast<int>(v), 0, 255) >> 3; };
            return q(c.r) << 10 | q(c.g) << 5 | q(c.b);
        };
        constexpr int kBins = 1 << 15;
        std::vector<int> count(kBins);
        std::vector<std::array<double, 3>> sum(kBins);
        for (const Rgb& c : pixels_) {
            int b = bin(c);
            ++count[b];
            sum[b][0] += c.r, sum[b][1] += c.g, sum[b][2] += c.b;
        }
        std::vector<int> bins;
        for (int b = 0; b < kBins; ++b)
            if (count[b]) bins.push_back(b);
        std::sort(bins.begin(), bins.end(), [&](int a, int b) { return count[a] > count[b]; });
        bins.resize(std::min<size_t>(bins.size(), 256));
        GifColorType colours[256] = {};
        for (size_t i = 0; i < bins.size(); ++i) {
            int b = bins[i];
            colours[i] = {static_cast<GifByteType>(sum[b][0] / count[b]),
                          static_cast<GifByteType>(sum[b][1] / count[b]),
                          static_cast<GifByteType>(sum[b][2] / count[b])};
        }
        std::vector<int> nearest(kBins, -1);
        std::vector<GifByteType> indices(pixels_.size());
        for (size_t n = 0; n < pixels_.size(); ++n) {
            int b = bin(pixels_[n]);
            if (nearest[b] < 0) {
                double best = 1e18;
                for (size_t i = 0; i < bins.size(); ++i) {
                    double dr = colours[i].Red - pixels_[n].r, dg = colours[i].Green - pixels_[n].g,
                           db = colours[i].Blue - pixels_[n].b;
                    double d = dr * dr + dg * dg + db * db;
                    if (d < best) best = d, nearest[b] = static_cast<int>(i);
                }
            }
            indices[n] = static_cast<GifByteType>(nearest[b]);
        }

        std::string out;
        int error = 0;
        GifFileType* gif = EGifOpen(&out, WriteToString, &error);
        if (!gif) return {};
        ColorMapObject* map = GifMakeMapObject(256, colours);
        bool ok = map && EGifPutScreenDesc(gif, kWidth, kHeight, 8, 0, map) == GIF_OK &&
                  EGifPutImageDesc(gif, 0, 0, kWidth, kHeight, false, nullptr) == GIF_OK;
        for (int y = 0; ok && y < kHeight; ++y)
            ok = EGifPutLine(gif, &indices[y * kWidth], kWidth) == GIF_OK;
        GifFreeMapObject(map);
        if (EGifCloseFile(gif, &error) != GIF_OK || !ok) return {};
        return out;
    }

  private:
    static double Distance(const std::vector<Point>& line, double x, double y) {
        double best = 1e18;
        for (size_t i = 1; i < line.size(); ++i) {
            const Point a = line[i - 1], b = line[i];
            double dx = b.x - a.x, dy = b.y - a.y, len = dx * dx + dy * dy;
            double t = len > 0 ? std::clamp(((x - a.x) * dx + (y - a.y) * dy) / len, 0.0, 1.0) : 0;
            double ex = a.x + t * dx - x, ey = a.y + t * dy - y;
            best = std::min(best, ex * ex + ey * ey);
        }
        return std::sqrt(best);
    }

    static int WriteToString(GifFileType* gif, const GifByteType* data, int length) {
        static_cast<std::string*>(gif->UserData)
            ->append(reinterpret_cast<const char*>(data), length);
        return length;
    }

    std::vector<Rgb> pixels_;
};

// Short pieces, so that the wave bends straight strokes too.
Stroke Subdivide(const Stroke& stroke) {
    Stroke out;
    for (size_t i = 0; i + 1 < stroke.size(); ++i) {
        const Point a = stroke[i], b = stroke[i + 1];
        int pieces = std::max(1, static_cast<int>(std::hypot(b.x - a.x, b.y - a.y) / 0.3));
        for (int k = 0; k < pieces; ++k)
            out.push_back({a.x + (b.x - a.x) * k / pieces, a.y + (b.y - a.y) * k / pieces});
    }
    if (!stroke.empty()) out.push_back(stroke.back());
    return out;
}

}  // namespace

std::string NewCaptchaText() {
    std::string text;
    int length = 4 + static_cast<int>(RandomBelow(2));
    for (int i = 0; i < length; ++i) text += kCaptchaAlphabet[RandomBelow(kCaptchaAlphabet.size())];
    return text;
}

bool IsCaptchaSessionId(std::string_view id) {
    if (id.empty() || id.size() > 32) return false;
    for (char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

std::string RenderCaptchaGif(std::string_view text) {
    Canvas canvas;
    // Ground: a blend of two near light colours across the picture.
    Rgb from{Uniform(220, 248), Uniform(220, 248), Uniform(220, 248)};
    Rgb to{from.r + Uniform(-12, 7), from.g + Uniform(-12, 7), from.b + Uniform(-12, 7)};
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            double k = double(x) / kWidth;
            canvas.At(x, y) = {from.r + (to.r - from.r) * k, from.g + (to.g - from.g) * k,
                               from.b + (to.b - from.b) * k};
        }

    // One wave bends the whole line; each character is turned, slanted and placed on its own.
    const double waveAmplitude = Uniform(1.5, 3), wavePeriod = Uniform(60, 110),
                 wavePhase = Uniform(0, 2 * std::numbers::pi);
    auto bend = [&](Point p) {
        return Point{p.x, p.y + waveAmplitude *
                                    std::sin(p.x / wavePeriod * 2 * std::numbers::pi + wavePhase)};
    };
    const double cell = double(kWidth - 20) / std::max<size_t>(text.size(), 1);
    std::vector<Rgb> inks;
    for (size_t i = 0; i < text.size(); ++i) {
        auto found = Glyphs().find(text[i]);
        if (found == Glyphs().end()) continue;
        const double angle = Uniform(-0.26, 0.26), slant = Uniform(-0.2, 0.2),
                     scale = Uniform(6.4, 7.3);
        const double cx = 10 + cell * (i + 0.5) + Uniform(-2.5, 2.5),
                     cy = kHeight / 2.0 + Uniform(-3, 3);
        const double cosA = std::cos(angle), sinA = std::sin(angle);
        const Rgb ink = DarkInk();
        inks.push_back(ink);
        const double halfWidth = Uniform(2.1, 2.7);
        for (const Stroke& stroke : found->second) {
            Stroke placed;
            for (Point p : Subdivide(stroke)) {
                double u = (p.x - 2 + slant * (3 - p.y)) * scale, v = (p.y - 3) * scale;
                placed.push_back(bend({cx + cosA * u - sinA * v, cy + sinA * u + cosA * v}));
            }
            canvas.Draw(placed, halfWidth, ink);
        }
    }

    // Two thin curves across the text in the characters' own inks, so that the characters
    // cannot be cut apart by colour or by empty columns; thin enough not to hide a stroke.
    for (int curve = 0; curve < 2 && !inks.empty(); ++curve) {
        const double amplitude = Uniform(5, 14), period = Uniform(70, 160),
                     phase = Uniform(0, 2 * std::numbers::pi);
        const double base = Uniform(kHeight * 0.3, kHeight * 0.7);
        Stroke line;
        for (int x = -4; x <= kWidth + 4; x += 3)
            line.push_back(
                {double(x),
                 base + amplitude * std::sin(x / period * 2 * std::numbers::pi + phase)});
        canvas.Draw(line, Uniform(0.55, 0.8), inks[RandomBelow(inks.size())]);
    }

    // Light speckles over everything.
    for (int n = 0; n < kWidth * kHeight / 30; ++n) {
        Rgb& p = canvas.At(RandomBelow(kWidth), RandomBelow(kHeight));
        double shift = Uniform(-70, 70);
        p = {std::clamp(p.r + shift, 0.0, 255.0), std::clamp(p.g + shift, 0.0, 255.0),
             std::clamp(p.b + shift, 0.0, 255.0)};
    }
    return canvas.Encode();
}

}  // namespace server
