#include "usercenter/request.h"

#include "app/common.h"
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
        if (!app::AskQuestion(app::ToQString(app::PickText(retryQuestion)))) return false;
    }
    return true;
}

void SetRequestHandlerForTest(std::function<void(const std::string&)> handler) {
    Handler() = std::move(handler);
}

}  // namespace usercenter
