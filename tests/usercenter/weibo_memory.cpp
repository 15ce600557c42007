// Resident memory of a client-like process around the Weibo sign-in window: before it opens,
// while it shows the user center's authorization page, and after it has closed and been
// deleted; with the browser engine's helper processes at each point. Not a test: run it by hand
// (offscreen, sandbox off as root) and read the figures.
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineView>
#include <cstdio>
#include <memory>

#include "app/settings.h"
#include "usercenter/frm_login.h"
#include "usercenter/frm_weibo_web.h"
#include "usercenter/http_fetch.h"
#include "usercenter/session.h"

namespace {

long ResidentKb(const QString& pid) {
    QFile status("/proc/" + pid + "/status");
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return 0;
}

// The browser engine's helper processes running below this one, and their resident memory.
struct Helpers {
    int count = 0;
    long kb = 0;
    QString kinds;  // each helper's --type
};
Helpers BrowserHelpers() {
    Helpers helpers;
    const QString self = QString::number(getpid());
    for (const QString& pid : QDir("/proc").entryList(QDir::Dirs)) {
        QFile cmdline("/proc/" + pid + "/cmdline");
        if (pid.toLong() == 0 || !cmdline.open(QIODevice::ReadOnly)) continue;
        const QList<QByteArray> arguments = cmdline.readAll().split('\0');
        if (arguments.isEmpty() || !arguments[0].endsWith("QtWebEngineProcess")) continue;
        // Helpers are children of this process, or of its zygote helper.
        QString parent = pid;
        for (int depth = 0; depth < 4 && parent != self && parent != "1"; ++depth) {
            QFile stat("/proc/" + parent + "/stat");
            if (!stat.open(QIODevice::ReadOnly)) break;
            const QByteArray text = stat.readAll();
            parent = QString(text.mid(text.lastIndexOf(')') + 2).split(' ').value(1));
        }
        if (parent != self) continue;
        ++helpers.count;
        helpers.kb += ResidentKb(pid);
        for (const QByteArray& argument : arguments) {
            if (argument.startsWith("--type=")) helpers.kinds += " " + argument.mid(7);
        }
    }
    return helpers;
}

void Report(const char* moment) {
    QTest::qWait(3000);  // let memory settle
    const Helpers helpers = BrowserHelpers();
    std::printf("%-34s client VmRSS %7ld kB   helpers %d, %7ld kB:%s\n", moment,
                ResidentKb(QString::number(getpid())), helpers.count, helpers.kb,
                qPrintable(helpers.kinds));
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QTemporaryDir data;
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const QString base = QString("http://127.0.0.1:%1").arg(probe.serverPort());
    probe.close();
    QProcess service;
    service.start(QString(LUMBROOK_BIN_DIR) + "/usercenter",
                  {"--listen", base.mid(7), "--data", data.path()});
    if (!service.waitForStarted(5000) ||
        !QTest::qWaitFor(
            [&] { return !usercenter::FetchBytes(base + "/lumbrook/time.jsp", 500).isEmpty(); },
            10000)) {
        std::fprintf(stderr, "the user center did not start\n");
        return 1;
    }
    app::Settings().UserCenterHost = base.toStdString();
    app::Settings().WeiboApiHost = base.toStdString();

    // The client at its sign-in: the login dialog is up, the Weibo link not yet clicked.
    usercenter::Session().LoginStatus = usercenter::StatusPrompt;
    usercenter::Session().LoginUserName = "player";
    usercenter::frmLogin login(nullptr);
    login.show();
    Report("login dialog, before the window");
    {
        auto window = std::make_unique<usercenter::frmWeiboWeb>(&login);
        bool loaded = false;
        QObject::connect(window->web, &QWebEngineView::loadFinished, [&] { loaded = true; });
        window->show();
        QTest::qWaitFor([&] { return loaded; }, 60000);
        Report("window open on the authorize page");
        window->close();
    }
    Report("window closed and deleted");
    QTest::qWait(10000);
    Report("ten seconds later");
    service.terminate();
    service.waitForFinished(5000);
    return 0;
}
