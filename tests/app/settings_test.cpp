#include "app/settings.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

// The settings store as a plain map of "section/key" to text.
class MapStore : public app::SettingsStore {
  public:
    std::map<std::string, std::string> values;
    std::optional<std::string> Read(std::string_view section, std::string_view key) override {
        const auto it = values.find(Name(section, key));
        if (it == values.end()) return std::nullopt;
        return it->second;
    }
    void Write(std::string_view section, std::string_view key, std::string_view value) override {
        values[Name(section, key)] = std::string(value);
    }
    static std::string Name(std::string_view section, std::string_view key) {
        return std::string(section) + "/" + std::string(key);
    }
};

class SettingsTest : public ::testing::Test {
  protected:
    void SetUp() override { app::ResetSettings(); }
    void TearDown() override { app::ResetSettings(); }
    void Load(int codePage = 936, double twips = 12000) {
        app::LoadOptions(store, {codePage, twips, "http://127.0.0.1:8780", "http://127.0.0.1:8780",
                                 "http://127.0.0.1:8780", "http://127.0.0.1:8780"});
        app::LoadArenaSettings(store, homes);
    }
    MapStore store;
    std::string userName, password;
    bool remember = false;
    int16_t opponent = -1;
    app::ArenaValueHomes homes{userName, password, remember, opponent};
};

TEST_F(SettingsTest, DefaultsOfAnEmptyStore) {
    Load();
    const auto& s = app::Settings();
    EXPECT_TRUE(s.Animation);
    EXPECT_EQ(s.Language, 0);
    EXPECT_EQ(s.WindowSize, 1);
    EXPECT_TRUE(s.Sounds);
    EXPECT_EQ(s.UpgradeVer, "5.52");
    EXPECT_EQ(s.AdvertLink, "http://127.0.0.1:8780");
    EXPECT_EQ(s.AdvertText, "本棋谱由云枰生成，欢迎访问");
    EXPECT_EQ(s.WeiboSize, 2);
    EXPECT_TRUE(remember);
    EXPECT_EQ(opponent, 0);
    EXPECT_FALSE(s.AutoSelectOpponent);
    EXPECT_EQ(s.SavedFen, "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w");
    EXPECT_TRUE(store.values.empty()) << "reading never writes";

    app::ResetSettings();
    Load(950, 13001);
    EXPECT_EQ(app::Settings().Language, 1);
    EXPECT_EQ(app::Settings().WindowSize, 2);
    EXPECT_EQ(app::Settings().AdvertText, "本棋譜由雲枰生成，歡迎訪問");
}

TEST_F(SettingsTest, DefaultWindowSizeComparesStrictly) {
    EXPECT_EQ(app::DefaultWindowSize(13000), 1);
    EXPECT_EQ(app::DefaultWindowSize(13000.5), 2);
    EXPECT_EQ(app::DefaultWindowSize(10000), 0);
    EXPECT_EQ(app::DefaultWindowSize(0), 0);
}

TEST_F(SettingsTest, StoredTextsAreConvertedAndClamped) {
    store.values = {
        {"Options/Window", "7"},       // no bound: extra large
        {"Options/Language", "5"},     // clamps to Traditional
        {"Options/Sounds", "abc"},     // numeric flag: unreadable is 0
        {"Options/BoardSmall", "12"},  // above its 0..8
        {"Options/BoardXLarge", "7"},  // every style in extra large
        {"Options/PiecesXLarge", "9"},  // above its 0..5
        {"Arena/Avatar", "30"},       {"Arena/Opponent", "2.5"},
        {"Arena/Remember", "abc"},  // text flag: anything but "0" is True
        {"Arena/AutoSelect", "0"},    {"Publish/Format", "3.5"},
        {"Weibo/Prompt", "-1"},
    };
    Load();
    const auto& s = app::Settings();
    EXPECT_EQ(s.WindowSize, 7);
    EXPECT_EQ(s.Language, 1);
    EXPECT_FALSE(s.Sounds);
    EXPECT_EQ(s.BoardSmall, 8);
    EXPECT_EQ(s.BoardXLarge, 7);
    EXPECT_EQ(s.PiecesXLarge, 5);
    EXPECT_EQ(s.CurrentAvatar, 23);
    EXPECT_EQ(opponent, 2);
    EXPECT_TRUE(remember);
    EXPECT_FALSE(s.AutoSelectOpponent);
    EXPECT_EQ(s.PublishFormat, 4);
    EXPECT_EQ(s.WeiboPrompt, 0);
}

TEST_F(SettingsTest, SavingWritesCorrectedValuesAndLeavesImmediateKeys) {
    store.values = {{"Options/BoardSmall", "12"},
                    {"Options/Window", "7"},
                    {"Options/Language", "1"},
                    {"Gui/UpgradeDate", "2026-01-01"}};
    Load();
    app::Settings().WindowSize = 0;  // never written at exit
    app::Settings().Language = 0;
    app::SaveOptions(store);
    app::SaveArenaSettings(store, homes);
    EXPECT_EQ(store.values["Options/BoardSmall"], "8");
    EXPECT_EQ(store.values["Options/Window"], "7");
    EXPECT_EQ(store.values["Options/Language"], "1");
    EXPECT_EQ(store.values["Gui/UpgradeDate"], "2026-01-01");
    EXPECT_EQ(store.values.count("Gui/AdvertLink"), 0u);
    EXPECT_EQ(store.values["Options/Sounds"], "1");
    EXPECT_EQ(store.values["Arena/Remember"], "1");
    EXPECT_EQ(store.values["Weibo/Size"], "2");

    app::StoreWindowSize(store, 2);
    app::StoreLanguage(store, 0);
    EXPECT_EQ(store.values["Options/Window"], "2");
    EXPECT_EQ(store.values["Options/Language"], "0");
}

TEST_F(SettingsTest, ExitWritesExactlyTheKeptKeys) {
    Load();
    app::SaveOptions(store);
    app::SaveArenaSettings(store, homes);
    std::vector<std::string> keys;  // in name order
    for (const auto& [key, value] : store.values) keys.push_back(key);
    const std::vector<std::string> expected = {
        "Arena/AutoSelect",    "Arena/Avatar",        "Arena/Fen",
        "Arena/Opponent",      "Arena/Password",      "Arena/PendingReport",
        "Arena/PendingUser",   "Arena/Remember",      "Arena/UserName",      "Gui/UpgradeVer",      "Options/Animation",
        "Options/BoardLarge",  "Options/BoardSmall",  "Options/BoardXLarge",
        "Options/PiecesLarge", "Options/PiecesSmall", "Options/PiecesXLarge",
        "Options/Sounds",      "Publish/Format",      "Publish/Location",
        "Weibo/Board",         "Weibo/BoardL",        "Weibo/BoardS",
        "Weibo/BoardX",        "Weibo/PiecesL",       "Weibo/PiecesS",
        "Weibo/PiecesX",       "Weibo/Prompt",        "Weibo/Size",
        "Weibo/Trad",
    };
    EXPECT_EQ(keys, expected);
}

TEST_F(SettingsTest, OnlyARememberedSessionCookieIsStored) {
    const std::string cookie(32, 'c');
    struct Row {
        std::string password;
        bool remember;
        std::string stored;
    } rows[] = {
        {cookie, true, cookie},
        {cookie, false, ""},
        {"typed-password", true, ""},
        {std::string(31, 'x'), true, ""},
    };
    for (const Row& row : rows) {
        password = row.password;
        remember = row.remember;
        app::SaveArenaSettings(store, homes);
        EXPECT_EQ(store.values["Arena/Password"], row.stored) << row.password;
    }
}

}  // namespace
