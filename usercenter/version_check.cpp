#include "usercenter/version_check.h"

#include <QDate>
#include <QDateTime>
#include <QTimeZone>
#include <QUrl>
#include <chrono>

#include "app/common.h"
#include "app/hosts.h"
#include "app/settings.h"
#include "app/settings_store.h"
#include "app/text.h"
#include "usercenter/http_fetch.h"
#include "usercenter/protocol.h"
#include "usercenter/version_rules.h"

namespace usercenter {
namespace {

QString Pick(std::string_view simplified, std::string_view traditional) {
    return app::ToQString(app::PickText(simplified, traditional));
}

std::string WebSiteUrl(const std::string& path) {
    return app::PlainUrl(app::Settings().WebSiteHost, path);
}

std::string Fetch(const std::string& url) { return FetchText(app::ToQString(url), 5000); }

// The host name the failure message names.
QString WebSiteHostName() { return QUrl(app::ToQString(app::Settings().WebSiteHost)).host(); }

}  // namespace

std::string TodayText() { return QDate::currentDate().toString(Qt::ISODate).toStdString(); }

double LocalUtcSeconds() {
    // Local time read as if it were UTC, plus the standard bias, as the web site expects.
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime localAsUtc(now.date(), now.time(), Qt::UTC);
    const int standardOffset = QTimeZone::systemTimeZone().standardTimeOffset(now);
    return localAsUtc.toMSecsSinceEpoch() / 1000.0 - standardOffset;
}

void CheckClock() {
    const double local = LocalUtcSeconds();
    const std::string body = Fetch(
        WebSiteUrl("/lumbrook/time.jsp?time=" + std::to_string(static_cast<long long>(local))));
    if (ClockIsWrong(body, local)) {
        app::ShowInformation(Pick("您的电脑日期可能不正确，请更正日期后再登录。",
                                  "您的電腦日期可能不正確，請更正日期後再登錄。"));
    }
}

void CheckVersion(const std::string& productKey, bool manual) {
    app::SettingsState& s = app::Settings();
    app::QtSettingsStore& store = app::UserSettings();
    const std::string candidate = CounterId(
        static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    const std::string userId = store.Read("Gui", "UserID").value_or(candidate);
    const std::string body =
        Fetch(WebSiteUrl("/lumbrook/version.jsp?referer=" + productKey +
                         "&version=" + std::string(app::kProgramVersion) + "&userid=" + userId));
    if (body.empty()) {
        if (manual) {
            app::ShowWarning(Pick("无法访问 ", "無法訪問 ") + WebSiteHostName() +
                             Pick("，请稍后再试。", "，請稍後再試。"));
        }
        return;
    }
    s.UpgradeDate = TodayText();
    store.Write("Gui", "UpgradeDate", s.UpgradeDate);
    store.Write("Gui", "UserID", userId);
    const std::vector<std::string> lines = SplitLines(body);
    const std::string& version = lines[0];
    if (const auto advert = AdvertFromReply(lines, s.Language)) {
        s.AdvertLink = advert->link;
        s.AdvertText = advert->text;
        store.Write("Gui", "AdvertLink", s.AdvertLink);
        store.Write("Gui", "AdvertText", s.AdvertText);
        if (const auto exitUrl = ExitUrlFromReply(lines)) s.ExitUrl = *exitUrl;
    }
    store.Flush();

    const bool newer = IsNewerVersion(version, app::kProgramVersion);
    const bool newerThanDeclined = IsNewerVersion(version, s.UpgradeVer);
    if (!(newer && (newerThanDeclined || manual))) {
        if (manual)
            app::ShowInformation(Pick("您的云枰已经是最新版本了。", "您的雲枰已經是最新版本了。"));
        return;
    }
    std::string question = Fetch(WebSiteUrl(s.Language == 1 ? "/lumbrook/whatsnew_trad.txt"
                                                            : "/lumbrook/whatsnew_simp.txt"));
    if (question.empty()) question = UpdateQuestion(version, s.Language);
    if (app::AskQuestion(app::ToQString(question))) {
        app::OpenUrl(app::ToQString(WebSiteUrl("/lumbrook/download.jsp")));
    } else {
        s.UpgradeVer = version;
    }
}

}  // namespace usercenter
