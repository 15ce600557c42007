#include "usercenter/frm_register.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QStandardPaths>
#include <chrono>

#include "app/common.h"
#include "app/hosts.h"
#include "app/settings.h"
#include "app/shell.h"
#include "usercenter/frm_login.h"
#include "usercenter/http_fetch.h"
#include "usercenter/messages.h"
#include "usercenter/protocol.h"
#include "usercenter/session.h"

namespace usercenter {
namespace {

QString Pick(std::string_view simplified, std::string_view traditional) {
    return app::ToQString(app::PickText(simplified, traditional));
}

QString UserCenterUrl(const std::string& path, bool secure) {
    const std::string& host = app::Settings().UserCenterHost;
    return app::ToQString(secure ? app::SecureUrl(host, path) : app::PlainUrl(host, path));
}

std::string NewSessionId() {
    return CounterId(
        static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
}

}  // namespace

QString CaptchaFilePath() {
    const QString folder = app::AppFolder();
    if (QFileInfo(folder).isWritable()) return folder + "CAPTCHA.GIF";
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    QDir().mkpath(cache);
    return cache + "/CAPTCHA.GIF";
}

std::string CheckRegistrationEntries(const QString& userName, const QString& password,
                                     const QString& password2, const QString& email,
                                     const QString& captcha) {
    auto pick = [](std::string_view s, std::string_view t) {
        return std::string(app::PickText(s, t));
    };
    // Only blanks are trimmed, as the user center trims them.
    auto blank = [](const QString& text) {
        for (const QChar c : text) {
            if (c != ' ') return false;
        }
        return true;
    };
    if (blank(userName) || password.isEmpty() || blank(email) || blank(captcha)) {
        return RegisterMessage(RegisterOutcome::Empty, "");
    }
    if (password.size() < 6 || userName.size() < 3) {
        return RegisterMessage(RegisterOutcome::TooShort, "");
    }
    if (password != password2) return pick("两遍密码不一致。", "兩遍密碼不一致。");
    return {};
}

frmRegister::frmRegister(QWidget* owner) : RequestDialog(owner, Pick("注册", "註冊")) {
    setObjectName("frmRegister");
    lblUserName = MakeLabel("lblUserName", Pick("　用户名:", "　用戶名:"));
    txtUserName = MakeBox("txtUserName", false);
    lblUsernameTips = MakeLabel(
        "lblUsernameTips", Pick("6-15个字符(一个汉字算2个字符)", "6-15個字符(一個漢字算2個字符)"));
    lblPassword = MakeLabel("lblPassword", Pick("　　密码:", "　　密碼:"));
    txtPassword = MakeBox("txtPassword", true);
    lblPasswordTips = MakeLabel(
        "lblPasswordTips", Pick("建议用字母、数字和符号的组合", "建議用字母、數字和符號的組合"));
    lblPassword2 = MakeLabel("lblPassword2", Pick("确认密码:", "確認密碼:"));
    txtPassword2 = MakeBox("txtPassword2", true);
    lblEmail = MakeLabel("lblEmail", "   Email:");
    txtEmail = MakeBox("txtEmail", false);
    lblEmailTips = MakeLabel(
        "lblEmailTips", Pick("仅用来找回密码，请务必填写正确", "僅用來找回密碼，請務必填寫正確"));
    lblEmailTips2 = MakeLabel(
        "lblEmailTips2", Pick("建议用QQ邮箱，如：", "建議用QQ郵箱，如：") + "123456789@qq.com");
    lblCaptcha = MakeLabel("lblCaptcha", Pick("　验证码:", "驗證碼"));
    imgCaptcha = MakeLabel("imgCaptcha", {});
    // The size of the user center's pictures, so the dialog keeps its size when one arrives.
    imgCaptcha->setMinimumSize(200, 64);
    txtCaptcha = MakeBox("txtCaptcha", false);
    lblCaptchaTips = MakeLabel("lblCaptchaTips", Pick("数字0-9，字母A-F", "數字0-9，字母AF"));
    lblRegister = MakeLinkLabel(Pick("网页注册", "網頁註冊"), this);
    lblRegister->setObjectName("lblRegister");
    lblRegister->installEventFilter(this);
    imgCaptcha->installEventFilter(this);
    imgCaptcha->setCursor(Qt::PointingHandCursor);
    imgCaptcha->setToolTip(Pick("看不清？点击换一张", "看不清？點擊換一張"));
    MakeConfirmCancel(btnConfirm, btnCancel);

    auto* grid = new QGridLayout(this);
    const std::pair<QLabel*, QLineEdit*> rows[] = {{lblUserName, txtUserName},
                                                   {lblPassword, txtPassword},
                                                   {lblPassword2, txtPassword2},
                                                   {lblEmail, txtEmail},
                                                   {lblCaptcha, txtCaptcha}};
    QLabel* tips[] = {lblUsernameTips, lblPasswordTips, nullptr, lblEmailTips, lblCaptchaTips};
    // Row 4 holds the second e-mail tip, row 6 the captcha picture.
    const int gridRows[] = {0, 1, 2, 3, 5};
    for (int i = 0; i < 5; ++i) {
        grid->addWidget(rows[i].first, gridRows[i], 0, Qt::AlignRight);
        grid->addWidget(rows[i].second, gridRows[i], 1);
        if (tips[i]) grid->addWidget(tips[i], gridRows[i], 2);
    }
    grid->addWidget(lblEmailTips2, 4, 2);
    grid->addWidget(imgCaptcha, 6, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lblRegister);
    buttons->addStretch();
    buttons->addWidget(btnConfirm);
    buttons->addWidget(btnCancel);
    grid->addLayout(buttons, 7, 0, 1, 3);
    txtUserName->setMinimumWidth(160);

    if (app::Settings().Language == 1) {
        app::SetTraditionalFont(this);
        UnderlineLink(lblRegister);
    }
    SetWaitingControls(
        {txtUserName, txtPassword, txtPassword2, txtEmail, txtCaptcha, btnConfirm, btnCancel});
    connect(btnConfirm, &QPushButton::clicked, this, &frmRegister::Confirm);
    connect(btnCancel, &QPushButton::clicked, this, &frmRegister::reject);
}

void frmRegister::FetchCaptcha() {
    sessionId_ = QString::fromStdString(NewSessionId());
    const QByteArray picture = FetchBytes(
        UserCenterUrl("/users/?cmd=captcha&session_id=" + sessionId_.toStdString(), false), 10000);
    if (picture.isEmpty()) {
        ShowLoginFailure();
        QDialog::reject();
        return;
    }
    const QString path = CaptchaFilePath();
    QFile::remove(path);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(picture) != picture.size()) {
        ShowLoginFailure();
        QDialog::reject();
        return;
    }
    file.close();
    QPixmap shown;
    if (shown.load(path)) {
        imgCaptcha->setPixmap(shown);
        imgCaptcha->setMinimumSize(shown.size());
    }
}

void frmRegister::Confirm() {
    if (busy()) return;
    const std::string refusal =
        CheckRegistrationEntries(txtUserName->text(), txtPassword->text(), txtPassword2->text(),
                                 txtEmail->text(), txtCaptcha->text());
    if (!refusal.empty()) {
        app::ShowWarning(app::ToQString(refusal));
        return;
    }
    SendRegistration();
}

void frmRegister::SendRegistration() {
    BeginWaiting();
    QNetworkRequest request{QUrl(UserCenterUrl("/users/?cmd=register", true))};
    request.setTransferTimeout(10000);
    const int codePage = app::AnsiCodePage();
    for (const auto& [name, value] :
         RegisterHeaders(txtUserName->text().toStdString(), txtPassword->text().toStdString(),
                         txtEmail->text().toStdString(), sessionId_.toStdString(),
                         txtCaptcha->text().toStdString(), codePage)) {
        request.setRawHeader(QByteArray::fromStdString(name),
                             QByteArray::fromStdString(app::Utf8ToCodePage(value, codePage)));
    }
    QNetworkReply* reply = Network().get(request);
    reply->setParent(this);
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        reply->deleteLater();
        HandleRegisterReply(reply);
    });
}

void frmRegister::HandleRegisterReply(QNetworkReply* reply) {
    EndWaiting();
    if (!reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()) {
        ShowLoginFailure();
        return;
    }
    const std::string result = app::AnsiToUtf8(reply->rawHeader("Register-Result").toStdString());
    const RegisterOutcome outcome = InterpretRegisterResult(result);
    const std::string userName = txtUserName->text().toStdString();
    if (outcome == RegisterOutcome::Done) {
        Session().LoginUserName = userName;
        Session().LoginPassword = txtPassword->text().toStdString();
        app::ShowInformation(app::ToQString(RegisterMessage(outcome, userName)));
        QDialog::accept();
        return;
    }
    app::ShowWarning(app::ToQString(RegisterMessage(outcome, userName)));
    if (outcome == RegisterOutcome::Expired) FetchCaptcha();
    if (outcome == RegisterOutcome::Captcha || outcome == RegisterOutcome::Expired) {
        txtCaptcha->setFocus();
        txtCaptcha->selectAll();
    }
}

bool frmRegister::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lblRegister && event->type() == QEvent::MouseButtonRelease) {
        app::OpenUrl(UserCenterUrl("/users/?cmd=register", false));
        return true;
    }
    // A picture that cannot be read is swapped for a new one with a click.
    if (watched == imgCaptcha && event->type() == QEvent::MouseButtonRelease && !busy()) {
        FetchCaptcha();
        txtCaptcha->clear();
        txtCaptcha->setFocus();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace usercenter
