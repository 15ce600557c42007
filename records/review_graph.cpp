#include "records/review_graph.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "records/review_core.h"

namespace records {

ReviewGraph::ReviewGraph(QWidget* parent) : QWidget(parent) {
    setObjectName("picReviewGraph");
    setMinimumHeight(80);
}

void ReviewGraph::SetScores(const std::vector<std::optional<int>>& redScores) {
    scores_ = redScores;
    update();
}

void ReviewGraph::SetCurrent(int ply) {
    current_ = ply;
    update();
}

double ReviewGraph::X(int ply) const {
    const int last = std::max<int>(1, static_cast<int>(scores_.size()) - 1);
    return 2 + (width() - 4) * static_cast<double>(ply) / last;
}

void ReviewGraph::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), QColor(250, 250, 245));
    const double middle = height() / 2.0, half = height() / 2.0 - 2;
    auto y = [&](int score) { return middle - half * ClampScore(score) / kReviewScoreLimit; };

    // The line breaks where a score has not come yet: nothing is guessed.
    QPainterPath line;
    bool open = false;
    for (std::size_t ply = 0; ply < scores_.size(); ++ply) {
        if (!scores_[ply]) {
            open = false;
            continue;
        }
        const QPointF point(X(static_cast<int>(ply)), y(*scores_[ply]));
        if (open) {
            line.lineTo(point);
        } else {
            line.moveTo(point);
            open = true;
        }
    }
    painter.setPen(QColor(180, 180, 180));
    painter.drawLine(QPointF(0, middle), QPointF(width(), middle));
    painter.setPen(QPen(QColor(200, 30, 30), 1.5));
    painter.drawPath(line);
    painter.setPen(QPen(QColor(30, 80, 200), 1, Qt::DashLine));
    painter.drawLine(QPointF(X(current_), 0), QPointF(X(current_), height()));
}

void ReviewGraph::mousePressEvent(QMouseEvent* event) {
    if (!picker_ || scores_.empty()) return;
    const int last = static_cast<int>(scores_.size()) - 1;
    const double step = (width() - 4) / static_cast<double>(std::max(1, last));
    const int ply = static_cast<int>(std::lround((event->position().x() - 2) / step));
    picker_(std::clamp(ply, 0, last));
}

}  // namespace records
