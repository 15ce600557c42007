#pragma once
// The per-user settings and their conversion rules. Values are loaded once at start-up into
// this module's state and written back at shutdown, except the window size and the language,
// which are written at once and take effect at the next start.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/version.h"

namespace app {

// The ladder's opponents and the avatars share one numbering of 24 portraits.
inline constexpr int kPortraitCount = 24;

// The sites a game can be published on, in the order of the publishing list: a question-and-
// answer site, a forum, a blog and a personal space.
inline constexpr int kPublishSiteCount = 4;

// Where settings live: strings addressed by section and key. Reading never writes.
class SettingsStore {
  public:
    virtual ~SettingsStore() = default;
    virtual std::optional<std::string> Read(std::string_view section, std::string_view key) = 0;
    virtual void Write(std::string_view section, std::string_view key, std::string_view value) = 0;
};

// Facts about the machine that some defaults depend on.
struct SettingsEnvironment {
    int codePage = 936;            // system code page: Traditional is the default for 950
    double screenHeightTwips = 0;  // primary screen height, 15 twips a pixel
    // Built-in hosts, used when the "Server" section names none.
    std::string userCenter, webSite, weibo, weiboApi;
    std::array<std::string, kPublishSiteCount> publishSites;
    std::string weiboAppKey;
};

// Every stored preference and remembered value, plus ExitUrl, which is never stored.
struct SettingsState {
    // "Options"
    bool Animation = true;
    int16_t Language = 0;
    int16_t WindowSize = 0;  // 0 small, 1 large, anything else extra large
    int16_t BoardSmall = 0, PiecesSmall = 0;
    int16_t BoardLarge = 0, PiecesLarge = 0;
    int16_t BoardXLarge = 0, PiecesXLarge = 0;
    bool Sounds = true;
    // "Gui"
    std::string UpgradeVer{kProgramVersion};
    std::string UpgradeDate;
    std::string AdvertLink;
    std::string AdvertText;
    std::string ExitUrl;
    // "Weibo"
    bool WeiboBoard = true;
    int16_t WeiboSize = 2;
    bool WeiboTrad = false;
    int16_t WeiboBoardS = 0, WeiboPiecesS = 0;
    int16_t WeiboBoardL = 0, WeiboPiecesL = 0;
    int16_t WeiboBoardX = 0, WeiboPiecesX = 0;
    int16_t WeiboPrompt = 0;
    // "Arena" (the account values and the opponent live in their own modules' state)
    bool AutoSelectOpponent = false;
    int16_t CurrentAvatar = 0;
    std::string SavedFen = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w";
    // A game report the user center never took (service down at exit), kept for the next start
    // of the same user: the command as it was built, and whose it is.
    std::string PendingReport, PendingUser;
    // "Publish"
    int16_t PublishLocation = 0;
    int16_t PublishFormat = 0;
    // "Server" (read only): base addresses such as "http://127.0.0.1:8780"
    std::string UserCenterHost, WebSiteHost, WeiboHost, WeiboApiHost;
    std::array<std::string, kPublishSiteCount> PublishSiteHosts;
    std::string WeiboAppKey;  // the program's key on the microblog, sent with shares
};

// This module's state: the values loaded from the store.
SettingsState& Settings();
// Back to the built-in values, for tests.
void ResetSettings();

// Conversion rules of stored texts.
bool TextFlag(std::string_view text);     // True unless exactly "0"
bool NumericFlag(std::string_view text);  // True when the number the text begins with is not 0
std::string FlagText(bool flag);          // "1" or "0"

// Default "Window": 2 above 13000 twips, 1 above 10000, else 0.
int16_t DefaultWindowSize(double screenHeightTwips);

// Reads "Options", "Gui" and "Weibo" ("Animation" first, "Language" second) and the hosts of
// "Server", and clears ExitUrl.
void LoadOptions(SettingsStore& store, const SettingsEnvironment& environment);
// Values of the "Arena" section whose home is another module's state (the session and the
// current-game record), so the settings code reaches them without depending on those modules.
struct ArenaValueHomes {
    std::string& LoginUserName;
    std::string& LoginPassword;  // a typed password, or the 32-character session cookie
    bool& RememberPassword;
    int16_t& CurrentOpponent;
};

// Reads "Arena", then "Publish".
void LoadArenaSettings(SettingsStore& store, const ArenaValueHomes& homes);
// Writes the keys of "Options", "Gui" and "Weibo" that are kept at exit (not "Language",
// "Window", "UpgradeDate", "AdvertLink", "AdvertText" or "UserID").
void SaveOptions(SettingsStore& store);
// Writes "Arena", then "Publish". The password is written only when it is a 32-character
// session cookie and RememberPassword is set; otherwise "" is written.
void SaveArenaSettings(SettingsStore& store, const ArenaValueHomes& homes);

// The immediate writes; the values in memory stay as they are until the next start.
void StoreWindowSize(SettingsStore& store, int16_t size);
void StoreLanguage(SettingsStore& store, int16_t language);

}  // namespace app
