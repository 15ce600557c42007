#include "registration.h"

#include "captcha.h"
#include "charset.h"
#include "wire.h"

namespace server {
namespace {

std::string Trim(const std::string& text) {
    size_t begin = text.find_first_not_of(' ');
    if (begin == std::string::npos) return {};
    return text.substr(begin, text.find_last_not_of(' ') - begin + 1);
}

bool HasControl(const std::string& text) {
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7F) return true;
    return false;
}

}  // namespace

bool IsEmailAddress(const std::string& email) {
    if (email.size() > 100 || email.find_first_of(" \t") != std::string::npos || HasControl(email))
        return false;
    size_t at = email.find('@');
    if (at == 0 || at == std::string::npos || email.find('@', at + 1) != std::string::npos)
        return false;
    std::string domain = email.substr(at + 1);
    size_t dot = domain.find('.');
    return dot != std::string::npos && dot != 0 && domain.back() != '.' &&
           domain.find("..") == std::string::npos;
}

std::optional<std::string> CheckEntries(const std::string& name, const std::string& password,
                                        const std::string& email, const std::string& captcha) {
    if (Trim(name).empty() || password.empty() || Trim(email).empty() || Trim(captcha).empty())
        return "empty";
    if (!IsEmailAddress(email)) return "email";
    int nameWidth = DisplayWidth(name), passwordWidth = DisplayWidth(password);
    if (nameWidth < 6 || passwordWidth < 6) return "tooshort";
    if (nameWidth > 15) return "toolong";
    if (HasControl(name)) return "username";
    return std::nullopt;
}

std::string Register(Store& store, const std::string& name, const std::string& password,
                     const std::string& email, const std::string& sessionId,
                     const std::string& captcha, std::int64_t now) {
    if (auto refusal = CheckEntries(name, password, email, captcha)) return *refusal;
    if (!IsCaptchaSessionId(sessionId)) return "expired";
    switch (store.CheckCaptcha(sessionId, Trim(captcha), now)) {
        case CaptchaCheck::kExpired:
            return "expired";
        case CaptchaCheck::kWrong:
            return "captcha";
        case CaptchaCheck::kOk:
            break;
    }
    return store.CreateUser(name, password, email, now) ? "ok" : "username";
}

std::string RegisterFromHeaders(Store& store, const RegisterRequest& request, std::int64_t now) {
    for (const std::string* value : {&request.userName, &request.password, &request.email,
                                     &request.sessionId, &request.captcha, &request.charset}) {
        if (value->size() > 256 || HasControlByte(*value)) return "invalid";
    }
    auto charset = ParseCharset(request.charset);
    if (!charset) return "invalid";
    auto name = DecodeText(request.userName, *charset);
    auto password = DecodeText(request.password, *charset);
    auto email = DecodeText(request.email, *charset);
    auto captcha = DecodeText(request.captcha, *charset);
    if (!name || !password || !email || !captcha) return "invalid";
    return Register(store, *name, *password, *email, request.sessionId, *captcha, now);
}

}  // namespace server
