#pragma once
// Connects the main window's record and Help items to the records' procedures.

namespace board {
class MainWindow;
}

namespace records {

// mnGameSave, mnGamePublish, mnOptionsWeibo and the Help extras, and the arena's sharing of a
// finished game (mnGameWeibo, btnWeibo and the question after a game). Called once at start-up.
void AttachMainWindow(board::MainWindow* window);

}  // namespace records
