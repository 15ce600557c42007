// Sign-up from the client's registration dialog (Register-* headers) and from the web form.
// Answers one of the Register-Result codes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "store.h"

namespace server {

// Raw header values as they arrived (bytes in the charset the request names).
struct RegisterRequest {
    std::string userName;
    std::string password;
    std::string email;
    std::string sessionId;
    std::string captcha;
    std::string charset;
};

// Checks the entries (UTF-8) that need no store: "empty", "email", "tooshort", "toolong" or
// "username" (a name with control characters); nullopt when they pass.
std::optional<std::string> CheckEntries(const std::string& name, const std::string& password,
                                        const std::string& email, const std::string& captcha);

// True for a plausible e-mail address: one "@", a local part, a dotted domain, no blanks.
bool IsEmailAddress(const std::string& email);

// Runs the whole sign-up for UTF-8 entries: entries, then the captcha (single use), then the
// name. Returns the result code.
std::string Register(Store& store, const std::string& name, const std::string& password,
                     const std::string& email, const std::string& sessionId,
                     const std::string& captcha, std::int64_t now);

// The client's request: checks the header values and decodes them first; "invalid" for header
// text that cannot be read.
std::string RegisterFromHeaders(Store& store, const RegisterRequest& request, std::int64_t now);

}  // namespace server
