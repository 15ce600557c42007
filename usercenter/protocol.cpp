#include "usercenter/protocol.h"

#include <cstdio>
#include <cstdlib>

#include "app/numbers.h"
#include "usercenter/messages.h"
#include "usercenter/session.h"

namespace usercenter {
namespace {

std::string Value(std::string_view text) {
    std::string value;
    value.reserve(text.size());
    for (const char c : text) {
        if (c != '\r' && c != '\n') value += c;
    }
    return value;
}

Header Line(std::string name, std::string_view value) { return {std::move(name), Value(value)}; }

}  // namespace

std::string CharsetName(int codePage) { return codePage == 950 ? "BIG5" : "GBK"; }

std::string CharsetHeader(bool forRegistration, int codePage) {
    return std::string(forRegistration ? "Register" : "Login") +
           "-Charset: " + CharsetName(codePage) + "\r\n";
}

std::vector<Header> LoginHeaders(std::string_view userName, std::string_view password,
                                 int codePage) {
    return {
        Line("Content-Type", "application/x-www-form-urlencoded"),
        Line("Login-Version", app::kProgramVersion),
        Line("Login-UserName", userName),
        Line("Login-Password", password),
        Line("Login-Charset", CharsetName(codePage)),
    };
}

std::string LoginBody(std::string_view command, int16_t stage) {
    return "cmd=" + std::string(command) + "&stage=" + std::to_string(stage);
}

std::vector<Header> WeiboHeaders(std::string_view weiboCode, int codePage) {
    return {Line("Login-WeiboCode", weiboCode), Line("Login-Charset", CharsetName(codePage))};
}

std::vector<Header> RegisterHeaders(std::string_view userName, std::string_view password,
                                    std::string_view email, std::string_view sessionId,
                                    std::string_view captcha, int codePage) {
    return {
        Line("Register-Version", app::kProgramVersion),
        Line("Register-UserName", userName),
        Line("Register-Password", password),
        Line("Register-Email", email),
        Line("Register-SessionId", sessionId),
        Line("Register-Captcha", captcha),
        Line("Register-Charset", CharsetName(codePage)),
    };
}

std::string HeaderBlock(const std::vector<Header>& headers) {
    std::string block;
    for (const auto& [name, value] : headers) block += name + ": " + value + "\r\n";
    return block;
}

std::string FindHeaderLine(std::string_view block, std::string_view name) {
    size_t start = 0;
    while (start <= block.size()) {
        size_t end = block.find("\r\n", start);
        if (end == std::string_view::npos) end = block.size();
        const std::string_view line = block.substr(start, end - start);
        if (line.size() >= name.size() + 2 && line.substr(0, name.size()) == name &&
            line.substr(name.size(), 2) == ": ") {
            return std::string(line.substr(name.size() + 2));
        }
        start = end + 2;
    }
    return {};
}

LoginVerdict InterpretLoginResult(std::string_view r) {
    using O = LoginOutcome;
    if (r == "login") return {O::SignInAs, StatusFailed, false, {}};
    if (r == "register") return {O::WeiboClosed, StatusNotSignedIn, false, {}};
    if (r == "auth") return {O::WeiboFailed, StatusNotSignedIn, false, {}};
    if (r == "error") return {O::Refused, StatusNotSignedIn, false, {}};
    if (r == "noretry") return {O::Locked, StatusFailed, true, {}};
    if (r == "obsolete") return {O::Obsolete, StatusFailed, true, {}};
    if (r == "invalid") return {O::Invalid, StatusFailed, true, {}};
    if (r == "ok") return {O::Done, StatusDone, true, {}};
    if (r.starts_with("nopoints ")) {
        return {O::NoPoints, StatusFailed, true, {}, app::ParseInt16(r.substr(9), -32767, 32767)};
    }
    if (r.starts_with("ok ")) return {O::Done, StatusDone, true, std::string(r.substr(3))};
    return {O::Failure, StatusFailed, true, {}};
}

std::string LoginMessage(const LoginVerdict& verdict, std::string_view appTitle) {
    using O = LoginOutcome;
    auto pick = [](std::string_view s, std::string_view t) {
        return std::string(app::PickText(s, t));
    };
    switch (verdict.outcome) {
        case O::SignInAs:
        case O::Done:
            return {};
        case O::WeiboClosed:
            return pick("微博登录已关闭，请输入用户名和密码登录。",
                        "微博登錄已關閉，請輸入用戶名和密碼登錄。");
        case O::WeiboFailed:
            return pick("微博登录失败，请稍后再试。", "微博登錄失敗，請稍後再試。");
        case O::Refused:
            return pick("用户名或密码不正确。", "用戶名或密碼不正確。");
        case O::Locked:
            return pick("您的密码已经连续5次输入错误，请过5分钟再做尝试。",
                        "您的密碼已經連續5次輸入錯誤，請過5分鐘再做嘗試。");
        case O::Obsolete:
            return pick("云枰用户中心已升级，您必须安装最新版本的云枰才能注册。",
                        "雲枰用戶中心已升級，您必須安裝最新版本的雲枰才能註冊。") +
                   "\r\n\r\n" +
                   pick("云枰升级到新版后，原有的功能和成绩记录将完全保留，请放心使用。",
                        "雲枰升級到新版後，原有的功能和成績記錄將完全保留，請放心使用。");
        case O::Invalid:
            return pick("您所提交的数据有错误，请退出并重新运行",
                        "您所提交的數據有錯誤，請退出並重新運行") +
                   std::string(appTitle) + pick("，然后再次尝试。", "，然後再次嘗試。");
        case O::NoPoints:
            return pick("您的帐户余额不足", "您的帳戶餘額不足") + FormatYuan(verdict.amount) +
                   pick("元，充值或升级到", "元，充值或升級到") + pick("VIP选手", "VIP選手") +
                   pick("后才能使用此功能。", "後才能使用此功能。");
        case O::Failure:
            return pick("无法登录到云枰用户中心，请稍后再试。",
                        "無法登錄到雲枰用戶中心，請稍後再試。");
    }
    return {};
}

RegisterOutcome InterpretRegisterResult(std::string_view r) {
    using O = RegisterOutcome;
    if (r == "ok") return O::Done;
    if (r == "empty") return O::Empty;
    if (r == "email") return O::Email;
    if (r == "tooshort") return O::TooShort;
    if (r == "toolong") return O::TooLong;
    if (r == "username") return O::UserName;
    if (r == "captcha") return O::Captcha;
    if (r == "expired") return O::Expired;
    return O::Failure;
}

std::string RegisterMessage(RegisterOutcome outcome, std::string_view userName) {
    using O = RegisterOutcome;
    auto pick = [](std::string_view s, std::string_view t) {
        return std::string(app::PickText(s, t));
    };
    switch (outcome) {
        case O::Done:
            return pick("您已成功注册了帐号[", "您已成功註冊了帳號[") + std::string(userName) +
                   pick("]，现在就可以登录了。", "]，現在就可以登錄了。");
        case O::Empty:
            return pick("所有信息(用户名、密码、Email、验证码)都是必填的。",
                        "所有信息(用戶名、密碼、Email、驗證碼)都是必填的。");
        case O::Email:
            return pick("Email不符合规格。", "Email不符合規格。");
        case O::TooShort:
            return pick("用户名和密码都不能少于6个字符。", "用戶名和密碼都不能少於6個字符。");
        case O::TooLong:
            return pick("用户名不能超过15个字符。", "用戶名不能超過15個字符。");
        case O::UserName:
            return pick("已经存在同样的用户名。", "已經存在同樣的用戶名。");
        case O::Captcha:
            return pick("验证码错误，请重新输入。", "驗證碼錯誤，請重新輸入。");
        case O::Expired:
            return pick("验证码已过期，请重新输入。", "驗證碼已過期，請重新輸入。");
        case O::Failure:
            return pick("非常抱歉，用户中心故障，请稍后再试……",
                        "非常抱歉，用戶中心故障，請稍後再試……");
    }
    return {};
}

std::string FormatYuan(int32_t amount) {
    const int64_t a = amount;
    const int64_t magnitude = a < 0 ? -a : a;
    char text[32];
    std::snprintf(text, sizeof text, "%s%lld.%02lld", a < 0 ? "-" : "",
                  static_cast<long long>(magnitude / 100), static_cast<long long>(magnitude % 100));
    return text;
}

std::string CounterId(uint64_t counter) {
    char text[24];
    std::snprintf(text, sizeof text, "%X%X", static_cast<unsigned>(counter & 0xFFFFFFFFu),
                  static_cast<unsigned>(counter >> 32));
    return text;
}

std::vector<std::string> SplitFields(std::string_view text, char separator) {
    std::vector<std::string> fields;
    size_t begin = 0;
    for (size_t at = text.find(separator); at != std::string_view::npos;
         at = text.find(separator, begin)) {
        fields.emplace_back(text.substr(begin, at - begin));
        begin = at + 1;
    }
    fields.emplace_back(text.substr(begin));
    return fields;
}

}  // namespace usercenter
