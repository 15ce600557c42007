#include <QApplication>

#include "assets/resources.h"
#include "client/startup.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // The main window's own close decision ends the program, not the last window closing.
    application.setQuitOnLastWindowClosed(false);
    InitLumbrookResources();
    return client::Main();
}
