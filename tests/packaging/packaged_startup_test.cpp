// The client's start-up run against an unpacked "lumbrook" package: the packaged engine must
// answer and the board of every window size must come from <root>/usr/share/lumbrook.
// packages_test.sh unpacks the package and names its root in LUMBROOK_PACKAGE_ROOT.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSettings>

#include "app/settings.h"
#include "app/shell.h"
#include "arena/game.h"
#include "board/main_window.h"
#include "client/startup.h"
#include "engine/session.h"
#include "tests/app/shell_test_support.h"
#include "usercenter/session.h"
#include "usercenter/version_check.h"

namespace {

TEST(PackagedStartup, EngineAnswersAndPicturesComeFromTheSharedFolder) {
    const QString root = qEnvironmentVariable("LUMBROOK_PACKAGE_ROOT");
    if (root.isEmpty()) GTEST_SKIP() << "run by packages_test.sh on an unpacked package";
    shell_test::StartApplication();
    shell_test::Recorder recorder;
    const QString programs = root + "/usr/games/";
    app::SetAppFolderForTest(programs);
    EXPECT_EQ(app::DataFolder(), QDir::cleanPath(root + "/usr/share/lumbrook") + "/");

    for (int size = 0; size < 3; ++size) {
        SCOPED_TRACE(size);
        QFile::remove(shell_test::SettingsFile());
        app::ResetSettings();
        app::ResetShell();
        app::SetAppFolderForTest(programs);
        usercenter::ResetSession();
        arena::ResetGame();
        {
            // The daily checks have run today: no network here.
            QSettings settings(shell_test::SettingsFile(), QSettings::IniFormat);
            settings.setValue("Gui/UpgradeDate", QString::fromStdString(usercenter::TodayText()));
            settings.setValue("Options/Window", QString::number(size));
        }
        client::SetEnginePathForTest(programs + "vestra");
        ASSERT_TRUE(client::StartUp());
        board::MainWindow* window = board::MainForm();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->windowSize(), size);
        EXPECT_FALSE(window->imgBoard->pixmap().isNull()) << "board picture missing";
        // a1..i1 and a0..i0 of the start position: the red rook stands on the first cell.
        EXPECT_FALSE(window->imgSquares[81]->pixmap().isNull()) << "piece picture missing";
        EXPECT_TRUE(engine::EngineAlive());
        EXPECT_TRUE(recorder.messages.empty()) << recorder.messages.front().toStdString();

        engine::StopEngine();
        board::SetMainForm(nullptr);
        delete window;
    }
    client::SetEnginePathForTest({});
    app::SetAppFolderForTest({});
}

}  // namespace
