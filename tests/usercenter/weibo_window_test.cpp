// The Weibo sign-in window in a real browser engine, against a scripted Weibo of one reply and
// against the user center's own Weibo stand-in.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "app/settings.h"
#include "tests/app/shell_test_support.h"
#include "usercenter/frm_login.h"
#include "usercenter/frm_weibo_web.h"
#include "usercenter/http_fetch.h"
#include "usercenter/load_reply.h"
#include "usercenter/session.h"
#include "usercenter/weibo_address.h"

#include "tests/usercenter/user_center_process.h"

namespace {

// The first start of the browser engine takes a while on a loaded machine.
constexpr int kBrowserWaitMs = 60000;

// A web server that answers every request with the same reply.
class ScriptedWeibo {
  public:
    ScriptedWeibo() {
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    QByteArray request =
                        socket->property("request").toByteArray() + socket->readAll();
                    socket->setProperty("request", request);
                    if (!request.contains("\r\n\r\n")) return;
                    socket->write(reply);
                    socket->disconnectFromHost();
                });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    QString base() const { return QString("http://127.0.0.1:%1").arg(server_.serverPort()); }
    void Redirect(const QString& location) {
        reply = "HTTP/1.1 302 Found\r\nLocation: " + location.toUtf8() +
                "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    }
    void Page(const QByteArray& html) {
        reply = "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=UTF-8\r\nContent-Length: " +
                QByteArray::number(html.size()) + "\r\nConnection: close\r\n\r\n" + html;
    }

    QByteArray reply;

  private:
    QTcpServer server_;
};

class WeiboWindowTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        shell_test::StartApplication();
        server_ = new usercenter_test::UserCenterProcess({"--weibo-standin"});
        ASSERT_TRUE(server_->ok());
    }
    static void TearDownTestSuite() { delete server_; }

    void SetUp() override {
        app::ResetSettings();
        usercenter::ResetSession();
        app::Settings().UserCenterHost = UserCenter().toStdString();
        app::Settings().WeiboApiHost = weibo.base().toStdString();
        app::Settings().WeiboAppKey = "718290415";  // the key the service's stand-in knows
    }

    static QString UserCenter() { return server_->base(); }
    static QString Landing() {
        return QString::fromStdString(usercenter::WeiboRedirectAddress(UserCenter().toStdString()));
    }

    // Shows the login dialog as the start-up does, waiting for the user.
    static void ShowPrompting(usercenter::frmLogin& dialog) {
        usercenter::Session().LoginCommand = "load";
        usercenter::Session().LoginStatus = usercenter::StatusPrompt;
        dialog.show();
        ASSERT_TRUE(QTest::qWaitFor(
            [] { return usercenter::Session().LoginStatus == usercenter::StatusNotSignedIn; }));
    }

    ScriptedWeibo weibo;
    shell_test::Recorder recorder;
    static inline usercenter_test::UserCenterProcess* server_ = nullptr;
};

TEST_F(WeiboWindowTest, LandingClosesTheWindowWithWhateverCodeItCarries) {
    // A user center that takes the connection and never answers: its landing page never loads.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    app::Settings().UserCenterHost =
        QString("http://127.0.0.1:%1").arg(silent.serverPort()).toStdString();
    const QString landing =
        QString::fromStdString(usercenter::WeiboRedirectAddress(app::Settings().UserCenterHost));
    struct Row {
        const char* after;  // what follows the landing address in Weibo's redirect
        const char* code;
    } rows[] = {
        {"?state=1&code=xyz", "xyz"},  // in the query, after another piece
        {"#code=abc&state=1", "abc"},  // in the fragment, which the redirect keeps
        {"?error=access_denied", ""},  // the user refused
        {"", ""},                      // the bare landing address
        {"/more?code=abc", ""},        // a longer path is still the landing, without a code
    };
    for (const Row& row : rows) {
        weibo.Redirect(landing + row.after);
        usercenter::Session().WeiboCode = "stale";
        usercenter::frmWeiboWeb window(nullptr);
        EXPECT_TRUE(usercenter::Session().WeiboCode.empty()) << "emptied as the window loads";
        window.show();
        // Caught as the redirect starts, not when a page is done.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !window.isVisible(); }, kBrowserWaitMs))
            << row.after;
        EXPECT_EQ(window.result(), QDialog::Accepted) << row.after;
        EXPECT_EQ(usercenter::Session().WeiboCode, row.code) << row.after;
        EXPECT_FALSE(window.windowTitle().contains("code=")) << "a code is never shown";
    }
    EXPECT_FALSE(silent.hasPendingConnections()) << "the landing page is never requested";
}

TEST_F(WeiboWindowTest, CaptionFollowsTheAddressAndANearMissKeepsTheWindowOpen) {
    // The link shares all but the end of the landing address.
    const QString nearMiss = Landing().chopped(4);
    weibo.Page("<html><body><a id=\"on\" href=\"" + nearMiss.toUtf8() + "?code=abc\">on</a>");
    usercenter::frmWeiboWeb window(nullptr);
    const QString authorize = QString::fromStdString(usercenter::WeiboAuthorizeAddress(
        weibo.base().toStdString(), app::Settings().WeiboAppKey, Landing().toStdString()));
    EXPECT_EQ(window.windowTitle(), authorize);
    int loaded = 0;
    QObject::connect(window.web, &QWebEngineView::loadFinished, [&] { ++loaded; });
    window.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return loaded == 1; }, kBrowserWaitMs));
    EXPECT_EQ(window.windowTitle(), authorize);

    window.web->page()->runJavaScript("document.getElementById('on').click()");
    ASSERT_TRUE(QTest::qWaitFor([&] { return loaded == 2; }, kBrowserWaitMs));
    EXPECT_EQ(window.windowTitle(), nearMiss + "?code=abc");
    EXPECT_TRUE(window.isVisible());

    // The user gives up: no code.
    window.close();
    EXPECT_EQ(window.result(), QDialog::Rejected);
    EXPECT_TRUE(usercenter::Session().WeiboCode.empty());
}

TEST_F(WeiboWindowTest, LoginDialogSendsOnlyWhenACodeCameBack) {
    struct Row {
        const char* after;  // the redirect's tail; nullptr: the user closes the window
        const char* message;
    } rows[] = {
        {nullptr, ""},
        {"?error=access_denied", ""},
        {"?code=not-issued-by-weibo", "微博登录失败，请稍后再试。"},
    };
    for (const Row& row : rows) {
        recorder.messages.clear();
        usercenter::Session().LoginUserName = "player";
        usercenter::frmLogin dialog(nullptr);
        ShowPrompting(dialog);
        if (row.after) {
            weibo.Redirect(Landing() + row.after);
        } else {
            weibo.Page("<html><body>Weibo</body></html>");
        }
        QWidget* owner = nullptr;
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&] {
            auto* window =
                qobject_cast<usercenter::frmWeiboWeb*>(QApplication::activeModalWidget());
            if (!window) return;
            owner = window->parentWidget();
            if (!row.after && window->web->url().isValid()) window->close();
        });
        closer.start(50);
        QTest::mouseClick(dialog.lblWeibo, Qt::LeftButton);
        closer.stop();
        // A landing may come before the first look; a window the user closes is seen.
        if (!row.after) EXPECT_EQ(owner, &dialog);
        if (*row.message) {
            EXPECT_TRUE(dialog.busy()) << "sent";
            ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog.busy(); }, 10000));
            ASSERT_EQ(recorder.messages.size(), 1u);
            EXPECT_EQ(recorder.messages[0], row.message);
        } else {
            EXPECT_FALSE(dialog.busy()) << "nothing sent";
            EXPECT_TRUE(recorder.messages.empty());
        }
        EXPECT_TRUE(dialog.isVisible()) << "ready for a manual sign-in";
        EXPECT_EQ(usercenter::Session().LoginStatus, usercenter::StatusNotSignedIn);
        EXPECT_EQ(usercenter::Session().LoginUserName, "player");
    }
}

TEST_F(WeiboWindowTest, SignInThroughTheUserCentersWeibo) {
    app::Settings().WeiboApiHost = UserCenter().toStdString();
    recorder.answer = QMessageBox::No;  // no stored name: the registration question is declined
    usercenter::frmLogin dialog(nullptr);
    ShowPrompting(dialog);

    // The user types a Weibo name on the authorization page and allows the sign-in.
    bool submitted = false, asking = false;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        auto* window = qobject_cast<usercenter::frmWeiboWeb*>(QApplication::activeModalWidget());
        if (!window || submitted || asking) return;
        asking = true;
        window->web->page()->runJavaScript(
            "(function() { var form = document.forms[0];"
            "  if (!form || !form.screen_name) return false;"
            "  form.screen_name.value = '棋友甲';"
            "  form.querySelector('button[value=allow]').click();"
            "  return true; })()",
            [&](const QVariant& done) {
                asking = false;
                submitted = done.toBool();
            });
    });
    user.start(100);
    QTest::mouseClick(dialog.lblWeibo, Qt::LeftButton);
    user.stop();
    EXPECT_TRUE(submitted);
    const auto& session = usercenter::Session();
    ASSERT_FALSE(session.WeiboCode.empty());
    ASSERT_TRUE(dialog.busy()) << "the code went out";

    // "login" names the account and hands a cookie; the pending "load" follows with them.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog.isVisible(); }, 20000));
    EXPECT_TRUE(recorder.messages.size() == 1) << "only the registration question";
    EXPECT_EQ(session.LoginStatus, usercenter::StatusDone);
    EXPECT_FALSE(session.LoginUserName.empty());
    EXPECT_EQ(session.LoginPassword.size(), 32u);
    EXPECT_TRUE(usercenter::ParseLoadReply(session.LoginReply)) << session.LoginReply;
}

}  // namespace
