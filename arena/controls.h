#pragma once
// The game's controls on the main window. Every operation is a no-op without a main window,
// so the game logic runs the same with or without one.
#include <QColor>
#include <QPixmap>
#include <QString>

namespace arena {

// The game commands (retract, draw, resign, save, publish, share) in each state of the arena.
enum class CommandState {
    Idle,       // before the first game: all disabled, share hidden
    Playing,    // draw and resign enabled (resign shown), save, publish and share disabled
                // (share hidden); retraction is left alone
    AfterGame,  // retract, draw and resign disabled (resign hidden), save, publish and share
                // enabled (share shown)
};
void SetGameCommands(CommandState state);

// mnGameRetract and btnRetract.
void SetRetractEnabled(bool enabled);
// SetGameCommands of Playing and of AfterGame.
void SetPlayingCommands();
void SetAfterGameCommands();
// lblThinking, and the arena and game commands disabled while it shows (their earlier state
// comes back when it goes).
void SetThinkingShown(bool shown);
// lblMessage in front, with its colour and text.
void SetResultMessage(const QString& text, const QColor& color);
// "<title> - <application title>".
void SetGameCaption();
// lblComputer and imgComputer for the current opponent.
void ShowOpponent();
// lblPlayer and lblRank from the standing.
void ShowStanding(int rank);
// The draw captions: caption + "(&D)" on the menu, the caption alone on the button.
void SetDrawCaptions(const QString& caption);
// The colour portrait (or the grey one) of opponent i, 97 x 121.
QPixmap Portrait(int i, bool gray);
// Focus back to the main window.
void FocusMainWindow();

}  // namespace arena
