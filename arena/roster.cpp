#include "arena/roster.h"

#include <QAction>
#include <QFont>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <array>
#include <utility>

#include "app/common.h"
#include "app/settings.h"
#include "app/text.h"
#include "arena/game.h"
#include "arena/roster_data.h"
#include "board/main_window.h"

namespace arena {

namespace {

struct RosterTables {
    std::array<std::string, kOpponentCount> names;
    std::array<int32_t, kOpponentCount> nodes{};
    std::array<int16_t, kOpponentCount> randomness{};
};

RosterTables& Tables() {
    static RosterTables tables;
    return tables;
}

int Clamp(int i) { return i < 0 ? 0 : (i >= kOpponentCount ? kOpponentCount - 1 : i); }

}  // namespace

void FillRosterTables() {
    RosterTables& t = Tables();
    for (int i = 0; i < kOpponentCount; ++i) {
        t.nodes[i] = int32_t{1} << kRoster[i].nodeExponent;
        t.randomness[i] = kRoster[i].randomness;
        t.names[i] = std::string(app::PickText(kRoster[i].name));
    }
}

namespace {

// The Traditional captions of the arena and game menus and controls.
void SetTraditionalGameCaptions(board::MainWindow& w) {
    const std::pair<QMenu*, const char*> menus[] = {
        {w.mnArena, "競技場(&A)"},
        {w.mnGame, "棋局(&G)"},
    };
    for (const auto& [menu, caption] : menus) {
        if (menu) menu->setTitle(QString::fromUtf8(caption));
    }
    const std::pair<QAction*, const char*> items[] = {
        {w.mnArenaNext, "下一場(&N)"},        {w.mnArenaSelect, "選擇對手(&O)..."},
        {w.mnArenaAvatar, "更換頭像(&V)..."}, {w.mnArenaAccount, "參賽證(&A)..."},
        {w.mnArenaRank, "成績榜(&K)..."},     {w.mnArenaCenter, "賽事中心首頁(&C)"},
        {w.mnArenaExit, "離開(&X)"},          {w.mnGameRetract, "悔棋(&T)"},
        {w.mnGameDraw, "提和(&D)"},           {w.mnGameResign, "放棄(&R)"},
        {w.mnGameSave, "保存棋譜(&S)..."},    {w.mnGamePublish, "分享棋譜(&P)..."},
        {w.mnGameWeibo, "分享到微博(&W)"},
    };
    for (const auto& [item, caption] : items) {
        if (item) item->setText(QString::fromUtf8(caption));
    }
    const std::pair<QToolButton*, const char*> buttons[] = {
        {w.btnRetract, "悔棋"}, {w.btnDraw, "提和"},   {w.btnResign, "放棄"},
        {w.btnWeibo, "分享"},   {w.btnNext, "下一場"},
    };
    for (const auto& [button, caption] : buttons) {
        if (button) button->setText(QString::fromUtf8(caption));
    }
    if (w.lblThinking) w.lblThinking->setText(QString::fromUtf8("正在思考中……"));
    if (w.lblMessage) {
        QFont font = w.lblMessage->font();
        font.setFamilies({QString::fromUtf8("標楷體"), "AR PL UKai TW", "AR PL UKai CN",
                          "Noto Serif CJK TC", "WenQuanYi Zen Hei"});
        font.setWeight(QFont::Bold);
        w.lblMessage->setFont(font);
    }
}

}  // namespace

void InitRoster() {
    FillRosterTables();
    if (app::Settings().Language != 1) return;
    board::MainWindow* window = board::MainForm();
    if (!window) return;
    // The Traditional font goes onto every control; the result message keeps its designed size.
    const qreal messageSize = window->lblMessage ? window->lblMessage->font().pointSizeF() : 0;
    app::SetTraditionalFont(window);
    SetTraditionalGameCaptions(*window);
    if (window->lblMessage && messageSize > 0) {
        QFont font = window->lblMessage->font();
        font.setPointSizeF(messageSize);
        window->lblMessage->setFont(font);
    }
}

const std::string& OpponentName(int i) {
    if (Tables().names[0].empty()) FillRosterTables();
    return Tables().names[Clamp(i)];
}

int32_t OpponentNodes(int i) { return int32_t{1} << kRoster[Clamp(i)].nodeExponent; }

int16_t OpponentRandomness(int i) { return kRoster[Clamp(i)].randomness; }

int16_t OpponentRating(int i) { return static_cast<int16_t>(1250 + 50 * i); }

std::string OpponentLabel(int i) {
    return OpponentName(i) + "(" + std::to_string(OpponentRating(i)) + ")";
}

int16_t MaxUnlockedFor(int netWins) {
    if (netWins >= 48 || netWins < 0) return kOpponentCount - 1;
    return static_cast<int16_t>(netWins / 2);
}

int16_t MaxUnlockedOpponent() { return MaxUnlockedFor(Game().NetWins); }

}  // namespace arena
