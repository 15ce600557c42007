#include "records/frm_weibo_options.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "app/common.h"
#include "app/settings.h"
#include "app/shell.h"
#include "app/text.h"
#include "board/window_layout.h"
#include "records/weibo.h"
#include "records/weibo_share.h"

namespace records {

namespace {

QString Pick(std::string_view simplified, std::string_view traditional) {
    return app::ToQString(app::PickText(simplified, traditional));
}

// A menu caption without its access key: "栎木(&A)" is "栎木".
QString Plain(const app::TextPair& caption) {
    QString text = app::ToQString(app::PickText(caption));
    const qsizetype key = text.indexOf("(&");
    return key < 0 ? text : text.left(key);
}

// The style lists of a picture type: the simple and print pictures have one board and the two
// scripts; the others the styles of the main window of their size.
void FillStyles(int type, QComboBox* boards, QComboBox* pieces) {
    boards->clear();
    pieces->clear();
    if (type <= 1) {
        boards->addItem(Pick("默认", "默認"));
        pieces->addItem(Pick("简体", "簡體"));
        pieces->addItem(Pick("繁体", "繁體"));
        return;
    }
    const board::StyleCaptions& styles = board::StyleCaptionsFor(type - 2);
    for (const app::TextPair& caption : styles.boards) boards->addItem(Plain(caption));
    for (const app::TextPair& caption : styles.pieces) pieces->addItem(Plain(caption));
}

// The stored board and piece setting of a picture type; null for the simple and print types.
int16_t* BoardSetting(int type) {
    app::SettingsState& s = app::Settings();
    return type == 2   ? &s.WeiboBoardS
           : type == 3 ? &s.WeiboBoardL
           : type == 4 ? &s.WeiboBoardX
                       : nullptr;
}
int16_t* PieceSetting(int type) {
    app::SettingsState& s = app::Settings();
    return type == 2   ? &s.WeiboPiecesS
           : type == 3 ? &s.WeiboPiecesL
           : type == 4 ? &s.WeiboPiecesX
                       : nullptr;
}

}  // namespace

frmWeiboOptions::frmWeiboOptions(QWidget* owner) : QDialog(owner) {
    setWindowTitle(Pick("微博选项", "微博選項"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto named = [](auto* widget, const QString& name) {
        widget->setObjectName(name);
        return widget;
    };
    chkBoard = named(new QCheckBox(Pick("启用棋盘配图", "啟用棋盤配圖"), this), "chkBoard");
    lblSize = named(new QLabel(Pick("图片类型", "圖片類型"), this), "lblSize");
    const app::TextPair sizes[] = {
        {"简单", "簡單"}, {"印刷", "印刷"}, {"适中", "適中"}, {"大", "大"}, {"超大", "超大"}};
    auto* sizeRow = new QHBoxLayout;
    auto* sizeGroup = new QButtonGroup(this);
    for (int k = 0; k < 5; ++k) {
        optSize[k] = named(new QRadioButton(app::ToQString(app::PickText(sizes[k])), this),
                           QString("optSize_%1").arg(k));
        sizeGroup->addButton(optSize[k], k);
        sizeRow->addWidget(optSize[k]);
    }
    lblBoard = named(new QLabel(Pick("棋盘样式", "棋盤樣式"), this), "lblBoard");
    cmbBoard = named(new QComboBox(this), "cmbBoard");
    lblPieces = named(new QLabel(Pick("棋子样式", "棋子樣式"), this), "lblPieces");
    cmbPieces = named(new QComboBox(this), "cmbPieces");
    lblBoardUrl = named(new QLabel(Pick("图片地址", "圖片地址"), this), "lblBoardUrl");
    txtBoardUrl = named(new QLineEdit(this), "txtBoardUrl");
    txtBoardUrl->setReadOnly(true);
    txtBoardUrl->setToolTip(Pick("按Ctrl-C复制到剪贴板", "按Ctrl-C複製到剪貼板"));
    lblViewBoard = named(new QLabel(Pick("预览", "預覽"), this), "lblViewBoard");
    lblPrompt = named(new QLabel(Pick("何时提示", "何時提示"), this), "lblPrompt");
    cmbPrompt = named(new QComboBox(this), "cmbPrompt");
    btnOK = named(new QPushButton(Pick("关闭", "關閉"), this), "btnOK");
    btnOK->setDefault(true);

    auto* grid = new QGridLayout(this);
    grid->addWidget(chkBoard, 0, 0, 1, 3);
    grid->addWidget(lblSize, 1, 0);
    grid->addLayout(sizeRow, 1, 1, 1, 2);
    grid->addWidget(lblBoard, 2, 0);
    grid->addWidget(cmbBoard, 2, 1, 1, 2);
    grid->addWidget(lblPieces, 3, 0);
    grid->addWidget(cmbPieces, 3, 1, 1, 2);
    grid->addWidget(lblBoardUrl, 4, 0);
    grid->addWidget(txtBoardUrl, 4, 1);
    grid->addWidget(lblViewBoard, 4, 2);
    grid->addWidget(lblPrompt, 5, 0);
    grid->addWidget(cmbPrompt, 5, 1, 1, 2);
    grid->addWidget(btnOK, 6, 2);
    txtBoardUrl->setMinimumWidth(360);

    const app::SettingsState& s = app::Settings();
    chkBoard->setChecked(s.WeiboBoard);
    ChooseType(s.WeiboSize);
    SwitchPicture(s.WeiboBoard);
    for (const app::TextPair& caption :
         {app::TextPair{"不提示", "不提示"}, app::TextPair{"赢棋时提示", "贏棋時提示"},
          app::TextPair{"赢棋或和棋时提示", "贏棋或和棋時提示"},
          app::TextPair{"棋局结束就提示", "棋局結束就提示"}}) {
        cmbPrompt->addItem(app::ToQString(app::PickText(caption)));
    }
    cmbPrompt->setCurrentIndex(s.WeiboPrompt);

    connect(chkBoard, &QCheckBox::clicked, this, &frmWeiboOptions::SwitchPicture);
    connect(sizeGroup, &QButtonGroup::idClicked, this, &frmWeiboOptions::ChooseType);
    connect(cmbBoard, &QComboBox::activated, this, &frmWeiboOptions::PickBoard);
    connect(cmbPieces, &QComboBox::activated, this, &frmWeiboOptions::PickPieces);
    connect(cmbPrompt, &QComboBox::activated, this,
            [](int index) { app::Settings().WeiboPrompt = static_cast<int16_t>(index); });
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    txtBoardUrl->installEventFilter(this);
    lblViewBoard->installEventFilter(this);

    if (s.Language == 1) app::SetTraditionalFont(this);
    // After the Traditional font, which replaces every control's font, the link is underlined
    // again.
    app::ShowAsLink(lblViewBoard);
}

void frmWeiboOptions::SwitchPicture(bool on) {
    app::Settings().WeiboBoard = on;
    for (QWidget* control :
         std::initializer_list<QWidget*>{lblSize, lblBoard, cmbBoard, lblPieces, cmbPieces,
                                         lblBoardUrl, txtBoardUrl, lblViewBoard}) {
        control->setEnabled(on);
    }
    for (QRadioButton* option : optSize) option->setEnabled(on);
    RefreshAddress();
}

void frmWeiboOptions::ChooseType(int type) {
    if (type < 0 || type > 4) type = 2;
    app::Settings().WeiboSize = static_cast<int16_t>(type);
    optSize[type]->setChecked(true);
    FillStyles(type, cmbBoard, cmbPieces);
    const PictureStyle style = PictureStyleOf(app::Settings());
    // A stored style the list does not offer (only an edited store has one) shows the first.
    cmbBoard->setCurrentIndex(style.board < cmbBoard->count() ? style.board : 0);
    cmbPieces->setCurrentIndex(style.pieces < cmbPieces->count() ? style.pieces : 0);
    RefreshAddress();
}

void frmWeiboOptions::PickBoard(int index) {
    if (int16_t* setting = BoardSetting(app::Settings().WeiboSize))
        *setting = static_cast<int16_t>(index);
    RefreshAddress();
}

void frmWeiboOptions::PickPieces(int index) {
    if (int16_t* setting = PieceSetting(app::Settings().WeiboSize)) {
        *setting = static_cast<int16_t>(index);
    } else {
        app::Settings().WeiboTrad = index == 1;
    }
    RefreshAddress();
}

void frmWeiboOptions::RefreshAddress() {
    txtBoardUrl->setText(app::ToQString(
        BoardPictureUrl(app::Settings().WebSiteHost, CurrentFen(), app::Settings())));
}

bool frmWeiboOptions::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtBoardUrl && event->type() == QEvent::MouseButtonPress) {
        // After the press has placed the cursor: the whole address, ready to copy.
        QTimer::singleShot(0, txtBoardUrl, &QLineEdit::selectAll);
    }
    if (watched == lblViewBoard && event->type() == QEvent::MouseButtonPress &&
        lblViewBoard->isEnabled()) {
        if (!txtBoardUrl->text().isEmpty()) app::OpenUrl(txtBoardUrl->text());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void ShowWeiboOptions() {
    frmWeiboOptions dialog(app::MainWidget());
    dialog.exec();
}

}  // namespace records
