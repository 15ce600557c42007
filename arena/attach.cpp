#include "arena/attach.h"

#include "app/common.h"
#include "arena/frm_avatar.h"
#include "arena/game.h"
#include "arena/retract.h"
#include "arena/share.h"
#include "arena/standing.h"
#include "board/board_view.h"
#include "board/main_window.h"

namespace arena {

void AttachMainWindow(board::MainWindow* window) {
    if (!window) return;
    board::ShowGame(&Game().CurrentPosition, &Game().ComputerPlaysRed);
    QObject::connect(window, &board::MainWindow::cellPressed, window, [](int cell) {
        ClickSquare(board::CellToSquare(cell, Game().ComputerPlaysRed));
    });
    // The buttons and the double-click shortcuts reach these through the menu items.
    app::ConnectCommands(window, {
                                     {window->mnArenaNext, NextGame},
                                     {window->mnArenaSelect, SelectOpponent},
                                     {window->mnArenaAvatar, ChangeAvatar},
                                     {window->mnArenaAccount, ShowAccountCard},
                                     {window->mnArenaRank, ShowRankList},
                                     {window->mnGameRetract, RequestRetract},
                                     {window->mnGameDraw, ToggleDrawOffer},
                                     {window->mnGameResign, ResignGame},
                                     {window->mnGameWeibo, ShareGameToWeibo},
                                 });
}

}  // namespace arena
