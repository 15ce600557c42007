#pragma once
// The Weibo sign-in window: a browser on Weibo's authorization page that closes as soon as Weibo
// sends it on to the user center's landing page, leaving the code it carries in WeiboCode.
// The browser engine costs about 150 MB and several helper processes, so nothing of it exists
// before this window is made, and the window's browser, page and profile go when it is deleted:
// make it when the user asks for it and delete it once it has closed, before the application
// object ends.
#include <QDialog>
#include <string>

class QUrl;
class QWebEngineProfile;
class QWebEngineView;

namespace usercenter {

class frmWeiboWeb : public QDialog {
    Q_OBJECT
  public:
    // Empties WeiboCode and starts loading the authorization page for the hosts in the settings.
    explicit frmWeiboWeb(QWidget* owner);
    ~frmWeiboWeb() override;

    // The address the window waits for; what follows it is read for the code.
    const std::string& redirectAddress() const { return redirect_; }

    QWebEngineView* web;

  private:
    // Every address the main frame is about to load or has loaded. Returns false for the
    // landing page, which is never loaded: the window takes its code and closes instead.
    bool FollowAddress(const QUrl& url);

    std::string redirect_;
    QWebEngineProfile* profile_;
    bool landed_ = false;
};

}  // namespace usercenter
