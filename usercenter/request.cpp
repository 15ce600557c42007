#include "usercenter/request.h"

#include "app/common.h"
#include "app/settings.h"
#include "usercenter/session.h"

namespace usercenter {

namespace {

std::function<void(const std::string&)>& Handler() {
    static std::function<void(const std::string&)> handler;
    return handler;
}

}  // namespace

int16_t SendUserCenterRequest(const std::string& command) {
    SessionState& session = Session();
    session.LoginCommand = command;
    if (Handler()) {
        Handler()(command);
    } else {
        ShowLoginDialog();
    }
    return session.LoginStatus;
}

bool SendReport(const std::string& command, const app::TextPair& retryQuestion) {
    while (SendUserCenterRequest(command) != StatusDone) {
        if (!app::AskQuestion(app::ToQString(app::PickText(retryQuestion)))) {
            KeepReport(command);
            return false;
        }
    }
    return true;
}

void KeepReport(const std::string& command) {
    app::SettingsState& settings = app::Settings();
    // Reports of another account that never came back are dropped: they can only be sent as it.
    if (settings.PendingUser != Session().LoginUserName) settings.PendingReport.clear();
    if (!settings.PendingReport.empty()) settings.PendingReport += '\n';
    settings.PendingReport += command;
    settings.PendingUser = Session().LoginUserName;
    app::ShowInformation(app::ToQString(
        app::PickText("比赛记录未能提交到云枰用户中心，将在下次进入竞技场时自动补交。",
                      "比賽記錄未能提交到雲枰用戶中心，將在下次進入競技場時自動補交。")));
}

bool SendKeptReport() {
    app::SettingsState& settings = app::Settings();
    if (settings.PendingReport.empty() || settings.PendingUser != Session().LoginUserName) {
        return false;
    }
    // In the order they were given up; one that fails again stays with those after it.
    std::string& kept = settings.PendingReport;
    bool taken = false;
    while (!kept.empty()) {
        const size_t end = kept.find('\n');
        if (SendUserCenterRequest(kept.substr(0, end)) != StatusDone) return taken;
        kept.erase(0, end == std::string::npos ? kept.size() : end + 1);
        taken = true;
    }
    settings.PendingUser.clear();
    app::ShowInformation(app::ToQString(
        app::PickText("上次未能提交的比赛记录已经补交到云枰用户中心。",
                      "上次未能提交的比賽記錄已經補交到雲枰用戶中心。")));
    return true;
}

void SetRequestHandlerForTest(std::function<void(const std::string&)> handler) {
    Handler() = std::move(handler);
}

}  // namespace usercenter
