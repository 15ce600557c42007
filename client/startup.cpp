#include "client/startup.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTime>
#include <QTimer>
#include <QToolButton>
#include <cstdlib>

#include "app/common.h"
#include "app/hosts.h"
#include "app/settings.h"
#include "app/settings_store.h"
#include "app/shell.h"
#include "app/text.h"
#include "arena/attach.h"
#include "arena/controls.h"
#include "arena/frm_opponent.h"
#include "arena/game.h"
#include "arena/roster.h"
#include "board/board_view.h"
#include "board/main_window.h"
#include "board/sounds.h"
#include "engine/session.h"
#include "position/cchess.h"
#include "position/ecco.h"
#include "records/attach.h"
#include "records/help_extras.h"
#include "usercenter/load_reply.h"
#include "usercenter/local_service.h"
#include "usercenter/messages.h"
#include "usercenter/request.h"
#include "usercenter/session.h"
#include "usercenter/version_check.h"

namespace client {
namespace {

struct StartupState {
    QString enginePathForTest;
};

StartupState& State() {
    static StartupState state;
    return state;
}

QString Pick(std::string_view simplified, std::string_view traditional) {
    return app::ToQString(app::PickText(simplified, traditional));
}

app::ArenaValueHomes ArenaHomes() {
    usercenter::SessionState& session = usercenter::Session();
    return {session.LoginUserName, session.LoginPassword, session.RememberPassword,
            arena::Game().CurrentOpponent};
}

QString EngineProgram() {
    return State().enginePathForTest.isEmpty() ? engine::EnginePath() : State().enginePathForTest;
}

// The handshake may take up to a minute on a loaded machine: when it is not over at once, a
// note says the program is alive and what it waits for.
bool StartEngineShowingNote(const QString& engine) {
    QLabel note(Pick("正在启动引擎，请稍候……", "正在啟動引擎，請稍候……"));
    note.setObjectName("lblStartingEngine");
    note.setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    note.setWindowTitle(app::Shell().AppTitle);
    note.setMargin(24);
    note.setFrameStyle(QFrame::Box);
    note.adjustSize();
    app::MoveToScreenCentre(&note);
    QTimer::singleShot(250, &note, &QWidget::show);
    return engine::StartEngine(engine);
}

void StopRunning() {
    app::Shell().AppRunning = false;
    QCoreApplication::quit();
}

void SetMenuTicks(board::MainWindow* window) {
    const app::SettingsState& s = app::Settings();
    for (int i = 0; i < 3; ++i) window->mnOptionsWindow[i]->setChecked(s.WindowSize == i);
    window->mnOptionsSounds->setChecked(s.Sounds);
    for (int i = 0; i < 2; ++i) window->mnOptionsLanguage[i]->setChecked(s.Language == i);
}

// A sign-in that did not succeed ends the run: the window goes, no event loop follows.
void EndWithoutSignIn() {
    if (board::MainWindow* window = board::MainForm()) {
        window->setCloseHandler({});
        window->hide();
    }
    app::Shell().AppRunning = false;
}

}  // namespace

void SetEnginePathForTest(const QString& path) { State().enginePathForTest = path; }

bool StartUp() {
    // 1. Options first: every later message is in the user's script.
    app::LoadOptions(app::UserSettings(), app::CurrentEnvironment());
    app::Shell().AppTitle = Pick("云枰竞技场", "雲枰競技場");

    // 2. The sibling program and this one share the settings.
    if (app::IsProcessRunning("lumbrook")) {
        app::ShowWarning(Pick("云枰正在运行，请先退出云枰再运行云枰竞技场。",
                              "雲枰正在運行，請先退出雲枰再運行雲枰競技場。"));
        return false;
    }

    // 3. Random seed, rules and opening libraries, arena settings, the sayings of the Help menu.
    std::srand(static_cast<unsigned>(QTime::currentTime().msecsSinceStartOfDay() / 1000));
    CchessInit(app::Settings().Language, app::AnsiCodePage());
    EccoInitOpenVar(app::Settings().Language, app::AnsiCodePage());
    app::LoadArenaSettings(app::UserSettings(), ArenaHomes());
    usercenter::KeepSignedInAccount();
    records::FillQuotations();

    // 4. The engine must be a console program and must answer the handshake.
    const QString engine = EngineProgram();
    const QString cannotLoad = Pick("无法加载引擎：", "無法加載引擎：") + engine;
    if (app::GetExeSubsystem(engine.toStdString()) != app::kConsoleSubsystem) {
        app::ShowWarning(cannotLoad);
        return false;
    }
    if (!StartEngineShowingNote(engine)) {
        app::ShowWarning(
            cannotLoad + "\r\n\r\n" +
            Pick("这可能是由于您的电脑负荷过重而引起的，请退出云枰竞技场并重新运行试试看。",
                 "這可能是由於您的電腦負荷過重而引起的，請退出雲枰競技場並重新運行試試看。"));
        return false;
    }

    // 5. The version and clock checks, at most once a day.
    if (app::Settings().UpgradeDate != usercenter::TodayText()) {
        usercenter::CheckVersion("pavorel", false);
        usercenter::CheckClock();
    }

    // 6. The main window of the stored size, attached to the arena.
    board::MainWindow* window = board::CreateMainForm(app::Settings().WindowSize);
    window->setCloseHandler(MainFormUnload);
    app::SetFormIcons(window);
    arena::InitRoster();
    arena::AttachMainWindow(window);
    records::AttachMainWindow(window);
    window->SetTraditionalMenuCaptions();
    QObject::connect(window->mnHelpUpdate, &QAction::triggered, window,
                     [] { usercenter::CheckVersion("pavorel", true); });
    window->show();
    SetMenuTicks(window);
    window->imgComputer->setPixmap(arena::Portrait(arena::Game().CurrentOpponent, false));
    window->imgPlayer->setPixmap(arena::Portrait(app::Settings().CurrentAvatar, false));
    arena::SetGameCommands(arena::CommandState::Idle);
    window->setWindowTitle(app::Shell().AppTitle);

    // 7. The saved position stands behind the sign-in dialog.
    arena::ShowSavedPosition(app::Settings().SavedFen);
    return true;
}

void SignIn() {
    usercenter::SessionState& session = usercenter::Session();
    session.LoginStage = 0;
    session.LoginCommand = "load";
    session.LoginStatus = usercenter::StatusPrompt;
    // The local user center is the program's own: started here when it is not running.
    usercenter::EnsureLocalUserCenter();
    usercenter::ShowLoginDialog();

    if (session.LoginStatus == usercenter::StatusNotSignedIn) {
        app::ShowWarning(Pick("您必须用云枰帐号登录，才能使用云枰竞技场，注册云枰帐号是免费的。",
                              "您必須用雲枰帳號登錄，才能使用雲枰競技場，註冊雲枰帳號是免費的。"));
        app::OpenUrl(
            app::ToQString(app::PlainUrl(app::Settings().UserCenterHost, "/users/?cmd=register")));
        EndWithoutSignIn();
        return;
    }
    if (session.LoginStatus != usercenter::StatusDone) {
        EndWithoutSignIn();
        return;
    }
    // Reports kept from a run that could not send them go first: they change the standing and
    // the unfinished game that "load" tells, so it is asked again after them.
    if (usercenter::SendKeptReport()) usercenter::SendUserCenterRequest("load");
    const std::optional<usercenter::LoadReply> reply =
        usercenter::ParseLoadReply(session.LoginReply);
    if (!reply) {
        usercenter::ShowLoginFailure();
        EndWithoutSignIn();
        return;
    }
    app::Shell().AppRunning = true;
    arena::EnterArena(*reply);
}

bool MainFormUnload() {
    if (!arena::SettleGameAtExit()) return false;
    StopRunning();
    return true;
}

void ShutDown() {
    engine::StopEngine();
    usercenter::SessionState& session = usercenter::Session();
    // The account remembered is the one that last signed in, not a name tried without success.
    usercenter::RestoreKeptAccount();
    if (!session.RememberPassword) session.LoginPassword.clear();
    app::SaveOptions(app::UserSettings());
    app::SaveArenaSettings(app::UserSettings(), ArenaHomes());
    app::UserSettings().Flush();
    board::StopAllSounds();
    const std::string& exitUrl = app::Settings().ExitUrl;
    if (exitUrl.starts_with("http://") && session.LoginStatus != usercenter::StatusNotSignedIn) {
        app::OpenUrl(app::ToQString(exitUrl));
    }
    if (board::MainWindow* window = board::MainForm()) {
        board::SetMainForm(nullptr);
        delete window;
    }
}

int Main() {
    if (!StartUp()) return 0;
    SignIn();
    if (app::Shell().AppRunning) QApplication::exec();
    ShutDown();
    return 0;
}

}  // namespace client
