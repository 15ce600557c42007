#pragma once
// Attaches the main window to the arena: its board shows the game, its commands run the arena's.

namespace board {
class MainWindow;
}

namespace arena {

// Makes the window's board show the current game and connects its board presses, the Arena and
// Game menu items, the five game buttons (on mouse press) and the double-click shortcuts.
// Called once at start-up after InitRoster.
void AttachMainWindow(board::MainWindow* window);

}  // namespace arena
