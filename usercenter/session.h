#pragma once
// The session with the user center: the credentials sent with every arena command and the
// outcome of the last request. Every part of the client that talks to the user center reads or
// writes these values; the request itself runs inside the login dialog.
#include <cstdint>
#include <string>

namespace usercenter {

// LoginStatus values.
enum : int16_t {
    StatusDone = 0,         // "ok": LoginReply holds the payload
    StatusPrompt = 1,       // set by the start-up sign-in: wait for the user before sending
    StatusFailed = 2,       // the exchange failed and the user has been told why
    StatusNotSignedIn = 3,  // closed without a successful reply
};

struct SessionState {
    std::string LoginUserName;
    std::string LoginPassword;  // as typed, or the 32-character cookie that replaced it
    bool RememberPassword = true;
    std::string LoginCommand;  // "load", "newgame&opponent=3", ...
    int16_t LoginStage = 0;
    int16_t LoginStatus = StatusDone;
    std::string LoginReply;
    std::string WeiboCode;
    // The account that last signed in, or the one remembered at start: what is remembered at
    // exit, so a failed try under another name does not forget it.
    std::string KeptUserName;
    std::string KeptPassword;
};

SessionState& Session();
// Tests: back to the values of a fresh start.
void ResetSession();

// The current name and password (cookie) become the account to keep.
void KeepSignedInAccount();
// The name and password of the account to keep replace the current ones (at exit).
void RestoreKeptAccount();

// Shows frmLogin modally, owned by the main window, for the current LoginCommand; returns when
// it has closed. The caller then reads LoginStatus and, on StatusDone, LoginReply.
void ShowLoginDialog();

}  // namespace usercenter
