#pragma once
// The program's spine: start-up, the idle loop, shutdown and the process-wide values.
#include <QString>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/exe_subsystem.h"

class QWidget;

namespace app {

struct ShellState {
    bool AppRunning = false;  // true while the event loop must keep running
    QString AppTitle;         // "云枰竞技场" or "雲枰競技場"
};

ShellState& Shell();
void ResetShell();

// The folder of the client executable, with a trailing "/": the engine, pictures and sounds
// lie beside the program.
const QString& AppFolder();
// Tests: another folder in its place; "" restores the real one.
void SetAppFolderForTest(const QString& folder);
// The folder of the pictures and sounds (IMAGES_S/, SOUNDS/, ...), with a trailing "/":
// AppFolder() when it holds IMAGES_S, as in the build tree; else <prefix>/share/lumbrook/ of an
// installed program in <prefix>/games/ (or bin/) when that exists; else AppFolder().
QString DataFolder();

// The live main window as a plain widget: the owner of the dialogs of modules that do not know
// the window's class. Set with the window by the board module; null before start-up.
QWidget* MainWidget();
void SetMainWidget(QWidget* window);
// Moves a top-level window to the middle of the primary screen's free area, its top-left corner
// kept on the screen.
void MoveToScreenCentre(QWidget* window);

// True when a running process's executable name, upper-cased, contains name upper-cased.
bool IsProcessRunning(std::string_view name);

}  // namespace app
