#pragma once

#include <QImage>
#include <QRgb>

#include "geometry.h"

namespace assets {

// A GIF keeps a pixel or drops it, so a piece's soft rim is blended in advance against the
// colour the board shows there. This takes that colour from a board: the per-channel median of
// the rings a piece's rim covers at all 90 points, so grid lines, text and specks drop out.
QRgb PieceMatte(const QImage& board, const SizeSpec& size);

// The piece laid over the matte colour wherever it covers at least a little, see-through
// elsewhere: alpha is then only 0 or 255, as a GIF stores it.
QImage Matted(const QImage& piece, QRgb matte);

}  // namespace assets
