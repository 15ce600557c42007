#include "board/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>

#include "app/common.h"
#include "app/hosts.h"
#include "app/settings.h"
#include "app/settings_store.h"
#include "app/shell.h"
#include "app/text.h"
#include "board/board_view.h"
#include "board/window_layout.h"

namespace board {
namespace {

MainWindow*& Live() {
    static MainWindow* window = nullptr;
    return window;
}

QFont WindowFont() {
    QFont font;
    font.setFamilies(
        {"宋体", "SimSun", "Noto Serif CJK SC", "AR PL UMing CN", "WenQuanYi Zen Hei"});
    font.setPointSizeF(9);
    return font;
}

QFont MessageFont() {
    QFont font;
    font.setFamilies({"黑体", "SimHei", "WenQuanYi Zen Hei", "Noto Sans CJK SC"});
    font.setPointSizeF(21.75);
    return font;
}

QAction* AddItem(QMenu* menu, const char* name, const char* caption,
                 const QKeySequence& shortcut = {}) {
    QAction* action = menu->addAction(QString::fromUtf8(caption));
    action->setObjectName(name);
    if (!shortcut.isEmpty()) action->setShortcut(shortcut);
    return action;
}

QMenu* AddMenu(QWidget* parent, const char* name, const char* caption) {
    QMenu* menu = new QMenu(QString::fromUtf8(caption), parent);
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    return menu;
}

void AddSeparator(QMenu* menu, const char* name) { menu->addSeparator()->setObjectName(name); }

void SetCaptions(const std::vector<QAction*>& items, const std::vector<app::TextPair>& captions,
                 int script) {
    for (size_t i = 0; i < items.size(); ++i) {
        items[i]->setText(app::ToQString(captions[i][script]));
    }
}

// A control array: checkable items named name_0, name_1, ... with the Simplified captions.
std::vector<QAction*> AddItemArray(QMenu* menu, const char* name,
                                   const std::vector<app::TextPair>& captions) {
    std::vector<QAction*> items;
    for (size_t i = 0; i < captions.size(); ++i) {
        QAction* item = menu->addAction(QString());
        item->setObjectName(QString("%1_%2").arg(name).arg(i));
        item->setCheckable(true);
        items.push_back(item);
    }
    SetCaptions(items, captions, 0);
    return items;
}

void Place(QWidget* widget, const Rect& rect) {
    widget->setGeometry(rect.x, rect.y, rect.width, rect.height);
}

constexpr const char* kHomePage = "/lumbrook/lumbrook.htm";

// Opens an address on one of the configured hosts.
void OpenOn(const std::string& base, const char* path) {
    app::OpenUrl(app::ToQString(app::PlainUrl(base, path)));
}

}  // namespace

MainWindow* MainForm() { return Live(); }
void SetMainForm(MainWindow* window) {
    Live() = window;
    app::SetMainWidget(window);
}

MainWindow::MainWindow(int windowSize, QWidget* parent)
    : QMainWindow(parent), windowSize_(windowSize) {
    setObjectName(SizeIndex(windowSize) == 0   ? "frmMainSmall"
                  : SizeIndex(windowSize) == 1 ? "frmMainLarge"
                                               : "frmMainXLarge");
    setFont(WindowFont());
    BuildControls();
    BuildMenus();
    ConnectOptions();
    const SizeGeometry& g = GeometryFor(windowSize);
    centralWidget()->setFixedSize(g.clientWidth, g.clientHeight);
    // The window is its menu bar over the client area, also after a font change makes the
    // menu bar taller or shorter (the Traditional font does).
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void MainWindow::BuildControls() {
    const int size = SizeIndex(windowSize_);
    const WindowLayout& layout = LayoutFor(windowSize_);
    const SizeGeometry& g = GeometryFor(windowSize_);
    auto* client = new QWidget(this);
    client->setObjectName("client");
    setCentralWidget(client);

    auto label = [&](const char* name, const Rect& rect) {
        auto* widget = new QLabel(client);
        widget->setObjectName(name);
        widget->setAlignment(Qt::AlignCenter);
        // Names shown here come from the user center: never read as markup.
        widget->setTextFormat(Qt::PlainText);
        Place(widget, rect);
        return widget;
    };
    imgBoard = label("imgBoard", {0, 0, g.boardWidth, g.boardHeight});
    for (int i = 0; i < 90; ++i) {
        QLabel* cell =
            label("", {8 + i % 9 * g.pitch, 8 + i / 9 * g.pitch, g.squareSize, g.squareSize});
        cell->setObjectName(QString("imgSquares_%1").arg(i));
        cell->setProperty("cell", i);
        cell->installEventFilter(this);
        imgSquares[i] = cell;
    }
    imgComputer = label("imgComputer", layout.imgComputer);
    lblComputer = label("lblComputer", layout.lblComputer);
    lblThinking = label("lblThinking", layout.lblThinking);
    lblThinking->setText(QString::fromUtf8("正在思考中……"));
    lblThinking->hide();
    lblRank = label("lblRank", layout.lblRank);
    lblPlayer = label("lblPlayer", layout.lblPlayer);
    imgPlayer = label("imgPlayer", layout.imgPlayer);
    for (QLabel* picture : {imgComputer, imgPlayer, lblPlayer, lblRank}) {
        picture->installEventFilter(this);
    }
    lblMessage = label("lblMessage", layout.lblMessage);
    lblMessage->setFont(MessageFont());
    lblMessage->setAttribute(Qt::WA_TransparentForMouseEvents);
    lblMessage->raise();

    // The default button: the only control that takes the focus, with no action, hidden
    // behind the advertisement, so Enter does nothing and no game button keeps a focus frame.
    btnBlur = new QPushButton(client);
    btnBlur->setObjectName("btnBlur");
    Place(btnBlur, layout.btnBlur);
    btnBlur->setDefault(true);
    btnBlur->setAutoDefault(true);

    web = label("web", layout.web);
    web->setScaledContents(true);
    web->setCursor(Qt::PointingHandCursor);
    QPixmap advert;
    if ((app::Settings().Language == 1 && advert.load(":/res/advert_tc.gif")) ||
        advert.load(":/res/advert.gif")) {
        web->setPixmap(advert);
    }
    web->installEventFilter(this);

    auto button = [&](const char* name, const char* caption, const char* picture,
                      const Rect& rect) {
        auto* widget = new QToolButton(client);
        widget->setObjectName(name);
        widget->setText(QString::fromUtf8(caption));
        widget->setFocusPolicy(Qt::NoFocus);
        Place(widget, rect);
        if (size > 0) {
            const int side = size == 1 ? 24 : 32;
            widget->setIcon(QIcon(QString(":/res/btn%1_%2.png").arg(side).arg(picture)));
            widget->setIconSize(QSize(side, side));
            widget->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        }
        widget->installEventFilter(this);
        return widget;
    };
    btnRetract = button("btnRetract", "悔棋", "retract", layout.btnRetract);
    btnDraw = button("btnDraw", "提和", "draw", layout.btnDraw);
    btnResign = button("btnResign", "放弃", "resign", layout.btnResign);
    btnWeibo = button("btnWeibo", "分享", "weibo", layout.btnResign);
    btnNext = button("btnNext", "下一场", "next", layout.btnNext);
    btnBlur->setFocus();
}

void MainWindow::BuildMenus() {
    QMenuBar* bar = menuBar();
    mnArena = AddMenu(this, "mnArena", "竞技场(&A)");
    mnArenaNext = AddItem(mnArena, "mnArenaNext", "下一场(&N)", QKeySequence("Ctrl+N"));
    mnArenaSelect = AddItem(mnArena, "mnArenaSelect", "选择对手(&O)...", QKeySequence("Ctrl+O"));
    mnArenaAvatar = AddItem(mnArena, "mnArenaAvatar", "更换头像(&V)...");
    AddSeparator(mnArena, "mnArenaSep1");
    mnArenaAccount = AddItem(mnArena, "mnArenaAccount", "参赛证(&A)...");
    mnArenaRank = AddItem(mnArena, "mnArenaRank", "成绩榜(&K)...");
    mnArenaCenter = AddItem(mnArena, "mnArenaCenter", "赛事中心首页(&C)");
    AddSeparator(mnArena, "mnArenaSep2");
    mnArenaExit = AddItem(mnArena, "mnArenaExit", "离开(&X)");
    bar->addMenu(mnArena);

    mnGame = AddMenu(this, "mnGame", "棋局(&G)");
    mnGameRetract = AddItem(mnGame, "mnGameRetract", "悔棋(&T)", QKeySequence("Ctrl+T"));
    mnGameDraw = AddItem(mnGame, "mnGameDraw", "提和(&D)");
    mnGameResign = AddItem(mnGame, "mnGameResign", "认输(&R)");
    AddSeparator(mnGame, "mnGameSep1");
    mnGameSave = AddItem(mnGame, "mnGameSave", "保存棋谱(&S)...", QKeySequence("Ctrl+S"));
    mnGamePublish = AddItem(mnGame, "mnGamePublish", "分享棋谱(&P)...");
    mnGameReview = AddItem(mnGame, "mnGameReview", "复盘(&V)...", QKeySequence("Ctrl+R"));
    mnGameWeibo = AddItem(mnGame, "mnGameWeibo", "分享到微博(&W)", QKeySequence("Ctrl+W"));
    bar->addMenu(mnGame);

    mnOptions = AddMenu(this, "mnOptions", "选项(&O)");
    mnOptionsWeibo = AddItem(mnOptions, "mnOptionsWeibo", "微博选项(&E)...");
    AddSeparator(mnOptions, "mnOptionsSep1");
    mnOptionsWindow_ = AddMenu(mnOptions, "mnOptionsWindow_", "窗口(&W)");
    mnOptions->addMenu(mnOptionsWindow_);
    const auto windowItems =
        AddItemArray(mnOptionsWindow_, "mnOptionsWindow", {{"小(&S)"}, {"大(&L)"}, {"超大(&X)"}});
    std::copy(windowItems.begin(), windowItems.end(), mnOptionsWindow.begin());
    const StyleCaptions& styles = StyleCaptionsFor(windowSize_);
    mnOptionsBoard_ = AddMenu(mnOptions, "mnOptionsBoard_", "棋盘(&B)");
    mnOptions->addMenu(mnOptionsBoard_);
    mnOptionsBoard = AddItemArray(mnOptionsBoard_, "mnOptionsBoard", styles.boards);
    mnOptionsPieces_ = AddMenu(mnOptions, "mnOptionsPieces_", "棋子(&P)");
    mnOptions->addMenu(mnOptionsPieces_);
    mnOptionsPieces = AddItemArray(mnOptionsPieces_, "mnOptionsPieces", styles.pieces);
    mnOptionsAnimation = AddItem(mnOptions, "mnOptionsAnimation", "走棋动画(&A)");
    mnOptionsAnimation->setCheckable(true);
    mnOptionsSounds = AddItem(mnOptions, "mnOptionsSounds", "音效(&S)");
    mnOptionsSounds->setCheckable(true);
    AddSeparator(mnOptions, "mnOptionsSep2");
    mnOptionsLanguage_ = AddMenu(mnOptions, "mnOptionsLanguage_", "语言/&Language");
    mnOptions->addMenu(mnOptionsLanguage_);
    const auto languageItems =
        AddItemArray(mnOptionsLanguage_, "mnOptionsLanguage",
                     {{"简体中文/&Simplified Chinese"}, {"繁体中文/&Traditional Chinese"}});
    std::copy(languageItems.begin(), languageItems.end(), mnOptionsLanguage.begin());
    bar->addMenu(mnOptions);

    mnHelp = AddMenu(this, "mnHelp", "帮助(&H)");
    mnHelpQuote = AddItem(mnHelp, "mnHelpQuote", "名言(&Q)");
    AddSeparator(mnHelp, "mnHelpSep1");
    mnHelpShare = AddMenu(mnHelp, "mnHelpShare", "推荐给好友(&F)");
    mnHelp->addMenu(mnHelpShare);
    mnHelpWeibo = AddItem(mnHelpShare, "mnHelpWeibo", "新浪微博(&W)");
    mnHelpOther = AddItem(mnHelpShare, "mnHelpOther", "其他网站(&O)");
    AddSeparator(mnHelp, "mnHelpSep2");
    mnHelpSuggest = AddItem(mnHelp, "mnHelpSuggest", "意见反馈(&S)");
    mnHelpHome = AddItem(mnHelp, "mnHelpHome", "官方网站(&H)");
    mnHelpHome2 = AddItem(mnHelp, "mnHelpHome2", "官方微博(&W)");
    mnHelpIphone = AddItem(mnHelp, "mnHelpIphone", "&iPhone/iPad版");
    mnHelpAndroid = AddItem(mnHelp, "mnHelpAndroid", "A&ndroid版");
    AddSeparator(mnHelp, "mnHelpSep3");
    mnHelpUpdate = AddItem(mnHelp, "mnHelpUpdate", "检查最新版本(&P)");
    mnHelpAbout = AddItem(mnHelp, "mnHelpAbout", "关于云枰(&A)");
    bar->addMenu(mnHelp);
}

void MainWindow::ConnectOptions() {
    for (int i = 0; i < 3; ++i) {
        connect(mnOptionsWindow[i], &QAction::triggered, this, [this, i] {
            if (TickAlone(mnOptionsWindow.data(), 3, i)) app::ChangeWindowSize(i);
        });
    }
    for (int i = 0; i < 2; ++i) {
        connect(mnOptionsLanguage[i], &QAction::triggered, this, [this, i] {
            if (TickAlone(mnOptionsLanguage.data(), 2, i)) app::ChangeLanguage(i);
        });
    }
    for (size_t i = 0; i < mnOptionsBoard.size(); ++i) {
        connect(mnOptionsBoard[i], &QAction::triggered, this, [i] { LoadBoardStyle(int(i)); });
    }
    for (size_t i = 0; i < mnOptionsPieces.size(); ++i) {
        connect(mnOptionsPieces[i], &QAction::triggered, this, [i] { LoadPieceStyle(int(i)); });
    }
    connect(mnOptionsAnimation, &QAction::triggered, this, [this] {
        app::Settings().Animation = !app::Settings().Animation;
        mnOptionsAnimation->setChecked(app::Settings().Animation);
    });
    connect(mnOptionsSounds, &QAction::triggered, this, [this] {
        app::Settings().Sounds = !app::Settings().Sounds;
        mnOptionsSounds->setChecked(app::Settings().Sounds);
    });
    connect(mnArenaExit, &QAction::triggered, this, &QWidget::close);
    const auto& s = app::Settings();
    connect(mnArenaCenter, &QAction::triggered, this,
            [&s] { OpenOn(s.UserCenterHost, "/users/"); });
    connect(mnHelpSuggest, &QAction::triggered, this,
            [&s] { OpenOn(s.UserCenterHost, "/users/?cmd=suggest&referer=pavorel"); });
    connect(mnHelpHome, &QAction::triggered, this, [&s] { OpenOn(s.WebSiteHost, kHomePage); });
    connect(mnHelpHome2, &QAction::triggered, this, [&s] { OpenOn(s.WeiboHost, "/lumbrook"); });
    connect(mnHelpIphone, &QAction::triggered, this,
            [&s] { OpenOn(s.WebSiteHost, "/lumbrook/iphone.htm"); });
    connect(mnHelpAndroid, &QAction::triggered, this,
            [&s] { OpenOn(s.WebSiteHost, "/lumbrook/download.jsp"); });
}

bool MainWindow::TickAlone(QAction* const* items, int count, int index) {
    // The click has already flipped the item: it was ticked before when it is unticked now.
    if (!items[index]->isChecked()) {
        items[index]->setChecked(true);
        return false;
    }
    for (int i = 0; i < count; ++i) items[i]->setChecked(i == index);
    return true;
}

void MainWindow::FormLoad() {
    const auto& s = app::Settings();
    const int size = SizeIndex(windowSize_);
    LoadBoardStyle(size == 0 ? s.BoardSmall : size == 1 ? s.BoardLarge : s.BoardXLarge);
    LoadPieceStyle(size == 0 ? s.PiecesSmall : size == 1 ? s.PiecesLarge : s.PiecesXLarge);
    mnOptionsAnimation->setChecked(s.Animation);
    if (s.Language == 1) {
        const StyleCaptions& styles = StyleCaptionsFor(windowSize_);
        SetCaptions(mnOptionsBoard, styles.boards, 1);
        SetCaptions(mnOptionsPieces, styles.pieces, 1);
    }
    app::ScaleFormForDpi(this, 0);
}

void MainWindow::SetTraditionalMenuCaptions() {
    if (app::Settings().Language != 1) return;
    for (const auto& [name, caption] : TraditionalMenuCaptions()) {
        if (QAction* action = findChild<QAction*>(QString::fromUtf8(name))) {
            action->setText(QString::fromUtf8(caption));
        }
        if (QMenu* menu = findChild<QMenu*>(QString::fromUtf8(name))) {
            menu->setTitle(QString::fromUtf8(caption));
        }
    }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        const QVariant cell = watched->property("cell");
        if (cell.isValid()) {
            emit cellPressed(cell.toInt());
            return true;
        }
        if (auto* button = qobject_cast<QToolButton*>(watched)) {
            PressGameButton(button);
            return true;
        }
        if (watched == web) {
            OpenOn(app::Settings().WebSiteHost, kHomePage);
            return true;
        }
    }
    if (event->type() == QEvent::MouseButtonDblClick) {
        QAction* action = watched == lblPlayer     ? mnArenaAccount
                          : watched == lblRank     ? mnArenaRank
                          : watched == imgComputer ? mnArenaSelect
                          : watched == imgPlayer   ? mnArenaAvatar
                                                   : nullptr;
        if (action) {
            action->trigger();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::PressGameButton(QToolButton* button) {
    // The buttons answer the press, not a completed click, and never keep the focus.
    button->setEnabled(false);
    button->setEnabled(true);
    QAction* action = button == btnRetract  ? mnGameRetract
                      : button == btnDraw   ? mnGameDraw
                      : button == btnResign ? mnGameResign
                      : button == btnWeibo  ? mnGameWeibo
                                            : mnArenaNext;
    emit action->triggered(false);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (closeHandler_ && !closeHandler_()) {
        event->ignore();
        return;
    }
    event->accept();
}

MainWindow* CreateMainForm(int windowSize) {
    auto* window = new MainWindow(windowSize);
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    SetMainForm(window);
    window->FormLoad();
    // Placed by the program, not left to a window manager that may place it late: the sign-in
    // dialog that follows at once is centred over it.
    window->adjustSize();
    app::MoveToScreenCentre(window);
    return window;
}

}  // namespace board
