// Figures of a game in the client: the time from a board press to the move drawn (animation
// off), the engine's reply time per opponent, and the process's memory during a game.
//
//   game_bench [opponent ...]      (default 0 8 14 20)
//
// Runs offscreen against the vestra beside the client; the user center is not involved (every
// request is answered "ok" in process).
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/settings.h"
#include "arena/attach.h"
#include "arena/engine_turn.h"
#include "arena/game.h"
#include "arena/roster.h"
#include "assets/resources.h"
#include "board/board_view.h"
#include "board/main_window.h"
#include "board/sounds.h"
#include "engine/session.h"
#include "position/cchess.h"
#include "position/vocabulary.h"
#include "usercenter/request.h"
#include "usercenter/session.h"

namespace {

long ResidentKb() {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').front().toLong();
    }
    return -1;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// A left-button press on the cell that shows square sq, as the mouse would send it.
void Press(board::MainWindow& window, int sq) {
    QLabel* cell =
        window.imgSquares[board::SquareToCell(position::SquareX(sq), position::SquareY(sq), false)];
    const QPointF at(cell->width() / 2.0, cell->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, cell->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(cell, &press);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    InitLumbrookResources();
    CchessInit(0);
    std::vector<int> opponents;
    for (int i = 1; i < argc; ++i) opponents.push_back(std::atoi(argv[i]));
    if (opponents.empty()) opponents = {0, 8, 14, 20};

    app::Settings().Animation = false;
    app::Settings().Sounds = false;
    usercenter::SetRequestHandlerForTest([](const std::string& command) {
        usercenter::Session().LoginStatus = usercenter::StatusDone;
        usercenter::Session().LoginReply = command.rfind("gameover", 0) == 0 ? "0|0|1200|0" : "0";
    });
    board::MainWindow window(1);
    board::SetMainForm(&window);
    window.show();
    arena::InitRoster();
    arena::AttachMainWindow(&window);
    if (!engine::StartEngine()) {
        std::fprintf(stderr, "cannot start %s\n", qPrintable(engine::EnginePath()));
        return 1;
    }

    // Press to drawn: the player's move is drawn before the engine is asked; the engine's turn
    // is left out by timing up to the move sound, which follows the redraw.
    std::vector<double> pressToDrawn;
    QElapsedTimer clock;
    bool timing = false;
    app::Settings().Sounds = true;
    board::SetSoundObserverForTest([&](std::string_view name) {
        if (!timing || name.back() == '2' || name == "CLICK") return;
        QApplication::processEvents();  // the repaint of the two cells
        pressToDrawn.push_back(clock.nsecsElapsed() / 1e6);
        timing = false;
    });
    const char* opening[] = {"h2e2", "b0c2", "h0g2", "i0h0", "a0b0", "c3c4"};
    for (int round = 0; round < 5; ++round) {
        arena::Game().CurrentOpponent = 0;
        arena::Game().NetWins = 0;
        arena::NewGame();
        for (const char* iccs : opening) {
            if (arena::Game().GameResult != arena::kInProgress) break;
            const int mv = position::IccsToMove(iccs);
            Press(window, position::MoveSrc(mv));
            clock.start();
            timing = true;
            Press(window, position::MoveDst(mv));
            timing = false;
        }
        arena::Game().GameResult = arena::kPlayerLost;
    }
    std::printf("press to move drawn (animation off): median %.2f ms, max %.2f ms over %zu moves\n",
                Median(pressToDrawn), *std::max_element(pressToDrawn.begin(), pressToDrawn.end()),
                pressToDrawn.size());
    board::SetSoundObserverForTest({});
    std::printf("client memory during a game: %ld kB resident\n", ResidentKb());

    // Engine reply: the same early middle-game position for every opponent.
    for (int opponent : opponents) {
        std::vector<double> times;
        for (int run = 0; run < 3; ++run) {
            arena::ResetGame();
            arena::ResumeGame(opponent, "H2-E2 H9-G7 H0-G2 I9-H9 ");
            int32_t status = 0;
            CchessTryMove(arena::Game().CurrentPosition, status, position::IccsToMove("i0h0"));
            clock.start();
            arena::EngineTurn();
            times.push_back(clock.nsecsElapsed() / 1e6);
        }
        std::printf(
            "opponent %2d (%8d nodes): engine reply median %8.1f ms (runs: %.1f %.1f %.1f)\n",
            opponent, arena::OpponentNodes(opponent), Median(times), times[0], times[1], times[2]);
    }
    std::printf("client memory after the searches: %ld kB resident\n", ResidentKb());
    engine::StopEngine();
    board::SetMainForm(nullptr);
    return 0;
}
