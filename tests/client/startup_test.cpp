// Start-up and shutdown of the client in this process, with a scripted engine.
#include "client/startup.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "app/common.h"
#include "app/settings.h"
#include "app/settings_store.h"
#include "app/shell.h"
#include "arena/game.h"
#include "board/main_window.h"
#include "engine/session.h"
#include "tests/app/shell_test_support.h"
#include "usercenter/session.h"
#include "usercenter/version_check.h"

namespace {

class StartupTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { shell_test::StartApplication(); }

    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        QFile::remove(SettingsFile());
        app::ResetSettings();
        app::ResetShell();
        usercenter::ResetSession();
        arena::ResetGame();
        engine::SetHandshakeLimitForTest(60);
        // The daily checks have run today: no network in these tests.
        QSettings settings(SettingsFile(), QSettings::IniFormat);
        settings.setValue("Gui/UpgradeDate", QString::fromStdString(usercenter::TodayText()));
        settings.setValue("Options/Window", "0");
        settings.setValue("Arena/UserName", "player");
        settings.setValue("Arena/Password", "typed-password");
        settings.sync();
    }
    void TearDown() override {
        client::SetEnginePathForTest({});
        engine::StopEngine();
        if (board::MainWindow* window = board::MainForm()) {
            board::SetMainForm(nullptr);
            delete window;
        }
    }

    static QString SettingsFile() { return shell_test::SettingsFile(); }

    QString Engine(const char* name, const char* script, QFile::Permissions mode) {
        const QString path = folder.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(script);
        file.close();
        file.setPermissions(mode);
        return path;
    }

    QString AnsweringEngine() {
        return Engine("vestra",
                      "#!/bin/sh\nwhile read line; do case \"$line\" in ucci) echo ucciok;; "
                      "quit) exit 0;; esac; done\n",
                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QTemporaryDir folder;
    shell_test::Recorder recorder;
    std::vector<QString>& messages = recorder.messages;
    std::vector<QString>& opened = recorder.opened;
    QMessageBox::StandardButton& answer = recorder.answer;
};

TEST_F(StartupTest, EngineThatCannotBeUsedEndsStartUpAndSavesNothing) {
    const auto executable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    struct Row {
        QString path;
        bool timeout;
    } rows[] = {
        {folder.filePath("missing"), false},
        {Engine("text", "not a program\n", QFile::ReadOwner | QFile::WriteOwner), false},
        {Engine("silent", "#!/bin/sh\nexec sleep 30\n", executable), true},
    };
    engine::SetHandshakeLimitForTest(0.5);
    for (const Row& row : rows) {
        messages.clear();
        client::SetEnginePathForTest(row.path);
        // A handshake that takes its time shows that the program is alive.
        bool noteShown = false;
        QObject scope;  // the check goes with this row
        QTimer::singleShot(400, &scope, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                noteShown = noteShown || (w->objectName() == "lblStartingEngine" && w->isVisible());
            }
        });
        EXPECT_FALSE(client::StartUp()) << row.path.toStdString();
        EXPECT_EQ(noteShown, row.timeout) << row.path.toStdString();
        ASSERT_EQ(messages.size(), 1u);
        QString expected = "无法加载引擎：" + row.path;
        if (row.timeout) {
            expected +=
                "\r\n\r\n这可能是由于您的电脑负荷过重而引起的，请退出云枰竞技场并重新运行试试看。";
        }
        EXPECT_EQ(messages[0], expected);
        EXPECT_EQ(board::MainForm(), nullptr);
        EXPECT_FALSE(engine::EngineAlive());
    }
    QSettings settings(SettingsFile(), QSettings::IniFormat);
    EXPECT_FALSE(settings.contains("Options/Sounds")) << "nothing is written back";
}

TEST_F(StartupTest, WindowStandsReadyBehindTheSignIn) {
    client::SetEnginePathForTest(AnsweringEngine());
    ASSERT_TRUE(client::StartUp());
    board::MainWindow* window = board::MainForm();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->objectName(), "frmMainSmall");
    EXPECT_EQ(window->windowTitle(), "云枰竞技场");
    EXPECT_TRUE(window->mnOptionsWindow[0]->isChecked());
    EXPECT_FALSE(window->mnOptionsWindow[1]->isChecked());
    EXPECT_TRUE(window->mnOptionsSounds->isChecked());
    EXPECT_TRUE(window->mnOptionsLanguage[0]->isChecked());
    EXPECT_FALSE(window->mnGameRetract->isEnabled());
    EXPECT_FALSE(window->mnGameWeibo->isEnabled());
    EXPECT_FALSE(window->btnResign->isEnabled());
    EXPECT_TRUE(window->btnWeibo->isHidden());
    EXPECT_TRUE(window->btnNext->isEnabled());
    EXPECT_EQ(arena::Game().GameResult, arena::kDrawn);
    EXPECT_FALSE(window->imgSquares[0]->pixmap().isNull()) << "the saved position is drawn";
    EXPECT_TRUE(engine::EngineAlive());
    EXPECT_TRUE(messages.empty());
}

TEST_F(StartupTest, CancelledSignInEndsWithTheRegistrationPageAndSavesSettings) {
    client::SetEnginePathForTest(AnsweringEngine());
    ASSERT_TRUE(client::StartUp());
    // The user closes the sign-in dialog.
    QTimer::singleShot(200, [] {
        if (QWidget* dialog = QApplication::activeModalWidget())
            qobject_cast<QDialog*>(dialog)->reject();
    });
    client::SignIn();
    EXPECT_FALSE(app::Shell().AppRunning);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "您必须用云枰帐号登录，才能使用云枰竞技场，注册云枰帐号是免费的。");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(opened[0].endsWith("/users/?cmd=register"));

    app::Settings().ExitUrl = "http://127.0.0.1/exit";  // never opened after a refused sign-in
    client::ShutDown();
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_FALSE(engine::EngineAlive());
    QSettings settings(SettingsFile(), QSettings::IniFormat);
    EXPECT_EQ(settings.value("Options/Sounds").toString(), "1");
    EXPECT_EQ(settings.value("Arena/UserName").toString(), "player");
    EXPECT_EQ(settings.value("Arena/Password").toString(), "")
        << "a typed password is never stored";
    EXPECT_TRUE(QFile::permissions(SettingsFile()) ==
                (QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser));
}

TEST_F(StartupTest, AFailedTryUnderAnotherNameKeepsTheRememberedAccount) {
    const std::string cookie(32, 'c');
    {
        QSettings settings(SettingsFile(), QSettings::IniFormat);
        settings.setValue("Arena/Password", QString::fromStdString(cookie));
    }
    client::SetEnginePathForTest(AnsweringEngine());
    ASSERT_TRUE(client::StartUp());
    // The sign-in dialog took another name and a wrong password; the user center said no.
    usercenter::Session().LoginUserName = "other";
    usercenter::Session().LoginPassword = "wrong";
    usercenter::Session().LoginStatus = usercenter::StatusFailed;
    client::ShutDown();
    QSettings settings(SettingsFile(), QSettings::IniFormat);
    EXPECT_EQ(settings.value("Arena/UserName").toString(), "player");
    EXPECT_EQ(settings.value("Arena/Password").toString().toStdString(), cookie);
}

TEST_F(StartupTest, ClosingTheWindowDependsOnTheGame) {
    client::SetEnginePathForTest(AnsweringEngine());
    ASSERT_TRUE(client::StartUp());
    arena::GameRecord& game = arena::Game();
    app::Shell().AppRunning = true;

    game.GameResult = arena::kInProgress;
    answer = QMessageBox::No;
    EXPECT_FALSE(client::MainFormUnload());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].endsWith("是否中断比赛？"));
    EXPECT_TRUE(app::Shell().AppRunning);

    game.GameResult = arena::kPlayerWon;
    messages.clear();
    EXPECT_TRUE(client::MainFormUnload());
    EXPECT_TRUE(messages.empty()) << "no question between games";
    EXPECT_FALSE(app::Shell().AppRunning);
}

}  // namespace
