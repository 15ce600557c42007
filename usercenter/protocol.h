#pragma once
// The wire forms of the user center: request headers and bodies, the reading of the reply
// headers, and what every result code means for the dialog that sent the request.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/text.h"
#include "app/version.h"

namespace usercenter {

// One request header; the value is UTF-8 here and sent in the code page's bytes.
using Header = std::pair<std::string, std::string>;

// "BIG5" for code page 950, "GBK" for any other.
std::string CharsetName(int codePage);
// The last line of every header block: "Login-Charset: GBK\r\n" or "Register-Charset: ...".
std::string CharsetHeader(bool forRegistration, int codePage);

// Header lines of an arena command, in order, charset last.
std::vector<Header> LoginHeaders(std::string_view userName, std::string_view password,
                                 int codePage);
// "cmd=" + command + "&stage=" + stage; the command goes in exactly as the caller built it.
std::string LoginBody(std::string_view command, int16_t stage);
std::vector<Header> WeiboHeaders(std::string_view weiboCode, int codePage);
std::vector<Header> RegisterHeaders(std::string_view userName, std::string_view password,
                                    std::string_view email, std::string_view sessionId,
                                    std::string_view captcha, int codePage);
// The header block as the wire carries it: "Name: value\r\n" per line. A CR or LF inside a
// value would start a header of its own, so they are dropped.
std::string HeaderBlock(const std::vector<Header>& headers);

// The value of the first line of a raw reply header block that starts with name + ": "
// (exact case, untrimmed); "" when none does.
std::string FindHeaderLine(std::string_view block, std::string_view name);

// The fields of a reply payload, split at every separator ("1|2||4" gives four).
std::vector<std::string> SplitFields(std::string_view text, char separator = '|');

// What a "Login-Result" means.
enum class LoginOutcome {
    SignInAs,     // "login": resend as the user named by "Login-UserName"
    WeiboClosed,  // "register"
    WeiboFailed,  // "auth"
    Refused,      // "error": wrong user name or password
    Locked,       // "noretry"
    Obsolete,     // "obsolete": the download page follows the message
    Invalid,      // "invalid"
    Done,         // "ok" or "ok <payload>"
    NoPoints,     // "nopoints <amount>": the top-up page follows the message
    Failure,      // anything else
};

struct LoginVerdict {
    LoginOutcome outcome;
    int16_t status;      // the LoginStatus it leaves
    bool closesDialog;   // false: the dialog stays open for another try
    std::string reply;   // the payload of "ok "
    int16_t amount = 0;  // the balance of "nopoints "
};
LoginVerdict InterpretLoginResult(std::string_view result);

// The message shown for a verdict, in the Language setting's script; "" for none.
// appTitle completes the "invalid" message.
std::string LoginMessage(const LoginVerdict& verdict, std::string_view appTitle);

// What a "Register-Result" means.
enum class RegisterOutcome {
    Done,
    Empty,
    Email,
    TooShort,
    TooLong,
    UserName,
    Captcha,
    Expired,
    Failure
};
RegisterOutcome InterpretRegisterResult(std::string_view result);
// The message of a registration verdict; userName completes the success message.
std::string RegisterMessage(RegisterOutcome outcome, std::string_view userName);

// The text of a 64-bit counter as the user center's ids have it: the upper-case hex of the
// low 32 bits, then that of the high 32 bits, each without leading zeros.
std::string CounterId(uint64_t counter);

}  // namespace usercenter
