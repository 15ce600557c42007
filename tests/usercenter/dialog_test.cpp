// The sign-in and registration dialogs against the real user-center program.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "app/common.h"
#include "app/settings.h"
#include "app/settings_store.h"
#include "app/shell.h"
#include "arena/game.h"
#include "board/main_window.h"
#include "client/startup.h"
#include "engine/session.h"
#include "tests/app/shell_test_support.h"
#include "usercenter/frm_login.h"
#include "usercenter/frm_register.h"
#include "usercenter/http_fetch.h"
#include "usercenter/load_reply.h"
#include "usercenter/local_service.h"
#include "usercenter/session.h"
#include "usercenter/version_check.h"

#include "tests/usercenter/user_center_process.h"

namespace {

using usercenter_test::FreePort;

class DialogTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        shell_test::StartApplication();
        server_ = new usercenter_test::UserCenterProcess({"--test-hooks"});
        ASSERT_TRUE(server_->ok());
    }
    static void TearDownTestSuite() { delete server_; }

    void SetUp() override {
        app::ResetSettings();
        usercenter::ResetSession();
        app::Shell().AppTitle = "云枰竞技场";
        app::Settings().UserCenterHost = Base().toStdString();
    }

    static QString Base() { return server_->base(); }

    // Registers through the dialog, reading the captcha with the server's test hook.
    void Register(const QString& user, const QString& password) {
        usercenter::frmRegister dialog(nullptr);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog.sessionId().isEmpty(); }, 5000));
        const QByteArray captcha =
            usercenter::FetchBytes(Base() + "/test/captcha?session_id=" + dialog.sessionId());
        ASSERT_FALSE(captcha.isEmpty());
        dialog.txtUserName->setText(user);
        dialog.txtPassword->setText(password);
        dialog.txtPassword2->setText(password);
        dialog.txtEmail->setText("player@example.com");
        dialog.txtCaptcha->setText(QString::fromLatin1(captcha));
        dialog.btnConfirm->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog.isVisible(); }, 10000));
    }

    // Shows the login dialog for a command and waits until it closes or idles with a message.
    void WaitIdle(usercenter::frmLogin& dialog) {
        (void)QTest::qWaitFor(
            [&] { return !dialog.isVisible() || (!dialog.busy() && !messages.empty()); }, 10000);
    }

    shell_test::Recorder recorder;
    std::vector<QString>& messages = recorder.messages;
    QMessageBox::StandardButton& answer = recorder.answer;
    static inline usercenter_test::UserCenterProcess* server_ = nullptr;
};

TEST_F(DialogTest, RegisterThenSignInWithTheCookie) {
    Register("player1", "secret1");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "您已成功注册了帐号[player1]，现在就可以登录了。");
    EXPECT_EQ(usercenter::Session().LoginUserName, "player1");
    EXPECT_EQ(usercenter::Session().LoginPassword, "secret1");

    // Start-up: the stored name is there, so the dialog waits for OK.
    messages.clear();
    auto& session = usercenter::Session();
    session.LoginCommand = "load";
    session.LoginStatus = usercenter::StatusPrompt;
    usercenter::frmLogin dialog(nullptr);
    dialog.show();
    QTest::qWait(200);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.busy());
    EXPECT_EQ(session.LoginStatus, usercenter::StatusNotSignedIn);
    EXPECT_EQ(dialog.txtPassword->text(), "secret1");
    EXPECT_EQ(dialog.txtPassword->displayText(), "*******");
    dialog.btnConfirm->click();
    WaitIdle(dialog);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(session.LoginStatus, usercenter::StatusDone);
    const auto standing = usercenter::ParseLoadReply(session.LoginReply);
    ASSERT_TRUE(standing) << session.LoginReply;
    EXPECT_LT(standing->unfinishedOpponent, 0);
    ASSERT_EQ(session.LoginPassword.size(), 32u) << "the cookie replaces the typed password";
    const std::string cookie = session.LoginPassword;

    // A later command goes out at once with the cookie and closes by itself.
    session.LoginCommand = "load";
    usercenter::frmLogin again(nullptr);
    again.show();
    WaitIdle(again);
    EXPECT_FALSE(again.isVisible());
    EXPECT_EQ(session.LoginStatus, usercenter::StatusDone);
    EXPECT_TRUE(usercenter::ParseLoadReply(session.LoginReply));
    EXPECT_EQ(session.LoginPassword.size(), 32u);
}

TEST_F(DialogTest, RefusalKeepsTheDialogOpenAndLockoutClosesIt) {
    Register("player2", "secret2");
    messages.clear();
    auto& session = usercenter::Session();
    session.LoginCommand = "load";
    session.LoginStatus = usercenter::StatusPrompt;
    usercenter::frmLogin dialog(nullptr);
    dialog.show();
    QTest::qWait(100);
    dialog.txtPassword->setText("wrong-password");
    dialog.btnConfirm->click();
    WaitIdle(dialog);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "用户名或密码不正确。");
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(session.LoginStatus, usercenter::StatusNotSignedIn);
    EXPECT_TRUE(dialog.btnConfirm->isEnabled());

    // Wrong again until the user center locks the account.
    for (int attempt = 0; attempt < 6 && dialog.isVisible(); ++attempt) {
        messages.clear();
        dialog.btnConfirm->click();
        WaitIdle(dialog);
    }
    EXPECT_FALSE(dialog.isVisible());
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back(), "您的密码已经连续5次输入错误，请过5分钟再做尝试。");
    EXPECT_EQ(session.LoginStatus, usercenter::StatusFailed);
}

TEST_F(DialogTest, EmptyEntriesAreRefusedBeforeSending) {
    usercenter::frmLogin dialog(nullptr);
    usercenter::Session().LoginStatus = usercenter::StatusPrompt;
    usercenter::Session().LoginUserName = "someone";
    dialog.show();
    QTest::qWait(50);
    dialog.btnConfirm->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "用户名和密码不能为空。");
    EXPECT_FALSE(dialog.busy());
}

TEST_F(DialogTest, NoStoredNameAsksAboutRegistrationFirst) {
    answer = QMessageBox::No;
    usercenter::Session().LoginStatus = usercenter::StatusPrompt;
    usercenter::frmLogin dialog(nullptr);
    dialog.show();
    QTest::qWait(100);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].startsWith("　　花一分钟时间到云枰用户中心注册"));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.txtUserName->text().isEmpty());
}

TEST_F(DialogTest, WrongCaptchaKeepsItsPictureUntilTheThirdBringsANewOne) {
    usercenter::frmRegister dialog(nullptr);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog.sessionId().isEmpty(); }, 5000));
    QString id = dialog.sessionId();
    qint64 picture = dialog.imgCaptcha->pixmap().cacheKey();
    dialog.txtUserName->setText("player3");
    dialog.txtPassword->setText("secret3");
    dialog.txtPassword2->setText("secret3");
    dialog.txtEmail->setText("p3@example.com");
    auto guessWrong = [&] {
        messages.clear();
        dialog.txtCaptcha->setText("ZZZZ");
        dialog.btnConfirm->click();
        return QTest::qWaitFor([&] { return !messages.empty() && !dialog.busy(); }, 10000);
    };
    for (int guess = 1; guess <= 2; ++guess) {
        ASSERT_TRUE(guessWrong());
        EXPECT_EQ(messages[0], "验证码错误，请重新输入。") << guess;
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.sessionId(), id);
        EXPECT_EQ(dialog.imgCaptcha->pixmap().cacheKey(), picture);
    }
    // The third wrong guess spends the captcha: a new picture comes with the message, so no
    // fourth guess is wasted on the old one.
    ASSERT_TRUE(guessWrong());
    EXPECT_EQ(messages[0], "验证码已过期，请重新输入。");
    EXPECT_NE(dialog.sessionId(), id);
    EXPECT_NE(dialog.imgCaptcha->pixmap().cacheKey(), picture);

    // A click on the picture brings a new one under a new session id.
    id = dialog.sessionId();
    picture = dialog.imgCaptcha->pixmap().cacheKey();
    QTest::mouseClick(dialog.imgCaptcha, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.sessionId() != id; }, 5000));
    EXPECT_NE(dialog.imgCaptcha->pixmap().cacheKey(), picture);
    EXPECT_TRUE(dialog.txtCaptcha->text().isEmpty());
}

// Each dialog opens over the middle of its owner, whole: as large as its contents, the
// registration dialog also once its captcha picture has arrived.
TEST_F(DialogTest, DialogsOpenCentredOverTheirOwnerAtTheirContentsSize) {
    QWidget owner;
    owner.setGeometry(180, 140, 460, 380);
    owner.show();
    auto& session = usercenter::Session();
    session.LoginStatus = usercenter::StatusPrompt;
    session.LoginUserName = "someone";
    usercenter::frmLogin login(&owner);
    login.show();
    QTest::qWait(50);
    auto centred = [](const QWidget& dialog, const QWidget& over) {
        const QPoint gap = dialog.geometry().center() - over.geometry().center();
        return std::abs(gap.x()) <= 1 && std::abs(gap.y()) <= 1;
    };
    EXPECT_TRUE(centred(login, owner)) << login.geometry().x() << "," << login.geometry().y();
    EXPECT_EQ(login.size(), login.sizeHint());

    usercenter::frmRegister dialog(&login);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog.sessionId().isEmpty(); }, 5000));
    QApplication::processEvents();
    EXPECT_TRUE(centred(dialog, login)) << dialog.geometry().x() << "," << dialog.geometry().y();
    EXPECT_EQ(dialog.size(), dialog.sizeHint());
    EXPECT_TRUE(dialog.imgCaptcha->geometry().bottom() < dialog.btnConfirm->geometry().top());
}

TEST_F(DialogTest, ClientChecksOfTheRegistrationEntries) {
    struct Row {
        const char *user, *password, *password2, *email, *captcha, *refusal;
    } rows[] = {
        {"棋手甲", "secret", "secret", "a@b.c", "A1", ""},  // three characters are enough here
        {"棋手", "secret", "secret", "a@b.c", "A1", "用户名和密码都不能少于6个字符。"},
        {"  ", "secret", "secret", "a@b.c", "A1",
         "所有信息(用户名、密码、Email、验证码)都是必填的。"},
        {"player", "secret", "secret", "   ", "A1",
         "所有信息(用户名、密码、Email、验证码)都是必填的。"},
        {"player", "      ", "      ", "a@b.c", "A1", ""},  // the password is not trimmed
        {"player", "secret", "secreT", "a@b.c", "A1", "两遍密码不一致。"},
        {"player", "short", "short", "a@b.c", "A1", "用户名和密码都不能少于6个字符。"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(usercenter::CheckRegistrationEntries(row.user, row.password, row.password2,
                                                       row.email, row.captcha),
                  row.refusal)
            << row.user << "/" << row.password;
    }
}

TEST_F(DialogTest, UnreachableUserCenterFailsWithTheOneMessage) {
    app::Settings().UserCenterHost = QString("http://127.0.0.1:%1").arg(FreePort()).toStdString();
    auto& session = usercenter::Session();
    session.LoginUserName = "player";
    session.LoginPassword = "secret";
    session.LoginCommand = "load";
    session.LoginStatus = usercenter::StatusDone;
    usercenter::frmLogin dialog(nullptr);
    dialog.show();
    WaitIdle(dialog);
    EXPECT_FALSE(dialog.isVisible());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "无法登录到云枰用户中心，请稍后再试。\r\n\r\n无法连接：" +
                               QString::fromStdString(app::Settings().UserCenterHost));
    EXPECT_EQ(session.LoginStatus, usercenter::StatusFailed);
}

TEST_F(DialogTest, TheLocalUserCenterIsStartedWhenItIsNotRunning) {
    // The program folder holds a "usercenter" that runs the real one on its own data.
    QTemporaryDir programs, data;
    const QString pidFile = programs.filePath("pid");
    QFile script(programs.filePath("usercenter"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(QString("#!/bin/sh\necho $$ > '%1'\nexec '%2/usercenter' \"$@\" --data '%3'\n")
                     .arg(pidFile, LUMBROOK_BIN_DIR, data.path())
                     .toUtf8());
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    app::SetAppFolderForTest(programs.path());
    const std::string base = QString("http://127.0.0.1:%1").arg(FreePort()).toStdString();

    app::Settings().UserCenterHost = "https://remote.invalid";  // never started from here
    EXPECT_FALSE(usercenter::EnsureLocalUserCenter());
    EXPECT_FALSE(QFile::exists(pidFile));
    app::Settings().UserCenterHost = base;
    EXPECT_TRUE(usercenter::EnsureLocalUserCenter());
    EXPECT_TRUE(usercenter::Answers(base, 1000));
    EXPECT_TRUE(usercenter::EnsureLocalUserCenter()) << "running already: nothing more to do";

    QFile pid(pidFile);
    ASSERT_TRUE(pid.open(QIODevice::ReadOnly));
    QProcess::execute("kill", {QString::fromUtf8(pid.readAll()).trimmed()});
    app::SetAppFolderForTest({});
}

TEST_F(DialogTest, ManualVersionCheckReportsEveryOutcome) {
    app::Settings().WebSiteHost = Base().toStdString();
    usercenter::CheckVersion("pavorel", true);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "您的云枰已经是最新版本了。");
    EXPECT_EQ(app::Settings().UpgradeDate, usercenter::TodayText());
    EXPECT_EQ(app::UserSettings().Read("Gui", "UserID").value_or("").empty(), false);

    messages.clear();
    app::Settings().UpgradeDate.clear();
    app::Settings().WebSiteHost = QString("http://127.0.0.1:%1").arg(FreePort()).toStdString();
    usercenter::CheckVersion("pavorel", true);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "无法访问 127.0.0.1，请稍后再试。");
    EXPECT_TRUE(app::Settings().UpgradeDate.empty()) << "no answer, no date";

    // A right clock is within a day of the web site's under any time zone.
    EXPECT_LT(std::abs(usercenter::LocalUtcSeconds() - QDateTime::currentSecsSinceEpoch()), 86400);

    messages.clear();
    usercenter::CheckVersion("pavorel", false);  // silent without an answer
    usercenter::CheckClock();                    // and the clock check never speaks on failure
    EXPECT_TRUE(messages.empty());
}

TEST_F(DialogTest, TraditionalCaptions) {
    app::Settings().Language = 1;
    usercenter::frmLogin login(nullptr);
    EXPECT_EQ(login.windowTitle(), "登錄");
    EXPECT_EQ(login.lblPassword->text(), "　密碼:");
    EXPECT_EQ(login.lblRegister->text(), "註冊帳號");
    EXPECT_TRUE(login.lblRegister->font().underline());
    usercenter::frmRegister registration(nullptr);
    EXPECT_EQ(registration.windowTitle(), "註冊");
    EXPECT_EQ(registration.lblCaptcha->text(), "驗證碼");
}

TEST_F(DialogTest, StartUpSignsInAndShowsTheStanding) {
    Register("player9", "secret9");
    usercenter::ResetSession();
    messages.clear();
    QTemporaryDir folder;
    const QString engine = folder.filePath("vestra");
    QFile script(engine);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(
        "#!/bin/sh\nwhile read line; do case \"$line\" in ucci) echo ucciok;; "
        "quit) exit 0;; esac; done\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    client::SetEnginePathForTest(engine);
    const QString file = shell_test::SettingsFile();
    QFile::remove(file);
    {
        QSettings settings(file, QSettings::IniFormat);
        for (const char* key : {"Server/UserCenter", "Server/WebSite"})
            settings.setValue(key, Base());
        settings.setValue("Arena/UserName", "player9");
        settings.setValue("Arena/Password", "secret9");
        settings.setValue("Options/Window", "0");
    }
    arena::ResetGame();
    ASSERT_TRUE(client::StartUp()) << (messages.empty() ? QString() : messages[0]).toStdString();
    // (the daily checks asked the real web site)

    // The user presses OK in the sign-in dialog and cancels the opponent choice.
    int pressed = 0;
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* login = qobject_cast<usercenter::frmLogin*>(modal)) {
            if (!login->busy() && pressed++ == 0) login->btnConfirm->click();
        } else if (modal) {
            if (auto* cancel = modal->findChild<QPushButton*>("btnCancel")) cancel->click();
        }
    });
    driver.start(50);
    client::SignIn();
    driver.stop();

    EXPECT_TRUE(app::Shell().AppRunning);
    const auto standing = usercenter::ParseLoadReply(usercenter::Session().LoginReply);
    ASSERT_TRUE(standing) << usercenter::Session().LoginReply;
    EXPECT_EQ(arena::Game().PlayerRating, standing->rating);
    EXPECT_EQ(arena::Game().NetWins, standing->netWins);
    EXPECT_EQ(board::MainForm()->lblPlayer->text(), QString("player9(%1)").arg(standing->rating));
    EXPECT_EQ(arena::Game().CurrentOpponent, 0) << "a cancelled choice keeps the saved opponent";

    client::ShutDown();
    EXPECT_FALSE(engine::EngineAlive());
    QSettings settings(file, QSettings::IniFormat);
    EXPECT_EQ(settings.value("Arena/Password").toString().size(), 32) << "the cookie is remembered";
    EXPECT_EQ(settings.value("Gui/UpgradeDate").toString().toStdString(), usercenter::TodayText());
    client::SetEnginePathForTest({});
}

}  // namespace
