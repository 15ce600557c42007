#include "arena/portrait_picker.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "app/common.h"
#include "app/settings.h"
#include "app/text.h"
#include "arena/controls.h"
#include "arena/roster.h"

namespace arena {

namespace {

// Layout in pixels of the designed density (the design is 15 twips a pixel).
constexpr int kSlotLeft = 8, kSlotPitch = 104;
constexpr int kRowTop[2] = {8, 160};
constexpr int kPortraitWidth = 97, kPortraitHeight = 121;
constexpr int kLabelHeight = 17;
constexpr int kBottomTop = 312;
constexpr int kButtonWidth = 89, kButtonHeight = 25;

QString Pick(const char* simplified, const char* traditional) {
    return app::ToQString(app::PickText(simplified, traditional));
}

}  // namespace

PickerPlace PlaceOf(int index) {
    if (index > 11) return {true, index - 12};
    return {false, index < 0 ? 0 : index};
}

int IndexOf(bool secondPage, int slot) { return secondPage ? slot + 12 : slot; }

PortraitPicker::PortraitPicker(QWidget* owner, Options options)
    : QDialog(owner), options_(std::move(options)) {
    setFixedSize(632, 344);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    for (int s = 0; s < 12; ++s) {
        const int left = kSlotLeft + kSlotPitch * (s % 6);
        const int top = kRowTop[s / 6];
        imgZombies[s] = new QLabel(this);
        imgZombies[s]->setObjectName(QString("imgZombies_%1").arg(s));
        imgZombies[s]->setGeometry(left, top, kPortraitWidth, kPortraitHeight);
        imgZombies[s]->installEventFilter(this);
        shpSelected[s] = new QFrame(this);
        shpSelected[s]->setObjectName(QString("shpSelected_%1").arg(s));
        shpSelected[s]->setGeometry(left, top, kPortraitWidth, kPortraitHeight);
        shpSelected[s]->setStyleSheet("border: 2px solid #d00000;");
        shpSelected[s]->setAttribute(Qt::WA_TransparentForMouseEvents);
        shpSelected[s]->hide();
        lblZombies[s] = new QLabel(this);
        lblZombies[s]->setObjectName(QString("lblZombies_%1").arg(s));
        lblZombies[s]->setGeometry(left, top + kPortraitHeight + 7, kPortraitWidth, kLabelHeight);
        lblZombies[s]->setAlignment(Qt::AlignCenter);
    }
    if (options_.withAutoSelect) {
        chkAutoSelect = new QCheckBox(Pick("启动时自动选择", "啟動時自動選擇"), this);
        chkAutoSelect->setObjectName("chkAutoSelect");
        chkAutoSelect->setGeometry(8, kBottomTop, 105, kButtonHeight);
    }
    auto button = [this](const char* name, int left, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setGeometry(left, kBottomTop, kButtonWidth, kButtonHeight);
        b->setAutoDefault(false);
        return b;
    };
    btnPage = button("btnPage", 160, QString());
    btnConfirm = button("btnConfirm", 272, Pick("确定", "確定"));
    btnCancel = button("btnCancel", 384, Pick("取消", "取消"));
    // Enter confirms the choice, as in any dialog, whichever button has the focus.
    btnConfirm->setDefault(true);
    setWindowTitle(Pick(options_.caption[0], options_.caption[1]));
    connect(btnPage, &QPushButton::clicked, this, &PortraitPicker::FlipPage);
    connect(btnConfirm, &QPushButton::clicked, this, &PortraitPicker::Confirm);
    connect(btnCancel, &QPushButton::clicked, this, [this] {
        if (options_.cancel) options_.cancel();
        reject();
    });

    // Load.
    unlockedLimit_ = MaxUnlockedOpponent();
    if (chkAutoSelect) chkAutoSelect->setChecked(app::Settings().AutoSelectOpponent);
    const PickerPlace place = PlaceOf(options_.initialIndex);
    secondPage_ = place.secondPage;
    selectedSlot_ = place.slot;
    shpSelected[selectedSlot_]->show();
    FillPage();
    app::ScaleFormForDpi(this, 120);
    if (app::Settings().Language == 1) app::SetTraditionalFont(this);
}

void PortraitPicker::FillPage() {
    for (int s = 0; s < 12; ++s) {
        const int i = IndexOf(secondPage_, s);
        imgZombies[s]->setPixmap(Portrait(i, i > unlockedLimit_));
        lblZombies[s]->setText(
            app::ToQString(options_.labelsWithRating ? OpponentLabel(i) : OpponentName(i)));
        shpSelected[s]->raise();
    }
    btnPage->setText(secondPage_ ? Pick("上一页", "上一頁") : Pick("下一页", "下一頁"));
}

void PortraitPicker::ClickSlot(int slot) {
    shpSelected[selectedSlot_]->hide();
    selectedSlot_ = slot;
    shpSelected[selectedSlot_]->show();
}

void PortraitPicker::FlipPage() {
    secondPage_ = !secondPage_;
    FillPage();
}

void PortraitPicker::Confirm() {
    const bool autoSelect = chkAutoSelect && chkAutoSelect->isChecked();
    if (options_.confirm(IndexOf(secondPage_, selectedSlot_), autoSelect)) accept();
}

bool PortraitPicker::eventFilter(QObject* watched, QEvent* event) {
    const bool press = event->type() == QEvent::MouseButtonPress;
    const bool doubleClick = event->type() == QEvent::MouseButtonDblClick;
    if (press || doubleClick) {
        for (int s = 0; s < 12; ++s) {
            if (watched != imgZombies[s]) continue;
            ClickSlot(s);
            if (doubleClick) Confirm();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace arena
