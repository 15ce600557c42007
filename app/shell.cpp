#include "app/shell.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace app {
namespace {

ShellState& State() {
    static ShellState state;
    return state;
}

}  // namespace

ShellState& Shell() { return State(); }

namespace {
QWidget*& LiveMainWidget() {
    static QWidget* window = nullptr;
    return window;
}
}  // namespace

QWidget* MainWidget() { return LiveMainWidget(); }
void SetMainWidget(QWidget* window) { LiveMainWidget() = window; }

void MoveToScreenCentre(QWidget* window) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    window->move(area.left() + std::max(0, (area.width() - window->width()) / 2),
                 area.top() + std::max(0, (area.height() - window->height()) / 2));
}
void ResetShell() { State() = ShellState{}; }

namespace {
QString& FolderForTest() {
    static QString folder;
    return folder;
}
}  // namespace

const QString& AppFolder() {
    if (!FolderForTest().isEmpty()) return FolderForTest();
    static const QString folder = [] {
        QString path = QCoreApplication::applicationDirPath();
        if (!path.endsWith('/')) path += '/';
        return path;
    }();
    return folder;
}

namespace {
QString DataFolderOf(const QString& programFolder) {
    if (QFileInfo::exists(programFolder + "IMAGES_S")) return programFolder;
    const QString shared = QDir::cleanPath(programFolder + "../share/lumbrook") + '/';
    return QFileInfo::exists(shared + "IMAGES_S") ? shared : programFolder;
}
}  // namespace

QString DataFolder() {
    if (!FolderForTest().isEmpty()) return DataFolderOf(FolderForTest());
    // The program does not move while it runs: look once.
    static const QString folder = DataFolderOf(AppFolder());
    return folder;
}

void SetAppFolderForTest(const QString& folder) {
    FolderForTest() = folder.isEmpty() || folder.endsWith('/') ? folder : folder + '/';
}

bool IsProcessRunning(std::string_view name) {
    const QString target = QString::fromUtf8(name.data(), name.size()).toUpper();
    const QDir proc("/proc");
    if (!proc.exists()) return false;
    for (const QString& pid : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (!pid.front().isDigit()) continue;
        // The executable's file name: the target of /proc/<pid>/exe when we may read it, else
        // the kernel's short name of the process.
        QString exe = QFile::symLinkTarget(proc.filePath(pid + "/exe"));
        exe = exe.mid(exe.lastIndexOf('/') + 1);
        if (exe.isEmpty()) {
            QFile comm(proc.filePath(pid + "/comm"));
            if (comm.open(QIODevice::ReadOnly)) exe = QString::fromUtf8(comm.readAll()).trimmed();
        }
        if (!exe.isEmpty() && exe.toUpper().contains(target)) return true;
    }
    return false;
}

}  // namespace app
