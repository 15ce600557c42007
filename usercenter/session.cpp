#include "usercenter/session.h"

namespace usercenter {
namespace {
SessionState& State() {
    static SessionState state;
    return state;
}
}  // namespace

SessionState& Session() { return State(); }
void ResetSession() { State() = SessionState{}; }

void KeepSignedInAccount() {
    State().KeptUserName = State().LoginUserName;
    State().KeptPassword = State().LoginPassword;
}

void RestoreKeptAccount() {
    State().LoginUserName = State().KeptUserName;
    State().LoginPassword = State().KeptPassword;
}

}  // namespace usercenter
