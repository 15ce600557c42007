#pragma once
// The evaluation graph under the move list: the score of every position from Red's side, Red's
// advantage up, clamped at the review's limit, the current ply marked. A click picks a ply.
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

namespace records {

class ReviewGraph : public QWidget {
  public:
    explicit ReviewGraph(QWidget* parent = nullptr);

    // Scores of positions 0..n from Red's side; nothing where not known yet.
    void SetScores(const std::vector<std::optional<int>>& redScores);
    void SetCurrent(int ply);
    // Called with the ply nearest a click.
    void SetPlyPicker(std::function<void(int)> picker) { picker_ = std::move(picker); }

    QSize sizeHint() const override { return {240, 110}; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    double X(int ply) const;

    std::vector<std::optional<int>> scores_;
    int current_ = 0;
    std::function<void(int)> picker_;
};

}  // namespace records
