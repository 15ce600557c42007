#include "records/review_window.h"

#include <QCloseEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/common.h"
#include "app/settings.h"
#include "app/shell.h"
#include "app/text.h"
#include "arena/game.h"
#include "arena/title.h"
#include "board/main_window.h"
#include "engine/analysis.h"
#include "engine/ucci.h"
#include "position/cchess.h"
#include "position/ecco.h"
#include "position/notation.h"
#include "position/vocabulary.h"
#include "records/opening_text.h"
#include "records/pgn_read.h"
#include "records/replay.h"
#include "records/review_board.h"
#include "records/review_graph.h"

namespace records {

namespace {

QString Pick(std::string_view simplified, std::string_view traditional) {
    return app::ToQString(app::PickText(simplified, traditional));
}

position::Script UserScript() {
    return app::Settings().Language == 1 ? position::Script::kTraditional
                                         : position::Script::kSimplified;
}

struct EngineSeam {
    QString program;
    QStringList arguments;
};

EngineSeam& Seam() {
    static EngineSeam seam;
    return seam;
}

QPointer<ReviewWindow>& OpenWindow() {
    static QPointer<ReviewWindow> window;
    return window;
}

// The Chinese text of move mv in position board, in the user's script.
std::string Chinese(const position::Board& board, int mv) {
    const std::string code = position::MoveCode(board, static_cast<position::Move>(mv));
    return position::ChineseNotation(code, board.side, UserScript(), false);
}

const QColor kMistakeColour(200, 120, 0), kBlunderColour(200, 0, 0);

}  // namespace

QString ReviewEngineProgram() {
    return Seam().program.isEmpty() ? app::AppFolder() + "vestra" : Seam().program;
}
QStringList ReviewEngineArguments() { return Seam().arguments; }

void SetReviewEngineForTest(const QString& program, const QStringList& arguments) {
    Seam() = {program, arguments};
}

ReviewWindow::ReviewWindow(int windowSize, QWidget* parent)
    : QWidget(parent, Qt::Window), windowSize_(windowSize) {
    setObjectName("frmReview");
    setWindowTitle(Pick("复盘", "復盤"));
    setFocusPolicy(Qt::StrongFocus);
    BuildControls();
    LoadGame({}, {});
}

ReviewWindow::~ReviewWindow() = default;

void ReviewWindow::BuildControls() {
    imgReviewBoard = new ReviewBoard(windowSize_, this);
    lblTitle = new QLabel(this);
    lblTitle->setObjectName("lblTitle");
    lblTitle->setTextFormat(Qt::PlainText);  // player names come from outside
    lblOpening = new QLabel(this);
    lblOpening->setObjectName("lblOpening");
    lblOpening->setTextFormat(Qt::PlainText);
    lblOpening->setWordWrap(true);

    lstMoves = new QTableWidget(0, 3, this);
    lstMoves->setObjectName("lstMoves");
    lstMoves->horizontalHeader()->hide();
    lstMoves->verticalHeader()->hide();
    lstMoves->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstMoves->setSelectionMode(QAbstractItemView::SingleSelection);
    // The window takes the arrow keys for stepping, so the list never holds the focus.
    lstMoves->setFocusPolicy(Qt::NoFocus);
    lstMoves->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    lstMoves->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    connect(lstMoves, &QTableWidget::cellClicked, this, [this](int row, int column) {
        if (column == 0) return;
        const int ply = row * 2 + column;
        if (ply <= Plies()) GoTo(ply);
    });

    lblJudgement = new QLabel(this);
    lblJudgement->setObjectName("lblJudgement");
    lblJudgement->setWordWrap(true);
    picGraph = new ReviewGraph(this);
    picGraph->SetPlyPicker([this](int ply) { GoTo(ply); });
    prgAnalysis = new QProgressBar(this);
    prgAnalysis->setObjectName("prgAnalysis");
    spnNodes = new QSpinBox(this);
    spnNodes->setObjectName("spnNodes");
    spnNodes->setRange(1000, 100'000'000);
    spnNodes->setSingleStep(100'000);
    spnNodes->setValue(kDefaultReviewNodes);
    spnNodes->setGroupSeparatorShown(true);
    // A new budget applies to the positions still waiting: the scores already shown stay.
    connect(spnNodes, &QSpinBox::valueChanged, this, [this](int nodes) {
        if (analysis_) analysis_->SetNodes(nodes);
    });

    auto button = [this](const char* name, const QString& caption, auto action) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, action);
        return b;
    };
    btnFirst = button("btnFirst", "|<", [this] { GoTo(0); });
    btnPrevious = button("btnPrevious", "<", [this] { GoTo(current_ - 1); });
    btnNext = button("btnNext", ">", [this] { GoTo(current_ + 1); });
    btnLast = button("btnLast", ">|", [this] { GoTo(Plies()); });
    btnOpen = button("btnOpen", Pick("打开棋谱...", "打開棋譜..."), [this] { OpenFile(); });

    auto* steps = new QHBoxLayout;
    for (QPushButton* b : {btnFirst, btnPrevious, btnNext, btnLast}) steps->addWidget(b);
    auto* budget = new QHBoxLayout;
    budget->addWidget(new QLabel(Pick("每步节点数", "每步節點數"), this));
    budget->addWidget(spnNodes, 1);
    budget->addWidget(btnOpen);
    auto* side = new QVBoxLayout;
    side->addWidget(lblTitle);
    side->addWidget(lblOpening);
    side->addWidget(lstMoves, 3);
    side->addLayout(steps);
    side->addWidget(lblJudgement);
    side->addWidget(picGraph, 1);
    side->addWidget(prgAnalysis);
    side->addLayout(budget);
    auto* all = new QHBoxLayout(this);
    all->addWidget(imgReviewBoard, 0, Qt::AlignTop);
    all->addLayout(side, 1);
    resize(imgReviewBoard->sizeHint().width() + 340, imgReviewBoard->sizeHint().height() + 24);
}

void ReviewWindow::LoadGame(const QString& title, const std::vector<std::uint16_t>& moves) {
    const std::vector<ReplayedPly> replayed =
        ReplayGame(moves, app::Settings().Language, app::kCodePageGbk);
    moves_.clear();
    plies_.clear();
    boards_.assign(1, {});
    position::SetFen(boards_[0], position::kStartFen);
    for (const ReplayedPly& ply : replayed) {
        moves_.push_back(ply.Move);
        plies_.push_back(ply.Chinese);
        boards_.push_back(boards_.back());
        position::MakeMove(boards_.back(), ply.Move);
    }
    redScores_.assign(boards_.size(), std::nullopt);
    bestMoves_.assign(boards_.size(), 0);
    marks_ = MarkMoves(redScores_);

    lblTitle->setText(title);
    const position::OpeningClass opening =
        position::ClassifyOpening({moves_.begin(), moves_.end()});
    const int language = app::Settings().Language == 1 ? 1 : 0;
    lblOpening->setText(app::ToQString(OpeningTextFor(opening.code, opening.opening[language],
                                                      opening.variation[language], language)));
    FillMoveList();
    picGraph->SetScores(redScores_);
    GoTo(Plies());
    StartAnalysis();
}

void ReviewWindow::FillMoveList() {
    const std::vector<MoveRow> rows = MoveRows(Plies());
    lstMoves->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const MoveRow& row = rows[static_cast<std::size_t>(r)];
        lstMoves->setItem(r, 0, new QTableWidgetItem(QString("%1.").arg(row.number)));
        int column = 1;
        for (int ply : {row.redPly, row.blackPly}) {
            QString text;
            QColor colour = palette().text().color();
            if (ply != 0) {
                const MoveMark mark = marks_[static_cast<std::size_t>(ply - 1)];
                text = app::ToQString(plies_[static_cast<std::size_t>(ply - 1)]) +
                       app::ToQString(MarkSuffix(mark));
                if (mark == MoveMark::kMistake) colour = kMistakeColour;
                if (mark == MoveMark::kBlunder) colour = kBlunderColour;
            }
            auto* item = new QTableWidgetItem(text);
            item->setForeground(colour);
            if (ply == 0) item->setFlags(Qt::NoItemFlags);
            lstMoves->setItem(r, column++, item);
        }
    }
}

void ReviewWindow::GoTo(int ply) {
    current_ = std::clamp(ply, 0, Plies());
    const int lastMove = current_ > 0 ? moves_[static_cast<std::size_t>(current_ - 1)] : 0;
    const bool marked =
        current_ > 0 && marks_[static_cast<std::size_t>(current_ - 1)] != MoveMark::kNone;
    const int better = marked ? bestMoves_[static_cast<std::size_t>(current_ - 1)] : 0;
    imgReviewBoard->SetPosition(boards_[static_cast<std::size_t>(current_)], lastMove, better);
    lstMoves->clearSelection();
    if (current_ > 0) {
        const int row = (current_ - 1) / 2, column = (current_ - 1) % 2 + 1;
        lstMoves->setCurrentCell(row, column);
        lstMoves->scrollToItem(lstMoves->item(row, column));
    }
    picGraph->SetCurrent(current_);
    ShowJudgement();
}

void ReviewWindow::ShowJudgement() {
    const std::optional<int>& score = redScores_[static_cast<std::size_t>(current_)];
    QString text;
    if (score) {
        text = Pick("评分（红方）：", "評分（紅方）：") +
               (*score >= kReviewScoreLimit    ? Pick("红胜", "紅勝")
                : *score <= -kReviewScoreLimit ? Pick("黑胜", "黑勝")
                                               : QString::asprintf("%+d", *score));
    }
    if (current_ > 0) {
        const std::size_t ply = static_cast<std::size_t>(current_ - 1);
        const int better = bestMoves_[ply];
        if (marks_[ply] != MoveMark::kNone && better != 0) {
            text +=
                "\n" +
                (marks_[ply] == MoveMark::kBlunder ? Pick("漏着", "漏著") : Pick("失误", "失誤")) +
                Pick("，较好的走法：", "，較好的走法：") +
                app::ToQString(Chinese(boards_[ply], better));
        }
    }
    lblJudgement->setText(text);
}

void ReviewWindow::StartAnalysis() {
    delete analysis_;
    analysis_ = nullptr;
    std::vector<engine::Analysis::Job> jobs;
    std::vector<int> prefix;
    for (std::size_t i = 0; i < boards_.size(); ++i) {
        if (i > 0) prefix.push_back(moves_[i - 1]);
        if (position::HasLegalMove(boards_[i])) {
            jobs.push_back({static_cast<int>(i), engine::PositionLine(prefix)});
        } else {
            // No legal move loses in Xiangqi, stalemate included: no search needed.
            redScores_[i] = RedScore(-kReviewScoreLimit, boards_[i].side);
        }
    }
    prgAnalysis->setRange(0, static_cast<int>(boards_.size()));
    prgAnalysis->setValue(static_cast<int>(boards_.size() - jobs.size()));
    if (jobs.empty()) return;
    analysis_ = new engine::Analysis(this);
    connect(analysis_, &engine::Analysis::answered, this, &ReviewWindow::TakeAnswer);
    analysis_->Start(ReviewEngineProgram(), ReviewEngineArguments(), std::move(jobs),
                     spnNodes->value());
}

void ReviewWindow::TakeAnswer(int index, const QString& lastInfo, const QString& bestMove) {
    const std::size_t i = static_cast<std::size_t>(index);
    if (i >= boards_.size()) return;
    if (const std::optional<InfoScore> info = ParseInfoScore(lastInfo.toStdString()))
        redScores_[i] = RedScore(info->score, boards_[i].side);
    const engine::BestMove best = engine::ParseBestMove(bestMove.toStdString());
    if (best.move != 0 && position::IsLegal(boards_[i], static_cast<position::Move>(best.move)))
        bestMoves_[i] = best.move;
    marks_ = MarkMoves(redScores_);
    prgAnalysis->setValue(prgAnalysis->value() + 1);
    picGraph->SetScores(redScores_);
    FillMoveList();
    GoTo(current_);
}

bool ReviewWindow::LoadPgnFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        app::ShowOpenFileError(path);
        return false;
    }
    const QByteArray bytes = file.readAll();
    const ReadGame game = ReadPgnFileBytes(std::string_view(bytes.data(), bytes.size()));
    if (!game.Error.empty()) {
        app::ShowWarning(Pick("无法读取棋谱 ", "無法讀取棋譜 ") + path);
        return false;
    }
    LoadGame(app::ToQString(TagValue(game, "Red") + " - " + TagValue(game, "Black")), game.Moves);
    return true;
}

void ReviewWindow::OpenFile() {
    const QString path = app::AskFileName(Pick("打开棋谱文件", "打開棋譜文件"),
                                          Pick("便携式棋谱", "便攜式棋譜"), "PGN", {});
    if (!path.isEmpty()) LoadPgnFile(path);
}

void ReviewWindow::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Home:
            GoTo(0);
            break;
        case Qt::Key_End:
            GoTo(Plies());
            break;
        case Qt::Key_Left:
            GoTo(current_ - 1);
            break;
        case Qt::Key_Right:
            GoTo(current_ + 1);
            break;
        default:
            QWidget::keyPressEvent(event);
            return;
    }
    event->accept();
}

void ReviewWindow::closeEvent(QCloseEvent* event) {
    // The engine goes with the window: a hidden review must not keep a CPU busy.
    delete analysis_;
    analysis_ = nullptr;
    event->accept();
}

void ShowGameReview() {
    board::MainWindow* main = board::MainForm();
    QPointer<ReviewWindow>& window = OpenWindow();
    if (!window) {
        window = new ReviewWindow(main ? main->windowSize() : app::Settings().WindowSize, main);
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    window->LoadGame(app::ToQString(arena::GameTitle()),
                     RecordMoves(arena::Game().CurrentPosition));
    window->show();
    window->raise();
    window->activateWindow();
}

ReviewWindow* GameReviewWindow() { return OpenWindow(); }

}  // namespace records
