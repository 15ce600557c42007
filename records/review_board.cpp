#include "records/review_board.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "board/board_view.h"
#include "board/picture_holders.h"
#include "records/review_core.h"

namespace records {

namespace {

// Names of the simple drawing, used when a picture is missing: Red's, then Black's, by kind.
constexpr const char* kPieceNames[2][7] = {{"帅", "仕", "相", "马", "车", "炮", "兵"},
                                           {"将", "士", "象", "马", "车", "炮", "卒"}};

constexpr int kLeftFile = 3, kTopRank = 3;  // the playing area's first x and y (board.h)

}  // namespace

ReviewBoard::ReviewBoard(int windowSize, QWidget* parent)
    : QWidget(parent), windowSize_(windowSize) {
    position::SetFen(board_, position::kStartFen);
    setObjectName("imgReviewBoard");
    // The board pictures have one size: a layout that squeezes the widget cuts off a file.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ReviewBoard::SetPosition(const position::Board& board, int lastMove, int arrowMove) {
    board_ = board;
    lastMove_ = lastMove;
    arrowMove_ = arrowMove;
    update();
}

int ReviewBoard::Band() const { return board::GeometryFor(windowSize_).pitch / 2; }

QSize ReviewBoard::sizeHint() const {
    const board::SizeGeometry& g = board::GeometryFor(windowSize_);
    return {g.boardWidth, g.boardHeight + 2 * Band()};
}

QPointF ReviewBoard::Centre(int sq) const {
    // The main window places cell (column, row) at 8 + pitch * index, a square picture wide.
    const board::SizeGeometry& g = board::GeometryFor(windowSize_);
    const int column = (sq & 15) - kLeftFile, row = (sq >> 4) - kTopRank;
    return {8 + column * g.pitch + g.squareSize / 2.0,
            Band() + 8 + row * g.pitch + g.squareSize / 2.0};
}

void ReviewBoard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const board::SizeGeometry& g = board::GeometryFor(windowSize_);
    const board::PictureHolders& pictures = board::Holders(windowSize_);
    const int band = Band();
    const QRect boardRect(0, band, g.boardWidth, g.boardHeight);
    painter.fillRect(rect(), palette().window());
    if (!pictures.board.isNull()) {
        painter.drawPixmap(boardRect.topLeft(), pictures.board);
    } else {
        painter.fillRect(boardRect, QColor(222, 184, 135));
        painter.setPen(Qt::black);
        for (int x = kLeftFile; x < kLeftFile + 9; ++x) {
            painter.drawLine(Centre(x + 16 * kTopRank), Centre(x + 16 * (kTopRank + 4)));
            painter.drawLine(Centre(x + 16 * (kTopRank + 5)), Centre(x + 16 * (kTopRank + 9)));
        }
        for (int y = kTopRank; y < kTopRank + 10; ++y)
            painter.drawLine(Centre(kLeftFile + 16 * y), Centre(kLeftFile + 8 + 16 * y));
    }

    // Step 1. The pieces, the last move's squares highlighted.
    const int from = position::Source(lastMove_), to = position::Destination(lastMove_);
    QFont font = painter.font();
    font.setPixelSize(g.pitch / 2);
    painter.setFont(font);
    for (int y = kTopRank; y < kTopRank + 10; ++y) {
        for (int x = kLeftFile; x < kLeftFile + 9; ++x) {
            const int sq = x + 16 * y, pc = board_.squares[sq];
            const bool highlighted = lastMove_ != 0 && (sq == from || sq == to);
            const int number = board::PictureNumber(pc, highlighted);
            const QPointF centre = Centre(sq);
            const QRectF cell(centre.x() - g.squareSize / 2.0, centre.y() - g.squareSize / 2.0,
                              g.squareSize, g.squareSize);
            const QPixmap& picture = pictures.pieces[static_cast<std::size_t>(number)];
            if (number != 0 && !picture.isNull()) {
                painter.drawPixmap(cell.topLeft(), picture);
                continue;
            }
            if (highlighted) {
                painter.setPen(QPen(QColor(0, 90, 200), 2));
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(cell.adjusted(2, 2, -2, -2));
            }
            if (pc == 0) continue;
            const int side = position::SideOf(pc);
            painter.setPen(side == position::kRed ? Qt::red : Qt::black);
            painter.setBrush(QColor(250, 235, 200));
            painter.drawEllipse(cell.adjusted(3, 3, -3, -3));
            painter.drawText(cell, Qt::AlignCenter,
                             QString::fromUtf8(kPieceNames[side][position::PieceTypeOf(pc)]));
        }
    }

    // Step 2. The file numbers: Black's along the top, Red's along the bottom.
    font.setPixelSize(std::max(10, band * 3 / 4));
    painter.setFont(font);
    painter.setPen(palette().windowText().color());
    const std::vector<std::string> black = FileLabels(position::kBlack);
    const std::vector<std::string> red = FileLabels(position::kRed);
    for (int i = 0; i < 9; ++i) {
        const qreal x = Centre(kLeftFile + i + 16 * kTopRank).x();
        painter.drawText(QRectF(x - g.pitch / 2.0, 0, g.pitch, band), Qt::AlignCenter,
                         QString::fromUtf8(black[static_cast<std::size_t>(i)]));
        painter.drawText(QRectF(x - g.pitch / 2.0, band + g.boardHeight, g.pitch, band),
                         Qt::AlignCenter, QString::fromUtf8(red[static_cast<std::size_t>(i)]));
    }

    // Step 3. The suggested move as an arrow from its source to its destination.
    if (arrowMove_ == 0) return;
    const QPointF a = Centre(position::Source(arrowMove_));
    const QPointF b = Centre(position::Destination(arrowMove_));
    const double angle = std::atan2(b.y() - a.y(), b.x() - a.x());
    const double head = g.pitch / 3.0;
    const QPointF tip = b;
    const QPointF left =
        tip - QPointF(head * std::cos(angle - 0.45), head * std::sin(angle - 0.45));
    const QPointF right =
        tip - QPointF(head * std::cos(angle + 0.45), head * std::sin(angle + 0.45));
    const QColor colour(20, 150, 40, 200);
    painter.setPen(QPen(colour, std::max(3, g.pitch / 10), Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(a, tip - QPointF(head * 0.6 * std::cos(angle), head * 0.6 * std::sin(angle)));
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPolygon(QPolygonF({tip, left, right}));
}

}  // namespace records
