#include <unistd.h>

#include <QApplication>

#include "assets/resources.h"
#include "client/startup.h"

int main(int argc, char** argv) {
    // The sign-in browser's sandbox cannot start for root, and without it the browser ends the
    // whole program; only for root is the browser run without its sandbox.
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX")) {
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    }
    QApplication application(argc, argv);
    // The main window's own close decision ends the program, not the last window closing.
    application.setQuitOnLastWindowClosed(false);
    InitLumbrookResources();
    return client::Main();
}
