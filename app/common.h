#pragma once
// Window-side helpers every dialog uses: message boxes, opening addresses, file dialogs and the
// set-up done for every window.
#include <QMessageBox>
#include <QString>
#include <functional>
#include <initializer_list>
#include <string_view>
#include <utility>

class QAction;
class QCheckBox;
class QLabel;
class QUrl;
class QWidget;

namespace app {

inline QString ToQString(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// Tests: message boxes go to the sink instead of the screen; it returns the button "pressed"
// and may tick the check box. An empty sink restores the real boxes.
struct MessageRecord {
    QMessageBox::Icon kind;  // NoIcon for the boxes with a custom icon
    QString title;
    QString text;
    QCheckBox* checkBox;  // null unless the box has one
};
using MessageSink = std::function<QMessageBox::StandardButton(const MessageRecord&)>;
void SetMessageSinkForTest(MessageSink sink);
// Tests: addresses go to the opener instead of the desktop's default handler.
void SetUrlOpenerForTest(std::function<bool(const QUrl&)> opener);
// Tests: the file dialogs return what the chooser returns for the title and the proposed name
// ("" for an open dialog) instead of showing themselves; "" is a cancel.
using FileChooser = std::function<QString(const QString& title, const QString& defaultName)>;
void SetFileChooserForTest(FileChooser chooser);

// The three kinds of plain message box, owned by the active window, titled with the
// application title. Question boxes have Yes and No and return true for Yes.
void ShowWarning(const QString& text);
void ShowInformation(const QString& text);
bool AskQuestion(const QString& text);
// A question with Yes and No in a warning box, for a choice that gives something up.
bool AskWarning(const QString& text);

// A message box whose icon is icon group iconId of the program's resources (1, 8 or 15); an
// unknown group or iconModule that cannot be loaded gives icon 1. An empty title means the
// application title. Returns the button pressed.
QMessageBox::StandardButton MsgBoxIcon(const QString& text, QMessageBox::StandardButtons buttons,
                                       const QString& title, int iconId,
                                       const QString& iconModule = {});

// As MsgBoxIcon (iconId >= 1) or a plain box of the kind plainKind, with a check box captioned
// checkCaption whose initial state is state; state holds what the user left when the box closes.
QMessageBox::StandardButton MsgBoxCheck(bool& state, const QString& checkCaption,
                                        const QString& text, QMessageBox::StandardButtons buttons,
                                        const QString& title, int iconId,
                                        const QString& iconModule = {},
                                        QMessageBox::Icon plainKind = QMessageBox::NoIcon);

// Opens an address with its default handler. True when it was handed over; a call made while
// another is still inside the handler returns true at once without opening anything.
bool OpenUrl(const QString& url);

// File dialogs owned by the active window; the filter is "description|pattern|..." pairs.
// Both return "" when cancelled.
QString OpenFileDialog(const QString& title, const QString& filter);
QString SaveFileDialog(const QString& title, const QString& filter, const QString& defaultName,
                       const QString& defaultExt);
// Open dialog when defaultName is empty, else a save dialog proposing the name (with the
// characters a file name may not hold replaced) and ext.
QString AskFileName(const QString& title, const QString& typeName, const QString& ext,
                    const QString& defaultName);
void ShowOpenFileError(const QString& path);

// Menu wiring as a table: each item runs its command, for as long as context lives. Null items
// (a window without that item) are skipped.
using Command = std::pair<QAction*, void (*)()>;
void ConnectCommands(QObject* context, std::initializer_list<Command> commands);

// A label drawn as a link: blue, underlined, with the pointing hand. Call it again after
// SetTraditionalFont, which replaces every control's font.
void ShowAsLink(QLabel* label);

// Window set-up.
void SetTraditionalFont(QWidget* form);
void SetFormIcons(QWidget* form);
// Qt's device-independent pixels already keep the pixel layout on any dpi: nothing to do.
inline void ScaleFormForDpi(QWidget*, int) {}

}  // namespace app
