#include "usercenter/request_dialog.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <algorithm>

#include "app/common.h"
#include "app/text.h"

namespace usercenter {

RequestDialog::RequestDialog(QWidget* owner, const QString& caption)
    : QDialog(owner), caption_(caption) {
    setWindowTitle(caption_);
}

QLabel* RequestDialog::MakeLabel(const char* name, const QString& caption) {
    auto* label = new QLabel(caption, this);
    label->setObjectName(name);
    return label;
}

QLineEdit* RequestDialog::MakeBox(const char* name, bool masked) {
    auto* box = new QLineEdit(this);
    box->setObjectName(name);
    if (masked) {
        box->setEchoMode(QLineEdit::Password);
        // Masked with "*" as the forms are designed, not with the style's large dot.
        box->setStyleSheet("QLineEdit { lineedit-password-character: 42; }");
    }
    return box;
}

void RequestDialog::MakeConfirmCancel(QPushButton*& confirm, QPushButton*& cancel) {
    confirm = new QPushButton(app::ToQString(app::PickText("确定", "確定")), this);
    confirm->setObjectName("btnConfirm");
    confirm->setDefault(true);
    cancel = new QPushButton(app::ToQString(app::PickText("取消", "取消")), this);
    cancel->setObjectName("btnCancel");
}

void RequestDialog::BeginWaiting() {
    busy_ = true;
    setWindowTitle(
        app::ToQString(app::PickText("正在获取数据，请稍等……", "正在獲取數據，請稍等……")));
    for (QWidget* control : waitingControls_) control->setEnabled(false);
}

void RequestDialog::EndWaiting() {
    busy_ = false;
    setWindowTitle(caption_);
    for (QWidget* control : waitingControls_) control->setEnabled(true);
}

void RequestDialog::FitAndCentre() {
    // As large as the contents, also when they change later.
    if (layout()) layout()->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
    // Over the middle of the owner's window; without a shown owner, of the screen. Inside the
    // screen's free area either way, so that no edge is cut off.
    const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    if (owner && !owner->isVisible()) owner = nullptr;
    const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect();
    const QPoint centre = owner ? owner->frameGeometry().center() : area.center();
    // A window is moved by its frame, which is not known before it is first shown: the
    // owner's frame stands in for it.
    const QMargins frame =
        owner ? QMargins(owner->geometry().left() - owner->frameGeometry().left(),
                         owner->geometry().top() - owner->frameGeometry().top(),
                         owner->frameGeometry().right() - owner->geometry().right(),
                         owner->frameGeometry().bottom() - owner->geometry().bottom())
              : QMargins();
    const QSize outer = size().grownBy(frame);
    QPoint topLeft = centre - QPoint(outer.width() / 2, outer.height() / 2);
    if (area.isValid()) {
        topLeft.setX(std::clamp(topLeft.x(), area.left(),
                                std::max(area.left(), area.right() + 1 - outer.width())));
        topLeft.setY(std::clamp(topLeft.y(), area.top(),
                                std::max(area.top(), area.bottom() + 1 - outer.height())));
    }
    move(topLeft);
}

void RequestDialog::showEvent(QShowEvent* event) {
    if (!activated_) FitAndCentre();
    QDialog::showEvent(event);
    if (!activated_) {
        activated_ = true;
        // After the dialog is on screen, as a window's first activation.
        QTimer::singleShot(0, this, &RequestDialog::FormActivate);
    }
}

void RequestDialog::reject() {
    if (!busy_) QDialog::reject();
}

void RequestDialog::closeEvent(QCloseEvent* event) {
    if (busy_) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

}  // namespace usercenter
