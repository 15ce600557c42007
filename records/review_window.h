#pragma once
// The review window: a finished game, or one read from our PGN file, stepped through ply by ply
// with its opening, and the engine's judgement filled in as a second engine process scores
// every position in the background.
#include <QString>
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "position/board.h"
#include "records/review_core.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace engine {
class Analysis;
}

namespace records {

class ReviewBoard;
class ReviewGraph;

// The node budget of each position's search unless the window is told otherwise.
inline constexpr int kDefaultReviewNodes = 1'000'000;

class ReviewWindow : public QWidget {
  public:
    // windowSize: the size whose pictures the board draws.
    explicit ReviewWindow(int windowSize, QWidget* parent = nullptr);
    ~ReviewWindow() override;

    // Shows the game (moves from the start position; a move the rules refuse ends it) at its
    // last ply and starts scoring it.
    void LoadGame(const QString& title, const std::vector<std::uint16_t>& moves);
    // Reads one of our PGN files and shows its game; a file that cannot be read is reported and
    // leaves the game shown as it was. True when the game was loaded.
    bool LoadPgnFile(const QString& path);
    // Shows the position after ply (clamped to 0..plies).
    void GoTo(int ply);

    int CurrentPly() const { return current_; }
    int Plies() const { return static_cast<int>(plies_.size()); }
    const std::vector<std::optional<int>>& RedScores() const { return redScores_; }
    const std::vector<MoveMark>& Marks() const { return marks_; }

    // Controls.
    ReviewBoard* imgReviewBoard = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblOpening = nullptr;
    QTableWidget* lstMoves = nullptr;
    QLabel* lblJudgement = nullptr;
    ReviewGraph* picGraph = nullptr;
    QProgressBar* prgAnalysis = nullptr;
    QSpinBox* spnNodes = nullptr;
    QPushButton* btnFirst = nullptr;
    QPushButton* btnPrevious = nullptr;
    QPushButton* btnNext = nullptr;
    QPushButton* btnLast = nullptr;
    QPushButton* btnOpen = nullptr;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void BuildControls();
    void FillMoveList();
    void StartAnalysis();
    void TakeAnswer(int index, const QString& lastInfo, const QString& bestMove);
    void ShowJudgement();
    void OpenFile();

    int windowSize_;
    std::vector<std::uint16_t> moves_;
    std::vector<std::string> plies_;             // Chinese notation, in the user's script
    std::vector<position::Board> boards_;        // position i: after ply i
    std::vector<std::optional<int>> redScores_;  // of positions 0..n
    std::vector<int> bestMoves_;                 // the engine's move in position i, 0 unknown
    std::vector<MoveMark> marks_;                // of plies 1..n
    int current_ = 0;
    engine::Analysis* analysis_ = nullptr;
};

// The engine program the review starts: the test seam's, else vestra beside the client.
QString ReviewEngineProgram();
QStringList ReviewEngineArguments();
// Tests only: the program and arguments the review starts instead (empty program: vestra).
void SetReviewEngineForTest(const QString& program, const QStringList& arguments);

// The Game menu's review: the current game in the review window (one at a time, over the live
// main window).
void ShowGameReview();
// The open review window of ShowGameReview, or null.
ReviewWindow* GameReviewWindow();

}  // namespace records
