#include "arena/controls.h"

#include <QAction>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <vector>

#include "app/common.h"
#include "app/shell.h"
#include "arena/game.h"
#include "arena/roster.h"
#include "arena/title.h"
#include "board/main_window.h"
#include "usercenter/session.h"

namespace arena {

namespace {

void Enable(QAction* action, bool enabled) {
    if (action) action->setEnabled(enabled);
}
void Enable(QWidget* widget, bool enabled) {
    if (widget) widget->setEnabled(enabled);
}
void Show(QWidget* widget, bool shown) {
    if (widget) widget->setVisible(shown);
}

// What a game command looks like in one state: 1 on, 0 off, -1 left as it is.
struct Look {
    int8_t enabled;
    int8_t shown;  // the button only
};
constexpr Look kShown{1, 1}, kOn{1, -1}, kOff{0, -1}, kHidden{0, 0}, kKept{-1, -1};

// Each game command (menu item and button) in the states of CommandState's order.
struct CommandRow {
    QAction* board::MainWindow::*item;
    QToolButton* board::MainWindow::*button;  // null when the command has none
    Look looks[3];
};
constexpr CommandRow kCommands[] = {
    {&board::MainWindow::mnGameRetract, &board::MainWindow::btnRetract, {kOff, kKept, kOff}},
    {&board::MainWindow::mnGameDraw, &board::MainWindow::btnDraw, {kOff, kOn, kOff}},
    {&board::MainWindow::mnGameResign, &board::MainWindow::btnResign, {kOff, kShown, kHidden}},
    {&board::MainWindow::mnGameSave, nullptr, {kOff, kOff, kOn}},
    {&board::MainWindow::mnGamePublish, nullptr, {kOff, kOff, kOn}},
    {&board::MainWindow::mnGameReview, nullptr, {kOff, kOff, kOn}},
    {&board::MainWindow::mnGameWeibo, &board::MainWindow::btnWeibo, {kHidden, kHidden, kShown}},
};

void Apply(QToolButton* button, const Look& look) {
    if (look.enabled >= 0) Enable(button, look.enabled == 1);
    if (look.shown >= 0) Show(button, look.shown == 1);
}

}  // namespace

void SetGameCommands(CommandState state) {
    board::MainWindow* w = board::MainForm();
    if (!w) return;
    for (const CommandRow& row : kCommands) {
        const Look& look = row.looks[static_cast<int>(state)];
        if (look.enabled >= 0) Enable(w->*row.item, look.enabled == 1);
        if (row.button) Apply(w->*row.button, look);
    }
}

void SetRetractEnabled(bool enabled) {
    board::MainWindow* w = board::MainForm();
    if (!w) return;
    Enable(w->mnGameRetract, enabled);
    Enable(w->btnRetract, enabled);
}

void SetPlayingCommands() { SetGameCommands(CommandState::Playing); }

void SetAfterGameCommands() { SetGameCommands(CommandState::AfterGame); }

namespace {

// The commands that wait while the engine thinks, with their state from before it began.
struct HeldCommands {
    std::vector<std::pair<QPointer<QAction>, bool>> items;
    std::vector<std::pair<QPointer<QWidget>, bool>> buttons;
};

HeldCommands& Held() {
    static HeldCommands held;
    return held;
}

}  // namespace

void SetThinkingShown(bool shown) {
    board::MainWindow* w = board::MainForm();
    if (!w) return;
    Show(w->lblThinking, shown);
    // Every command waits for the engine's move: the controls say so instead of ignoring clicks.
    HeldCommands& held = Held();
    if (shown) {
        held = {};
        for (QAction* item : {w->mnArenaNext, w->mnArenaSelect, w->mnArenaAvatar, w->mnArenaAccount,
                              w->mnArenaRank, w->mnGameRetract, w->mnGameDraw, w->mnGameResign}) {
            if (!item) continue;
            held.items.emplace_back(item, item->isEnabled());
            item->setEnabled(false);
        }
        for (QWidget* button :
             std::initializer_list<QWidget*>{w->btnRetract, w->btnDraw, w->btnResign, w->btnNext}) {
            if (!button) continue;
            held.buttons.emplace_back(button, button->isEnabled());
            button->setEnabled(false);
        }
        return;
    }
    for (const auto& [item, enabled] : held.items) {
        if (item) item->setEnabled(enabled);
    }
    for (const auto& [button, enabled] : held.buttons) {
        if (button) button->setEnabled(enabled);
    }
    held = {};
}

void SetResultMessage(const QString& text, const QColor& color) {
    board::MainWindow* w = board::MainForm();
    if (!w || !w->lblMessage) return;
    w->lblMessage->raise();
    // A light backing keeps the message readable over the river text and the pieces of every
    // board style; an empty message shows nothing at all.
    w->lblMessage->setStyleSheet(
        text.isEmpty() ? QString()
                       : QString("QLabel { color: %1; background: rgba(255, 253, 240, 215); "
                                 "border-radius: 8px; }")
                             .arg(color.name()));
    QPalette palette = w->lblMessage->palette();
    palette.setColor(QPalette::WindowText, color);
    w->lblMessage->setPalette(palette);
    w->lblMessage->setText(text);
}

void SetGameCaption() {
    if (board::MainWindow* w = board::MainForm()) {
        w->setWindowTitle(app::ToQString(GameTitle()) + " - " + app::Shell().AppTitle);
    }
}

void ShowOpponent() {
    board::MainWindow* w = board::MainForm();
    if (!w) return;
    const int i = Game().CurrentOpponent;
    if (w->lblComputer) w->lblComputer->setText(app::ToQString(OpponentLabel(i)));
    if (w->imgComputer) w->imgComputer->setPixmap(Portrait(i, false));
}

void ShowStanding(int rank) {
    board::MainWindow* w = board::MainForm();
    if (!w) return;
    if (w->lblPlayer) {
        w->lblPlayer->setText(app::ToQString(usercenter::Session().LoginUserName) + "(" +
                              QString::number(Game().PlayerRating) + ")");
    }
    if (w->lblRank) {
        w->lblRank->setText(rank == 0 ? QString() : QString::fromUtf8("排名第%1名").arg(rank));
    }
}

void SetDrawCaptions(const QString& caption) {
    board::MainWindow* w = board::MainForm();
    if (!w) return;
    if (w->mnGameDraw) w->mnGameDraw->setText(caption + "(&D)");
    if (w->btnDraw) w->btnDraw->setText(caption);
}

QPixmap Portrait(int i, bool gray) {
    const QString name =
        QString(":/res/portrait_%1%2.jpg").arg(i, 2, 10, QChar('0')).arg(gray ? "_gray" : "");
    return QPixmap(name);
}

void FocusMainWindow() {
    if (board::MainWindow* w = board::MainForm()) w->activateWindow();
}

}  // namespace arena
