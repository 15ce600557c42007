#include "usercenter/local_service.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTcpSocket>
#include <QThread>
#include <QUrl>

#include "app/hosts.h"
#include "app/settings.h"
#include "app/shell.h"
#include "app/text.h"

namespace usercenter {

namespace {

QUrl BaseUrl(const std::string& base) { return QUrl(QString::fromStdString(base)); }

int PortOf(const QUrl& url) { return url.port(url.scheme() == "https" ? 443 : 80); }

}  // namespace

bool Answers(const std::string& base, int timeoutMs) {
    const QUrl url = BaseUrl(base);
    QTcpSocket socket;
    socket.connectToHost(url.host(), static_cast<quint16>(PortOf(url)));
    return socket.waitForConnected(timeoutMs);
}

bool EnsureLocalUserCenter() {
    const std::string& base = app::Settings().UserCenterHost;
    if (Answers(base, 1000)) return true;
    if (!app::IsLoopbackBase(base)) return false;
    const QUrl url = BaseUrl(base);
#ifdef Q_OS_WIN
    const QString program = app::AppFolder() + "usercenter.exe";
#else
    // Installed, the client lies in <prefix>/games and the service in <prefix>/bin.
    QString program = app::AppFolder() + "usercenter";
    if (!QFileInfo::exists(program) && QDir(app::AppFolder()).dirName() == "games")
        program = app::AppFolder() + "../bin/usercenter";
#endif
    // The address comes from this user's own settings and names a loopback host: it is handed
    // to the program as one argument, never through a shell.
    QStringList arguments = {"--listen", QString("%1:%2").arg(url.host()).arg(PortOf(url)),
                             "--weibo-standin"};
    // Installed, the pictures lie in the shared data folder rather than beside the program.
    if (app::DataFolder() != app::AppFolder()) arguments << "--pictures" << app::DataFolder();
    // The service outlives the client: it must not hold the client's standard streams (a
    // terminal that closes, or a pipe a caller waits on to end).
    QProcess service;
    service.setProgram(program);
    service.setArguments(arguments);
    service.setStandardInputFile(QProcess::nullDevice());
    service.setStandardOutputFile(QProcess::nullDevice());
    service.setStandardErrorFile(QProcess::nullDevice());
    if (!service.startDetached()) return false;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 5000) {
        if (Answers(base, 200)) return true;
        QThread::msleep(50);
    }
    return false;
}

}  // namespace usercenter
