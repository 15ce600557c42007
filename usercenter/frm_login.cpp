#include "usercenter/frm_login.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QPushButton>

#include "app/common.h"
#include "app/hosts.h"
#include "app/settings.h"
#include "app/shell.h"
#include "usercenter/frm_register.h"
#include "usercenter/frm_weibo_web.h"
#include "usercenter/http_fetch.h"
#include "usercenter/messages.h"
#include "usercenter/protocol.h"
#include "usercenter/session.h"

namespace usercenter {
namespace {

QString Pick(std::string_view simplified, std::string_view traditional) {
    return app::ToQString(app::PickText(simplified, traditional));
}

QString UserCenterUrl(const char* path, bool secure) {
    const std::string& host = app::Settings().UserCenterHost;
    return app::ToQString(secure ? app::SecureUrl(host, path) : app::PlainUrl(host, path));
}

QNetworkRequest MakeRequest(const QString& url, const std::vector<Header>& headers) {
    QNetworkRequest request{QUrl(url)};
    request.setTransferTimeout(10000);
    const int codePage = app::AnsiCodePage();
    for (const auto& [name, value] : headers) {
        request.setRawHeader(QByteArray::fromStdString(name),
                             QByteArray::fromStdString(app::Utf8ToCodePage(value, codePage)));
    }
    return request;
}

// The reply's headers as one block of "Name: value" lines, in the code page's text.
std::string HeaderBlockOf(const QNetworkReply* reply) {
    std::string block;
    for (const auto& [name, value] : reply->rawHeaderPairs()) {
        block += name.toStdString() + ": " + value.toStdString() + "\r\n";
    }
    return app::AnsiToUtf8(block);
}

std::string ReplyHeader(const QNetworkReply* reply, const char* name) {
    return app::AnsiToUtf8(reply->rawHeader(name).toStdString());
}

const char* kRegisterQuestion[2] = {
    "　　花一分钟时间到云枰用户中心注册，您就可以免费成为\r\n"
    "云枰修习堂的注册学员和云枰竞技场的注册选手。\r\n\r\n"
    "　　云枰修习堂和云枰竞技场会记录您的成绩，并跟其\r\n"
    "他象棋爱好者一起参与排名，让您充分享受提高棋艺的乐趣。\r\n\r\n"
    "　　是否现在就注册帐号？",
    "　　花一分鐘時間到雲枰用戶中心註冊，您就可以免費成為\r\n"
    "雲枰修習堂的註冊學員和雲枰競技場的註冊選手。\r\n\r\n"
    "　　雲枰修習堂和雲枰競技場會記錄您的成績，並跟其\r\n"
    "他像棋愛好者一起參與排名，讓您充分享受提高棋藝的樂趣。\r\n\r\n"
    "　　是否現在就註冊帳號？",
};

}  // namespace

QLabel* MakeLinkLabel(const QString& caption, QWidget* parent) {
    auto* label = new QLabel(caption, parent);
    label->setCursor(Qt::PointingHandCursor);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::blue);
    label->setPalette(palette);
    UnderlineLink(label);
    return label;
}

void UnderlineLink(QLabel* label) {
    QFont font = label->font();
    font.setUnderline(true);
    label->setFont(font);
}

frmLogin::frmLogin(QWidget* owner) : RequestDialog(owner, Pick("登录", "登錄")) {
    setObjectName("frmLogin");
    lblUserName = MakeLabel("lblUserName", Pick("用户名:", "用戶名:"));
    txtUserName = MakeBox("txtUserName", false);
    lblPassword = MakeLabel("lblPassword", Pick("　密码:", "　密碼:"));
    txtPassword = MakeBox("txtPassword", true);
    chkRemember = new QCheckBox(Pick("记住密码", "記住密碼"), this);
    chkRemember->setObjectName("chkRemember");
    lblWeibo = MakeLinkLabel(Pick("用微博登录", "用微博登錄"), this);
    lblWeibo->setObjectName("lblWeibo");
    lblRegister = MakeLinkLabel(Pick("注册帐号", "註冊帳號"), this);
    lblRegister->setObjectName("lblRegister");
    lblGetPassword = MakeLinkLabel(Pick("找回密码", "找回密碼"), this);
    lblGetPassword->setObjectName("lblGetPassword");
    MakeConfirmCancel(btnConfirm, btnCancel);

    auto* grid = new QGridLayout(this);
    grid->addWidget(lblUserName, 0, 0, Qt::AlignRight);
    grid->addWidget(txtUserName, 0, 1);
    grid->addWidget(lblRegister, 0, 2);
    grid->addWidget(lblPassword, 1, 0, Qt::AlignRight);
    grid->addWidget(txtPassword, 1, 1);
    grid->addWidget(lblGetPassword, 1, 2);
    grid->addWidget(chkRemember, 2, 1);
    grid->addWidget(lblWeibo, 2, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnConfirm);
    buttons->addWidget(btnCancel);
    grid->addLayout(buttons, 3, 0, 1, 3);
    txtUserName->setMinimumWidth(160);

    // Form_Load: the boxes show the session's credentials (a remembered cookie as 32 masks).
    const SessionState& session = Session();
    txtUserName->setText(app::ToQString(session.LoginUserName));
    txtPassword->setText(app::ToQString(session.LoginPassword));
    if (session.RememberPassword) chkRemember->setChecked(true);
    if (app::Settings().Language == 1) {
        app::SetTraditionalFont(this);
        for (QLabel* link : {lblWeibo, lblRegister, lblGetPassword}) UnderlineLink(link);
    }

    SetWaitingControls({txtUserName, txtPassword, chkRemember, btnConfirm, btnCancel});
    connect(btnConfirm, &QPushButton::clicked, this, &frmLogin::Confirm);
    connect(btnCancel, &QPushButton::clicked, this, &frmLogin::reject);
    for (QLabel* link : {lblWeibo, lblRegister, lblGetPassword}) link->installEventFilter(this);
}

void frmLogin::FormActivate() {
    activateWindow();
    (txtUserName->text().isEmpty() ? txtUserName : txtPassword)->setFocus();
    SessionState& session = Session();
    const int16_t found = session.LoginStatus;
    session.LoginStatus = StatusNotSignedIn;
    if (found != StatusPrompt) {
        SendLoginCommand();
        return;
    }
    if (session.LoginUserName.empty()) {
        const QString question = app::ToQString(kRegisterQuestion[app::Settings().Language == 1]);
        if (app::AskQuestion(question)) ShowRegister();
    }
}

void frmLogin::Confirm() {
    if (busy()) return;
    if (txtUserName->text().isEmpty() || txtPassword->text().isEmpty()) {
        app::ShowWarning(Pick("用户名和密码不能为空。", "用戶名和密碼不能為空。"));
        return;
    }
    SessionState& session = Session();
    session.LoginUserName = txtUserName->text().toStdString();
    session.LoginPassword = txtPassword->text().toStdString();
    session.RememberPassword = chkRemember->isChecked();
    SendLoginCommand();
}

void frmLogin::ShowRegister() {
    if (busy()) return;
    frmRegister dialog(this);
    dialog.exec();
}

void frmLogin::SendLoginCommand() {
    const SessionState& session = Session();
    if (session.LoginPassword.empty() || session.LoginUserName.empty()) return;
    QNetworkRequest request = MakeRequest(
        UserCenterUrl("/pavorel/", true),
        LoginHeaders(session.LoginUserName, session.LoginPassword, app::AnsiCodePage()));
    const std::string body = app::Utf8ToAnsi(LoginBody(session.LoginCommand, session.LoginStage));
    Send(Network().post(request, QByteArray::fromStdString(body)));
}

void frmLogin::SendWeiboSignIn() {
    if (busy()) return;
    QNetworkRequest request = MakeRequest(UserCenterUrl("/users/?cmd=weibo", true),
                                          WeiboHeaders(Session().WeiboCode, app::AnsiCodePage()));
    Send(Network().get(request));
}

void frmLogin::SignInWithWeibo() {
    if (busy()) return;
    {
        // The browser exists only while its window is open.
        frmWeiboWeb window(this);
        window.exec();
    }
    if (Session().WeiboCode.empty()) return;
    SendWeiboSignIn();
}

void frmLogin::Send(QNetworkReply* reply) {
    reply->setParent(this);
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        reply->deleteLater();
        HandleLoginReply(reply);
    });
    BeginWaiting();
}

void frmLogin::HandleLoginReply(QNetworkReply* reply) {
    SessionState& session = Session();
    // Only an answer from the user center counts: its headers decide, whatever the HTTP status.
    if (!reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()) {
        EndWaiting();
        // Nothing answered: say where, so a wrong address in the settings can be found.
        app::ShowWarning(app::ToQString(app::PickText("无法登录到云枰用户中心，请稍后再试。",
                                                      "無法登錄到雲枰用戶中心，請稍後再試。")) +
                         "\r\n\r\n" + Pick("无法连接：", "無法連接：") +
                         app::ToQString(app::Settings().UserCenterHost));
        Finish(StatusFailed);
        return;
    }
    const std::string cookie = ReplyHeader(reply, "Login-Cookie");
    if (cookie.size() == 32) session.LoginPassword = cookie;
    EndWaiting();
    const LoginVerdict verdict = InterpretLoginResult(ReplyHeader(reply, "Login-Result"));
    const std::string message = LoginMessage(verdict, app::Shell().AppTitle.toStdString());
    if (!message.empty()) app::ShowWarning(app::ToQString(message));
    session.LoginStatus = verdict.status;
    switch (verdict.outcome) {
        case LoginOutcome::SignInAs:
            session.LoginUserName = FindHeaderLine(HeaderBlockOf(reply), "Login-UserName");
            txtUserName->setText(app::ToQString(session.LoginUserName));
            txtPassword->setText(app::ToQString(session.LoginPassword));
            SendLoginCommand();
            return;
        case LoginOutcome::Obsolete:
            app::OpenUrl(UserCenterUrl("/lumbrook/download.jsp", false));
            break;
        case LoginOutcome::NoPoints:
            app::OpenUrl(UserCenterUrl("/lumbrook/charge.htm", false));
            break;
        case LoginOutcome::Done:
            session.LoginReply = verdict.reply;
            KeepSignedInAccount();
            break;
        default:
            break;
    }
    if (verdict.closesDialog) Finish(verdict.status);
}

void frmLogin::Finish(int16_t status) {
    Session().LoginStatus = status;
    QDialog::done(status == StatusDone ? Accepted : Rejected);
}

bool frmLogin::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::MouseButtonRelease) return QDialog::eventFilter(watched, event);
    if (watched == lblGetPassword) {
        app::OpenUrl(UserCenterUrl("/users/?cmd=getpassword", false));
        return true;
    }
    if (busy()) return true;
    if (watched == lblRegister) {
        ShowRegister();
        return true;
    }
    if (watched == lblWeibo) {
        SignInWithWeibo();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void ShowLoginDialog() {
    frmLogin dialog(app::MainWidget());
    dialog.exec();
}

}  // namespace usercenter
