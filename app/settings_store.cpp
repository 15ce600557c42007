#include "app/settings_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>

#include "app/common.h"
#include "app/encoding.h"
#include "app/text.h"

namespace app {

struct QtSettingsStore::Impl {
    QSettings settings{QSettings::IniFormat, QSettings::UserScope, "Lumbrook", "Lumbrook"};

    static QString Name(std::string_view section, std::string_view key) {
        return ToQString(section) + '/' + ToQString(key);
    }
    void Sync() {
        // The folder is private too: the file is rewritten by a rename, and a new file is
        // briefly readable by others before its permissions are set.
        const QString folder = QFileInfo(settings.fileName()).absolutePath();
        QDir().mkpath(folder);
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        settings.sync();
        QFile::setPermissions(settings.fileName(), QFile::ReadOwner | QFile::WriteOwner);
    }
};

QtSettingsStore::QtSettingsStore() : impl_(std::make_unique<Impl>()) {}
QtSettingsStore::~QtSettingsStore() = default;

std::optional<std::string> QtSettingsStore::Read(std::string_view section, std::string_view key) {
    const QVariant value = impl_->settings.value(Impl::Name(section, key));
    if (!value.isValid()) return std::nullopt;
    return value.toString().toStdString();
}

void QtSettingsStore::Write(std::string_view section, std::string_view key,
                            std::string_view value) {
    impl_->settings.setValue(Impl::Name(section, key), ToQString(value));
}

void QtSettingsStore::Flush() { impl_->Sync(); }

QtSettingsStore& UserSettings() {
    static QtSettingsStore store;
    return store;
}

SettingsEnvironment CurrentEnvironment() {
    SettingsEnvironment environment;
    environment.codePage = AnsiCodePage();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        environment.screenHeightTwips = screen->geometry().height() * 15.0;
    }
    environment.userCenter = LUMBROOK_USERCENTER;
    environment.webSite = LUMBROOK_WEBSITE;
    environment.weibo = LUMBROOK_WEIBO;
    environment.weiboApi = LUMBROOK_WEIBO_API;
    environment.weiboAppKey = LUMBROOK_WEIBO_APPKEY;
    environment.publishSites = {LUMBROOK_PUBLISH_ANSWERS, LUMBROOK_PUBLISH_FORUM,
                                LUMBROOK_PUBLISH_BLOG, LUMBROOK_PUBLISH_SPACE};
    return environment;
}

void ChangeWindowSize(int16_t size) {
    StoreWindowSize(UserSettings(), size);
    UserSettings().Flush();
    ShowInformation(ToQString(PickText("显示模式已经更改，重新启动程序后才能生效。",
                                       "顯示模式已經更改，重新啟動程序後才能生效。")));
}

void ChangeLanguage(int16_t language) {
    StoreLanguage(UserSettings(), language);
    UserSettings().Flush();
    ShowInformation(ToQString(PickText("语言已经更改，重新启动程序后才能生效。",
                                       "語言已經更改，重新啟動程序後才能生效。")));
}

}  // namespace app
