#pragma once
// A request to the user center through the request dialog, with a seam for tests.
#include <cstdint>
#include <functional>
#include <string>

#include "app/text.h"

namespace usercenter {

// Sets LoginCommand, runs the request dialog over the main window and returns LoginStatus
// (LoginReply holds the payload on success).
int16_t SendUserCenterRequest(const std::string& command);

// Sends a report until it is done, asking with retryQuestion after each failure whether to try
// again; false when the user gave up, and the report is then kept for the next start.
bool SendReport(const std::string& command, const app::TextPair& retryQuestion);

// Keeps a report the user gave up sending (the service was down) for the next start of this
// user, after any kept before, and tells the user so.
void KeepReport(const std::string& command);

// Sends the reports kept from an earlier run of the signed-in user and tells the user when they
// were taken. True when any was taken: the standing has changed since the sign-in's "load".
bool SendKeptReport();

// Tests: requests go to the handler, which sets LoginStatus and LoginReply itself. An empty
// handler restores the real dialog.
void SetRequestHandlerForTest(std::function<void(const std::string& command)> handler);

}  // namespace usercenter
