#pragma once
// The sign-in dialog, which is also the window every arena command reaches the user center
// through: it sends the pending LoginCommand with the session's credentials, shows a waiting
// state, interprets the reply and closes itself, leaving LoginStatus for its caller.
#include <QNetworkReply>

#include "usercenter/request_dialog.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace usercenter {

class frmLogin : public RequestDialog {
    Q_OBJECT
  public:
    explicit frmLogin(QWidget* owner);

    // Sends the arena command built from the session values; nothing while the user name or
    // password is empty.
    void SendLoginCommand();
    // Sends the Weibo sign-in with the session's WeiboCode; the reply is handled as any other.
    void SendWeiboSignIn();
    // What clicking lblWeibo does: shows frmWeiboWeb modally, owned by this dialog, and sends
    // the Weibo sign-in only when it came back with a code. Nothing while busy.
    void SignInWithWeibo();

    QLabel* lblUserName;
    QLineEdit* txtUserName;
    QLabel* lblPassword;
    QLineEdit* txtPassword;
    QCheckBox* chkRemember;
    QLabel* lblWeibo;
    QLabel* lblRegister;
    QLabel* lblGetPassword;
    QPushButton* btnConfirm;
    QPushButton* btnCancel;

  protected:
    void FormActivate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Confirm();
    void ShowRegister();
    void Send(QNetworkReply* reply);
    void HandleLoginReply(QNetworkReply* reply);
    void Finish(int16_t status);
};

// Opens the link labels' pages and makes a label look like a link.
QLabel* MakeLinkLabel(const QString& caption, QWidget* parent);
void UnderlineLink(QLabel* label);

}  // namespace usercenter
