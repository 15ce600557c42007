#pragma once
// A real usercenter on a free loopback port with data of its own, for the tests of the client's
// side of the user center. Needs LUMBROOK_BIN_DIR, where the build puts the service.
#include <QHostAddress>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include "usercenter/http_fetch.h"

namespace usercenter_test {

// A loopback port nothing listens on at the moment of asking.
inline int FreePort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

class UserCenterProcess {
  public:
    // Starts the service with these options besides --listen and --data, and waits until it
    // answers.
    explicit UserCenterProcess(const QStringList& options) : port_(FreePort()) {
        process_.start(QString(LUMBROOK_BIN_DIR) + "/usercenter",
                       QStringList{"--listen", QString("127.0.0.1:%1").arg(port_), "--data",
                                   data_.path()} +
                           options);
        const QString time = base() + "/lumbrook/time.jsp";
        ok_ = process_.waitForStarted(5000) &&
              QTest::qWaitFor([&] { return !usercenter::FetchBytes(time, 500).isEmpty(); }, 10000);
    }
    ~UserCenterProcess() {
        process_.terminate();
        process_.waitForFinished(5000);
    }

    bool ok() const { return ok_; }
    QString base() const { return QString("http://127.0.0.1:%1").arg(port_); }

  private:
    QTemporaryDir data_;
    QProcess process_;
    int port_;
    bool ok_ = false;
};

}  // namespace usercenter_test
