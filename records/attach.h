#pragma once
// Connects the main window's record and Help items to the records' procedures.

namespace board {
class MainWindow;
}

namespace records {

// mnGameSave, mnGamePublish, mnHelpQuote, mnHelpOther and mnHelpAbout. Called once at start-up.
void AttachMainWindow(board::MainWindow* window);

}  // namespace records
