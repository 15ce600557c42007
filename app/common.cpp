#include "app/common.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

#include "app/shell.h"
#include "app/text.h"

namespace app {
namespace {

struct CommonState {
    MessageSink sink;
    bool openingUrl = false;
    std::function<bool(const QUrl&)> urlOpener;
    FileChooser fileChooser;
};

CommonState& State() {
    static CommonState state;
    return state;
}

QString TitleOr(const QString& title) { return title.isEmpty() ? Shell().AppTitle : title; }

// Qt's own button captions are English without a translation loaded.
void SetButtonCaptions(QMessageBox& box) {
    const std::pair<QMessageBox::StandardButton, TextPair> captions[] = {
        {QMessageBox::Ok, {"确定", "確定"}},
        {QMessageBox::Cancel, {"取消", "取消"}},
        {QMessageBox::Yes, {"是(&Y)", "是(&Y)"}},
        {QMessageBox::No, {"否(&N)", "否(&N)"}},
    };
    for (const auto& [which, caption] : captions) {
        if (QAbstractButton* button = box.button(which))
            button->setText(ToQString(PickText(caption)));
    }
}

QMessageBox::StandardButton Run(QMessageBox& box, QMessageBox::Icon kind) {
    SetButtonCaptions(box);
    // Messages carry names and texts from outside (user names, replies): text, never markup.
    box.setTextFormat(Qt::PlainText);
    if (State().sink) {
        return State().sink(MessageRecord{kind, box.windowTitle(), box.text(), box.checkBox()});
    }
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

QMessageBox::StandardButton Plain(QMessageBox::Icon kind, const QString& text,
                                  QMessageBox::StandardButtons buttons) {
    QMessageBox box(kind, Shell().AppTitle, text, buttons, QApplication::activeWindow());
    return Run(box, kind);
}

// Icon groups of the program's resources; anything else shows group 1.
QIcon ResourceIcon(int iconId) {
    QIcon icon;
    const int sizes[] = {16, 24, 32, 48, 64, 128, 256};
    for (const int size : sizes) {
        const QString name = QString(":/res/icon%1_%2.png").arg(iconId).arg(size);
        if (QFile::exists(name)) icon.addFile(name, QSize(size, size));
    }
    if (icon.isNull() && iconId != 1) return ResourceIcon(1);
    return icon;
}

// The "|"-separated filter pairs as a Qt name filter: "Text files (*.txt);;All (*.*)".
QString QtFilter(const QString& filter) {
    const QStringList parts = filter.split('|');
    QStringList pairs;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        if (!description.contains('(')) description += " (" + parts[i + 1] + ")";
        pairs << description;
    }
    return pairs.join(";;");
}

}  // namespace

void SetMessageSinkForTest(MessageSink sink) { State().sink = std::move(sink); }
void SetUrlOpenerForTest(std::function<bool(const QUrl&)> opener) {
    State().urlOpener = std::move(opener);
}

void SetFileChooserForTest(FileChooser chooser) { State().fileChooser = std::move(chooser); }

void ShowWarning(const QString& text) { Plain(QMessageBox::Warning, text, QMessageBox::Ok); }

void ShowInformation(const QString& text) {
    Plain(QMessageBox::Information, text, QMessageBox::Ok);
}

bool AskQuestion(const QString& text) {
    return Plain(QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

bool AskWarning(const QString& text) {
    return Plain(QMessageBox::Warning, text, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

QMessageBox::StandardButton MsgBoxIcon(const QString& text, QMessageBox::StandardButtons buttons,
                                       const QString& title, int iconId, const QString&) {
    // A module's own icons are a Windows notion; the program's resources always stand in.
    QMessageBox box(QMessageBox::NoIcon, TitleOr(title), text, buttons,
                    QApplication::activeWindow());
    box.setIconPixmap(ResourceIcon(iconId).pixmap(48, 48));
    return Run(box, QMessageBox::NoIcon);
}

QMessageBox::StandardButton MsgBoxCheck(bool& state, const QString& checkCaption,
                                        const QString& text, QMessageBox::StandardButtons buttons,
                                        const QString& title, int iconId, const QString&,
                                        QMessageBox::Icon plainKind) {
    const QMessageBox::Icon kind = iconId >= 1 ? QMessageBox::NoIcon : plainKind;
    QMessageBox box(kind, TitleOr(title), text, buttons, QApplication::activeWindow());
    if (iconId >= 1) box.setIconPixmap(ResourceIcon(iconId).pixmap(48, 48));
    auto* check = new QCheckBox(checkCaption);
    check->setChecked(state);
    box.setCheckBox(check);
    const auto button = Run(box, kind);
    state = check->isChecked();
    return button;
}

bool OpenUrl(const QString& url) {
    CommonState& s = State();
    if (s.openingUrl) return true;
    s.openingUrl = true;
    const QUrl address(url);
    const bool accepted = s.urlOpener ? s.urlOpener(address) : QDesktopServices::openUrl(address);
    s.openingUrl = false;
    return accepted;
}

QString OpenFileDialog(const QString& title, const QString& filter) {
    if (State().fileChooser) return State().fileChooser(title, QString());
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), title, QString(),
                                        QtFilter(filter));
}

QString SaveFileDialog(const QString& title, const QString& filter, const QString& defaultName,
                       const QString& defaultExt) {
    if (State().fileChooser) return State().fileChooser(title, defaultName);
    QFileDialog dialog(QApplication::activeWindow(), title, QString(), QtFilter(filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(defaultExt);
    dialog.selectFile(defaultName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first();
}

QString AskFileName(const QString& title, const QString& typeName, const QString& ext,
                    const QString& defaultName) {
    const QString filter = typeName + " (*." + ext + ")|*." + ext + "|" +
                           ToQString(PickText("所有文件", "所有文件")) + " (*.*)|*.*";
    if (defaultName.isEmpty()) return OpenFileDialog(title, filter);
    const QString name = ToQString(SafeFileName(defaultName.toStdString()));
    return SaveFileDialog(title, filter, name + "." + ext, ext);
}

void ShowOpenFileError(const QString& path) {
    ShowWarning(ToQString(PickText("无法打开文件 ", "無法打開文件 ")) + path);
}

void ConnectCommands(QObject* context, std::initializer_list<Command> commands) {
    for (const auto& [action, command] : commands) {
        if (action)
            QObject::connect(action, &QAction::triggered, context, [command] { command(); });
    }
}

void ShowAsLink(QLabel* label) {
    QFont font = label->font();
    font.setUnderline(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::blue);
    label->setPalette(palette);
    label->setCursor(Qt::PointingHandCursor);
}

void SetTraditionalFont(QWidget* form) {
    QFont font = form->font();
    font.setFamilies({"細明體", "PMingLiU", "AR PL UMing TW", "Noto Serif CJK TC",
                      "Noto Sans CJK TC", "WenQuanYi Zen Hei"});
    form->setFont(font);
    for (QWidget* child : form->findChildren<QWidget*>()) child->setFont(font);
}

void SetFormIcons(QWidget* form) { form->setWindowIcon(ResourceIcon(1)); }

}  // namespace app
