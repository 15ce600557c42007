#include "app/settings.h"

#include "app/numbers.h"

namespace app {
namespace {

SettingsState& State() {
    static SettingsState state;
    return state;
}

constexpr int16_t kMin = -32767;
constexpr int16_t kMax = 32767;

// A clamped number with a fixed default, written back at exit.
struct NumberKey {
    const char* section;
    const char* key;
    int16_t SettingsState::*value;
    const char* fallback;
    int16_t lo, hi;
};

// A flag with a fixed default, written back at exit as "1" or "0". A numeric flag is true when
// its number is not 0; a text flag is true unless the text is exactly "0".
struct FlagKey {
    const char* section;
    const char* key;
    bool SettingsState::*value;
    const char* fallback;
    bool numeric;
};

// "Options" and "Weibo" keys kept at exit ("Language" and "Window" are written at once).
constexpr NumberKey kOptionNumbers[] = {
    {"Options", "BoardSmall", &SettingsState::BoardSmall, "0", 0, 8},
    {"Options", "PiecesSmall", &SettingsState::PiecesSmall, "0", 0, 5},
    {"Options", "BoardLarge", &SettingsState::BoardLarge, "0", 0, 6},
    {"Options", "PiecesLarge", &SettingsState::PiecesLarge, "0", 0, 3},
    {"Options", "BoardXLarge", &SettingsState::BoardXLarge, "0", 0, 8},
    {"Options", "PiecesXLarge", &SettingsState::PiecesXLarge, "0", 0, 5},
    {"Weibo", "Size", &SettingsState::WeiboSize, "2", 0, 4},
    {"Weibo", "BoardS", &SettingsState::WeiboBoardS, "0", 0, 8},
    {"Weibo", "PiecesS", &SettingsState::WeiboPiecesS, "0", 0, 5},
    {"Weibo", "BoardL", &SettingsState::WeiboBoardL, "0", 0, 6},
    {"Weibo", "PiecesL", &SettingsState::WeiboPiecesL, "0", 0, 3},
    {"Weibo", "BoardX", &SettingsState::WeiboBoardX, "0", 0, 6},
    {"Weibo", "PiecesX", &SettingsState::WeiboPiecesX, "0", 0, 3},
    {"Weibo", "Prompt", &SettingsState::WeiboPrompt, "0", 0, 3},
};
constexpr FlagKey kOptionFlags[] = {
    {"Options", "Sounds", &SettingsState::Sounds, "1", true},
    {"Weibo", "Board", &SettingsState::WeiboBoard, "1", true},
    {"Weibo", "Trad", &SettingsState::WeiboTrad, "0", true},
};

// "Arena" and "Publish" keys of this module's state.
constexpr NumberKey kArenaNumbers[] = {
    {"Arena", "Avatar", &SettingsState::CurrentAvatar, "0", 0, kPortraitCount - 1},
    {"Publish", "Location", &SettingsState::PublishLocation, "0", 0, 4},
    {"Publish", "Format", &SettingsState::PublishFormat, "0", 0, 4},
};
constexpr FlagKey kArenaFlags[] = {
    {"Arena", "AutoSelect", &SettingsState::AutoSelectOpponent, "0", false},
};

std::string Text(SettingsStore& store, const char* section, const char* key,
                 std::string_view fallback) {
    return store.Read(section, key).value_or(std::string(fallback));
}

int16_t Number(SettingsStore& store, const char* section, const char* key,
               std::string_view fallback, int16_t lo, int16_t hi) {
    return ParseInt16(Text(store, section, key, fallback), lo, hi);
}

template <size_t N, size_t M>
void Load(SettingsStore& store, const NumberKey (&numbers)[N], const FlagKey (&flags)[M]) {
    SettingsState& s = State();
    for (const NumberKey& k : numbers) {
        s.*k.value = Number(store, k.section, k.key, k.fallback, k.lo, k.hi);
    }
    for (const FlagKey& k : flags) {
        const std::string text = Text(store, k.section, k.key, k.fallback);
        s.*k.value = k.numeric ? NumericFlag(text) : TextFlag(text);
    }
}

template <size_t N, size_t M>
void Save(SettingsStore& store, const NumberKey (&numbers)[N], const FlagKey (&flags)[M]) {
    const SettingsState& s = State();
    for (const NumberKey& k : numbers) store.Write(k.section, k.key, std::to_string(s.*k.value));
    for (const FlagKey& k : flags) store.Write(k.section, k.key, FlagText(s.*k.value));
}

}  // namespace

SettingsState& Settings() { return State(); }
void ResetSettings() { State() = SettingsState{}; }

bool TextFlag(std::string_view text) { return text != "0"; }
bool NumericFlag(std::string_view text) { return ParseInt16(text, kMin, kMax) != 0; }
std::string FlagText(bool flag) { return flag ? "1" : "0"; }

int16_t DefaultWindowSize(double screenHeightTwips) {
    if (screenHeightTwips > 13000) return 2;
    if (screenHeightTwips > 10000) return 1;
    return 0;
}

void LoadOptions(SettingsStore& store, const SettingsEnvironment& environment) {
    SettingsState& s = State();
    // Animation first and Language second: every later default may depend on the language.
    s.Animation = NumericFlag(Text(store, "Options", "Animation", "1"));
    s.Language =
        Number(store, "Options", "Language", environment.codePage == 950 ? "1" : "0", 0, 1);
    s.WindowSize =
        Number(store, "Options", "Window",
               std::to_string(DefaultWindowSize(environment.screenHeightTwips)), kMin, kMax);
    Load(store, kOptionNumbers, kOptionFlags);

    s.UpgradeVer = Text(store, "Gui", "UpgradeVer", std::string(kProgramVersion));
    s.UpgradeDate = Text(store, "Gui", "UpgradeDate", "");
    s.AdvertLink = Text(store, "Gui", "AdvertLink", environment.webSite);
    s.AdvertText =
        Text(store, "Gui", "AdvertText",
             s.Language == 1 ? "本棋譜由雲枰生成，歡迎訪問" : "本棋谱由云枰生成，欢迎访问");

    s.UserCenterHost = Text(store, "Server", "UserCenter", environment.userCenter);
    s.WebSiteHost = Text(store, "Server", "WebSite", environment.webSite);
    s.WeiboHost = Text(store, "Server", "Weibo", environment.weibo);
    s.WeiboApiHost = Text(store, "Server", "WeiboApi", environment.weiboApi);
    constexpr const char* kPublishSiteKeys[kPublishSiteCount] = {"PublishAnswers", "PublishForum",
                                                                 "PublishBlog", "PublishSpace"};
    s.WeiboAppKey = Text(store, "Server", "WeiboAppKey", environment.weiboAppKey);
    for (int i = 0; i < kPublishSiteCount; ++i) {
        s.PublishSiteHosts[i] =
            Text(store, "Server", kPublishSiteKeys[i], environment.publishSites[i]);
    }

    s.ExitUrl.clear();
}

void LoadArenaSettings(SettingsStore& store, const ArenaValueHomes& homes) {
    homes.LoginUserName = Text(store, "Arena", "UserName", "");
    homes.LoginPassword = Text(store, "Arena", "Password", "");
    homes.RememberPassword = TextFlag(Text(store, "Arena", "Remember", "1"));
    homes.CurrentOpponent = Number(store, "Arena", "Opponent", "0", 0, kPortraitCount - 1);
    State().SavedFen = Text(store, "Arena", "Fen", SettingsState{}.SavedFen);
    State().PendingReport = Text(store, "Arena", "PendingReport", "");
    State().PendingUser = Text(store, "Arena", "PendingUser", "");
    Load(store, kArenaNumbers, kArenaFlags);
}

void SaveOptions(SettingsStore& store) {
    store.Write("Options", "Animation", FlagText(State().Animation));
    Save(store, kOptionNumbers, kOptionFlags);
    store.Write("Gui", "UpgradeVer", State().UpgradeVer);
}

void SaveArenaSettings(SettingsStore& store, const ArenaValueHomes& homes) {
    store.Write("Arena", "UserName", homes.LoginUserName);
    // Only a session cookie is ever remembered, never a typed password.
    const bool keep = homes.RememberPassword && homes.LoginPassword.size() == 32;
    store.Write("Arena", "Password", keep ? homes.LoginPassword : "");
    store.Write("Arena", "Remember", FlagText(homes.RememberPassword));
    store.Write("Arena", "Opponent", std::to_string(homes.CurrentOpponent));
    store.Write("Arena", "Fen", State().SavedFen);
    store.Write("Arena", "PendingReport", State().PendingReport);
    store.Write("Arena", "PendingUser", State().PendingUser);
    Save(store, kArenaNumbers, kArenaFlags);
}

void StoreWindowSize(SettingsStore& store, int16_t size) {
    store.Write("Options", "Window", std::to_string(size));
}

void StoreLanguage(SettingsStore& store, int16_t language) {
    store.Write("Options", "Language", std::to_string(language));
}

}  // namespace app
