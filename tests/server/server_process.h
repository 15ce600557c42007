// Test support: the real usercenter program on a random loopback port, a throw-away PostgreSQL
// cluster, and raw HTTP for requests a well-behaved client library refuses to send.
#pragma once

#include <sys/types.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace servertest {

// UTF-8 text in another charset (GBK, BIG5), as the client sends names and titles.
std::string Encode(const std::string& utf8, const char* charset);

// A free loopback port, for programs that cannot report the one they took.
int FreePort();

// Runs a program to completion; returns its exit code, with its standard output in *out.
int RunProgram(const std::vector<std::string>& args, std::string* out = nullptr);

// One running usercenter. Stops it (SIGTERM, then SIGKILL) when destroyed.
class ServerProcess {
  public:
    // store: "--data DIR" or "--database URL" arguments; extra: further arguments.
    ServerProcess(std::vector<std::string> store, std::vector<std::string> extra = {});
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    bool ok() const { return port_ > 0; }
    int port() const { return port_; }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    void Kill(int signal);

    // Runs "usercenter admin" on the same store; returns the exit code.
    int Admin(const std::vector<std::string>& command, std::string* out = nullptr) const;

    // Everything the service has written to stderr so far.
    std::string Log() const;

  private:
    struct Captured {
        std::mutex mutex;
        std::string text;
    };
    std::shared_ptr<Captured> log_ = std::make_shared<Captured>();
    std::vector<std::string> store_;
    pid_t pid_ = -1;
    int port_ = 0;
};

// The PostgreSQL cluster of this test run, started on first use and stopped at exit. Empty when
// the PostgreSQL binaries are not installed (reason() says why).
class PostgresCluster {
  public:
    static PostgresCluster& Get();
    ~PostgresCluster();
    bool available() const { return port_ > 0; }
    // True when PostgreSQL is not installed: the only reason to skip its tests.
    bool missing() const { return missing_; }
    const std::string& reason() const { return reason_; }
    // A new empty database; returns its connection string.
    std::string NewDatabase();
    void Stop();

  private:
    PostgresCluster();
    std::string dir_;
    int port_ = 0;
    int databases_ = 0;
    bool missing_ = false;
    std::string reason_;
};

// Sends bytes as they are and returns the whole reply (headers and body); empty on failure.
// source: the loopback address to send from (all of 127.0.0.0/8 is this machine). Unless
// keepSending, the sending side is shut after the request, so the reply ends when the service
// has answered; some HTTP servers drop the answer to a client that did that, so a request that
// must be answered says "Connection: close" and keeps sending open.
std::string RawRequest(int port, const std::string& request, const std::string& source = "127.0.0.1",
                       bool keepSending = false);

// An open connection that has sent only the start of a request; closed when destroyed.
class SlowConnection {
  public:
    SlowConnection(int port, const std::string& start);
    ~SlowConnection();
    SlowConnection(const SlowConnection&) = delete;
    SlowConnection& operator=(const SlowConnection&) = delete;

  private:
    int fd_ = -1;
};

}  // namespace servertest
