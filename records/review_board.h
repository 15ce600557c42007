#pragma once
// The review's board: one position drawn with the pictures of a window size, Red at the bottom,
// the file numbers along both edges, the last move highlighted and a suggested move as an arrow.
#include <QWidget>

#include "position/board.h"

namespace records {

class ReviewBoard : public QWidget {
  public:
    // windowSize: the size whose pictures are drawn (0 small, 1 large, other extra large).
    explicit ReviewBoard(int windowSize, QWidget* parent = nullptr);

    // The position, the move that led to it and a move to draw as an arrow (0: none).
    void SetPosition(const position::Board& board, int lastMove, int arrowMove);

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    // The centre of square sq in widget pixels.
    QPointF Centre(int sq) const;
    int Band() const;  // the height of each file-number strip

    int windowSize_;
    position::Board board_;
    int lastMove_ = 0;
    int arrowMove_ = 0;
};

}  // namespace records
