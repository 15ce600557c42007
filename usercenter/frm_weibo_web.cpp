#include "usercenter/frm_weibo_web.h"

#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <functional>

#include "app/settings.h"
#include "usercenter/session.h"
#include "usercenter/weibo_address.h"

namespace usercenter {
namespace {

// A page that asks before each main-frame navigation, server redirects included: the landing
// page is an HTTPS address on the user center, which may serve plain HTTP only (a loopback
// service), so waiting for that page to finish loading could mean waiting for ever.
class GuardedPage : public QWebEnginePage {
  public:
    GuardedPage(QWebEngineProfile* profile, QObject* parent, std::function<bool(const QUrl&)> ask)
        : QWebEnginePage(profile, parent), ask_(std::move(ask)) {}

  protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override {
        return !isMainFrame || ask_(url);
    }
    // A page's console may repeat its address, code and all; none of it goes to our log.
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int,
                                  const QString&) override {}

  private:
    std::function<bool(const QUrl&)> ask_;
};

}  // namespace

frmWeiboWeb::frmWeiboWeb(QWidget* owner)
    : QDialog(owner),
      redirect_(WeiboRedirectAddress(app::Settings().UserCenterHost)),
      // Off the record: the Weibo session and its cookies end with the window, on disk nothing.
      profile_(new QWebEngineProfile(this)) {
    setObjectName("frmWeiboWeb");
    resize(640, 480);
    web = new QWebEngineView(this);
    web->setObjectName("web");
    web->setPage(
        new GuardedPage(profile_, web, [this](const QUrl& url) { return FollowAddress(url); }));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(web);
    // Same-document moves (a new "#..." part) pass no navigation request, only a new address.
    connect(web, &QWebEngineView::urlChanged, this,
            [this](const QUrl& url) { FollowAddress(url); });
    connect(web, &QWebEngineView::loadFinished, this, [this] { FollowAddress(web->url()); });

    Session().WeiboCode.clear();
    const QUrl authorize(QString::fromStdString(
        WeiboAuthorizeAddress(app::Settings().WeiboApiHost, app::Settings().WeiboAppKey, redirect_)));
    setWindowTitle(authorize.toString());
    web->load(authorize);
}

frmWeiboWeb::~frmWeiboWeb() {
    // The page must go before its profile, which is deleted with the window's other children.
    delete web;
}

bool frmWeiboWeb::FollowAddress(const QUrl& url) {
    if (landed_) return false;
    const std::string address = url.toEncoded().toStdString();
    const WeiboLanding landing = ReadWeiboLanding(address, redirect_);
    if (!landing.reached) {
        if (!url.isEmpty()) setWindowTitle(url.toString());
        return true;
    }
    // The landing address carries the code: it never becomes the caption.
    landed_ = true;
    Session().WeiboCode = landing.code;
    // Closed from the event loop, not from inside the browser's call.
    QMetaObject::invokeMethod(this, &QDialog::accept, Qt::QueuedConnection);
    return false;
}

}  // namespace usercenter
