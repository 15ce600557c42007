#include "server_process.h"

#include <iconv.h>
#include <libpq-fe.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace servertest {
namespace {

const std::string kProgram = LUMBROOK_BIN_DIR "/usercenter";

pid_t Spawn(const std::vector<std::string>& args, int* outFd, int* errFd) {
    int out[2], err[2];
    // Close-on-exec, so no grandchild (the PostgreSQL server) keeps a pipe open and a reader
    // waiting for its end.
    if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) return -1;
    pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], 1);
        dup2(err[1], 2);
        std::vector<char*> argv;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(out[1]);
    close(err[1]);
    *outFd = out[0];
    *errFd = err[0];
    return pid;
}

std::string ReadAll(int fd) {
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, n);
    close(fd);
    return text;
}

}  // namespace

std::string Encode(const std::string& utf8, const char* charset) {
    iconv_t cd = iconv_open(charset, "UTF-8");
    std::string out(utf8.size() * 4 + 8, '\0');
    char* in = const_cast<char*>(utf8.data());
    size_t inLeft = utf8.size(), outLeft = out.size();
    char* dst = out.data();
    iconv(cd, &in, &inLeft, &dst, &outLeft);
    iconv_close(cd);
    out.resize(out.size() - outLeft);
    return out;
}

int FreePort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    int port = ntohs(address.sin_port);
    close(fd);
    return port;
}

int RunProgram(const std::vector<std::string>& args, std::string* out) {
    int outFd = -1, errFd = -1;
    pid_t pid = Spawn(args, &outFd, &errFd);
    if (pid < 0) return -1;
    std::thread drainErr([errFd] { ReadAll(errFd); });
    std::string text = ReadAll(outFd);
    drainErr.join();
    int status = 0;
    waitpid(pid, &status, 0);
    if (out) *out = text;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

ServerProcess::ServerProcess(std::vector<std::string> store, std::vector<std::string> extra) : store_(std::move(store)) {
    std::vector<std::string> args{kProgram, "--listen", "127.0.0.1:0", "--test-hooks"};
    args.insert(args.end(), store_.begin(), store_.end());
    args.insert(args.end(), extra.begin(), extra.end());
    int outFd = -1, errFd = -1;
    pid_ = Spawn(args, &outFd, &errFd);
    if (pid_ < 0) return;
    close(outFd);
    // The service names its address on its first line of stderr.
    std::string line;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline && line.find('\n') == std::string::npos) {
        pollfd p{errFd, POLLIN, 0};
        if (poll(&p, 1, 200) <= 0) continue;
        char c;
        if (read(errFd, &c, 1) != 1) break;
        line += c;
    }
    auto colon = line.rfind(':');
    if (line.find("listening on") != std::string::npos && colon != std::string::npos)
        port_ = std::atoi(line.c_str() + colon + 1);
    // Keep draining stderr so the service never blocks on a full pipe, keeping what it says.
    log_->text = line;
    std::thread([errFd, log = log_] {
        char buffer[4096];
        for (ssize_t n; (n = read(errFd, buffer, sizeof buffer)) > 0;) {
            std::lock_guard lock(log->mutex);
            log->text.append(buffer, static_cast<size_t>(n));
        }
        close(errFd);
    }).detach();
}

ServerProcess::~ServerProcess() { Kill(SIGTERM); }

void ServerProcess::Kill(int signal) {
    if (pid_ <= 0) return;
    kill(pid_, signal);
    for (int i = 0; i < 100; ++i) {
        if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
            pid_ = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

std::string ServerProcess::Log() const {
    std::lock_guard lock(log_->mutex);
    return log_->text;
}

int ServerProcess::Admin(const std::vector<std::string>& command, std::string* out) const {
    std::vector<std::string> args{kProgram, "admin", "--test-hooks"};
    args.insert(args.end(), store_.begin(), store_.end());
    args.insert(args.end(), command.begin(), command.end());
    return RunProgram(args, out);
}

PostgresCluster& PostgresCluster::Get() {
    static PostgresCluster cluster;
    return cluster;
}

PostgresCluster::PostgresCluster() {
    namespace fs = std::filesystem;
    bool found = false;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/usr/lib/postgresql", error))
        found = found || fs::exists(entry.path() / "bin" / "initdb");
    if (!found) {
        reason_ = "PostgreSQL server binaries are not installed (/usr/lib/postgresql/*/bin/initdb)";
        missing_ = true;
        return;
    }
    char pattern[] = "/tmp/usercenter-pg-XXXXXX";
    if (!mkdtemp(pattern)) {
        reason_ = "cannot create a temporary folder";
        return;
    }
    dir_ = pattern;
    int port = FreePort();
    std::string script = LUMBROOK_SOURCE_DIR "/tests/server/pg_cluster.sh";
    if (RunProgram({"/bin/bash", script, "start", dir_, std::to_string(port)}) != 0) {
        reason_ = "the throw-away PostgreSQL cluster did not start (see " + dir_ + "/server.log)";
        return;
    }
    port_ = port;
}

PostgresCluster::~PostgresCluster() { Stop(); }

std::string PostgresCluster::NewDatabase() {
    std::string server = std::string("postgresql://postgres@127.0.0.1:").append(std::to_string(port_));
    std::string name = std::string("t").append(std::to_string(++databases_));
    PGconn* connection = PQconnectdb((server + "/postgres").c_str());
    PQclear(PQexec(connection, std::string("CREATE DATABASE ").append(name).c_str()));
    PQfinish(connection);
    return server + "/" + name;
}

void PostgresCluster::Stop() {
    if (dir_.empty()) return;
    RunProgram({"/bin/bash", LUMBROOK_SOURCE_DIR "/tests/server/pg_cluster.sh", "stop", dir_});
    dir_.clear();
    port_ = 0;
}

SlowConnection::SlowConnection(int port, const std::string& start) {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
        send(fd_, start.data(), start.size(), MSG_NOSIGNAL);
}

SlowConnection::~SlowConnection() { close(fd_); }

std::string RawRequest(int port, const std::string& request, const std::string& source, bool keepSending) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in from{};
    from.sin_family = AF_INET;
    inet_pton(AF_INET, source.c_str(), &from.sin_addr);
    bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return {};
    }
    for (size_t sent = 0; sent < request.size();) {
        ssize_t n = send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += n;
    }
    if (!keepSending) shutdown(fd, SHUT_WR);
    std::string reply;
    char buffer[4096];
    pollfd p{fd, POLLIN, 0};
    while (poll(&p, 1, 5000) > 0) {
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) break;
        reply.append(buffer, n);
    }
    close(fd);
    return reply;
}

}  // namespace servertest
