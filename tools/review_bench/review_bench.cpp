// Times the review of a 100-ply game: a review window (offscreen) scores every position with
// vestra at the window's node budget, and the process's resident memory is sampled meanwhile.
//
//   QT_QPA_PLATFORM=offscreen review_bench VESTRA [NODES] [--moves "h2e2 h9g7 ..."]
//                                            [--traditional] [--grab FILE.png]
//
// The game is made of legal moves picked by a fixed generator, so every run reviews the same
// positions, unless --moves gives one in coordinates. --grab saves a picture of the window at the
// first blunder (else the last ply) once scoring is done.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProgressBar>
#include <QSpinBox>
#include <QThread>
#include <cstdio>
#include <cstdlib>

#include "position/board.h"
#include "position/cchess.h"
#include "position/vocabulary.h"
#include "app/settings.h"
#include "records/review_window.h"

namespace {

constexpr int kPlies = 100;

// A game of kPlies legal moves; a run into a position without moves is begun again.
std::vector<std::uint16_t> FixedGame() {
    std::uint32_t seed = 12345;
    for (;;) {
        position::Board board;
        position::SetFen(board, position::kStartFen);
        std::vector<std::uint16_t> moves;
        while (static_cast<int>(moves.size()) < kPlies) {
            position::Move legal[position::kMaxMoves];
            const int count = position::GenerateLegalMoves(board, legal);
            if (count == 0) break;
            seed = seed * 1103515245u + 12345u;
            const position::Move mv = legal[(seed >> 16) % static_cast<std::uint32_t>(count)];
            position::MakeMove(board, mv);
            moves.push_back(mv);
        }
        if (static_cast<int>(moves.size()) == kPlies) return moves;
    }
}

// A field of /proc/self/status in kB ("VmRSS", "VmHWM"); 0 where there is none.
long StatusKb(const char* field) {
    QFile file("/proc/self/status");
    if (!file.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(line.indexOf(':') + 1).trimmed().split(' ')[0].toLong();
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: review_bench VESTRA [NODES] [--moves TEXT] [--traditional] "
                     "[--grab FILE.png]\n");
        return 2;
    }
    int nodes = 0;
    QString grabPath;
    std::vector<std::uint16_t> moves;
    bool traditional = false;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--traditional") traditional = true;
        else if (arg == "--grab" && i + 1 < argc) grabPath = QString::fromLocal8Bit(argv[++i]);
        else if (arg == "--moves" && i + 1 < argc) {
            for (const QString& word : QString::fromLocal8Bit(argv[++i]).split(' ', Qt::SkipEmptyParts)) {
                const int mv = position::CoordToMove(word.toStdString());
                if (mv <= 0) {
                    std::fprintf(stderr, "not a move: %s\n", qPrintable(word));
                    return 2;
                }
                moves.push_back(static_cast<std::uint16_t>(mv));
            }
        } else nodes = std::atoi(argv[i]);
    }
    app::Settings().Language = traditional ? 1 : 0;
    CchessInit(app::Settings().Language);
    records::SetReviewEngineForTest(QString::fromLocal8Bit(argv[1]), {});
    records::ReviewWindow window(0);
    if (nodes > 0) window.spnNodes->setValue(nodes);
    window.show();
    if (moves.empty()) moves = FixedGame();

    QElapsedTimer clock;
    clock.start();
    window.LoadGame("bench", moves);
    long peakRss = 0;
    while (window.prgAnalysis->value() < window.prgAnalysis->maximum()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(20);
        peakRss = std::max(peakRss, StatusKb("VmRSS"));
        if (clock.elapsed() > 30 * 60 * 1000) {
            std::fprintf(stderr, "gave up after 30 minutes\n");
            return 1;
        }
    }
    const double seconds = clock.elapsed() / 1000.0;
    int scored = 0;
    for (const auto& score : window.RedScores()) scored += score.has_value();
    std::printf("plies %d  positions scored %d/%zu  nodes %d  time %.1f s (%.2f s a position)\n",
                window.Plies(), scored, window.RedScores().size(), window.spnNodes->value(),
                seconds, seconds / static_cast<double>(window.RedScores().size()));
    std::printf("client resident memory while scoring: peak %ld kB, now %ld kB\n", peakRss,
                StatusKb("VmRSS"));
    if (!grabPath.isEmpty()) {
        int shown = window.Plies();
        for (int ply = 1; ply <= window.Plies(); ++ply) {
            if (window.Marks()[ply - 1] == records::MoveMark::kBlunder) {
                shown = ply;
                break;
            }
        }
        window.GoTo(shown);
        QCoreApplication::processEvents();
        if (!window.grab().save(grabPath)) {
            std::fprintf(stderr, "could not write %s\n", qPrintable(grabPath));
            return 1;
        }
    }
    return 0;
}
