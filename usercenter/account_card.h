#pragma once
// The account card: the user's standing as the user center keeps it, in a message box.
#include <optional>
#include <string>

#include "usercenter/load_reply.h"

namespace usercenter {

// The "load" request for the card: the reply, or nothing when the request failed or its reply
// had the wrong form (the user has then been told).
std::optional<LoadReply> RequestAccount();

// The card for a "load" reply, with its sound.
void ShowAccountCard(const LoadReply& reply);

// The card text for a "load" reply, lines joined by CR LF.
std::string AccountCardText(const LoadReply& reply);

}  // namespace usercenter
