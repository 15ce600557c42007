#include "http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

namespace server {
namespace {

using Clock = std::chrono::steady_clock;

constexpr size_t kReadChunk = 16 * 1024;
// Beyond this many held addresses, those whose hold has passed are forgotten.
constexpr size_t kHeldAddresses = 100000;

thread_local const std::string* currentHeaders = nullptr;
thread_local bool closeAfterRequest = false;
thread_local std::chrono::milliseconds holdNextRequest{0};

bool IsForbiddenHeaderByte(unsigned char c) {
    return (c < 0x20 && c != '\r' && c != '\n' && c != '\t') || c == 0x7F;
}

int MillisecondsUntil(Clock::time_point deadline) {
    auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return static_cast<int>(std::clamp<long long>(left, 0, 60000));
}

bool WaitFor(int fd, short events, int milliseconds) {
    pollfd p{fd, events, 0};
    return poll(&p, 1, milliseconds) > 0;
}

}  // namespace

void CloseAfterThisRequest() { closeAfterRequest = true; }

void HoldNextRequest(std::chrono::milliseconds delay) {
    holdNextRequest = std::max(holdNextRequest, delay);
}

std::string_view CurrentRawHeaders() {
    return currentHeaders ? std::string_view(*currentHeaders) : std::string_view();
}

std::optional<std::string> RawHeaderValue(std::string_view raw, std::string_view name) {
    size_t line = raw.find("\r\n");  // skip the request line
    while (line != std::string_view::npos && line + 2 < raw.size()) {
        size_t begin = line + 2;
        size_t end = raw.find("\r\n", begin);
        if (end == std::string_view::npos) end = raw.size();
        std::string_view text = raw.substr(begin, end - begin);
        if (text.size() > name.size() && text[name.size()] == ':' &&
            std::equal(name.begin(), name.end(), text.begin(),
                       [](char a, char b) { return (a | 0x20) == (b | 0x20); })) {
            std::string_view value = text.substr(name.size() + 1);
            if (!value.empty() && value.front() == ' ') value.remove_prefix(1);
            return std::string(value);
        }
        line = end;
    }
    return std::nullopt;
}

bool HeaderBlockHasControlByte(std::string_view raw) {
    return std::any_of(raw.begin(), raw.end(),
                       [](char c) { return IsForbiddenHeaderByte(static_cast<unsigned char>(c)); });
}

// One accepted connection and the bytes read from it but not yet handed to the library.
struct BoundedServer::Connection : httplib::Stream {
    Connection(int fd, const ConnectionLimits& limits) : fd(fd), limits(limits) {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        if (getpeername(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
            char text[INET6_ADDRSTRLEN] = "";
            if (address.ss_family == AF_INET) {
                auto* v4 = reinterpret_cast<sockaddr_in*>(&address);
                inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text);
                port = ntohs(v4->sin_port);
            } else if (address.ss_family == AF_INET6) {
                auto* v6 = reinterpret_cast<sockaddr_in6*>(&address);
                inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof text);
                port = ntohs(v6->sin6_port);
            }
            ip = text;
        }
    }
    ~Connection() override {
        shutdown(fd, SHUT_RDWR);
        close(fd);
    }

    enum class Header { kNone, kPartial, kComplete, kBad };
    // Whether a whole header block is waiting, in the buffer and in the kernel, without reading.
    Header Waiting() {
        std::string look = buffer.substr(offset);
        if (look.find("\r\n\r\n") == std::string::npos && look.size() <= limits.headerBytes) {
            std::string peeked(limits.headerBytes + 4 - std::min(look.size(), limits.headerBytes),
                               '\0');
            ssize_t n = recv(fd, peeked.data(), peeked.size(), MSG_PEEK | MSG_DONTWAIT);
            if (n == 0) return Header::kBad;  // the peer is done sending: no header can complete
            if (n > 0) look.append(peeked.data(), static_cast<size_t>(n));
        }
        size_t end = look.find("\r\n\r\n");
        if (end != std::string::npos)
            return end + 4 <= limits.headerBytes ? Header::kComplete : Header::kBad;
        if (look.size() > limits.headerBytes) return Header::kBad;
        return look.empty() ? Header::kNone : Header::kPartial;
    }

    void BeginRequest() {
        deadline = Clock::now() + limits.requestTime;
        headers.clear();
        inHeaders = true;
    }

    bool is_readable() const override {
        return offset < buffer.size() ||
               WaitFor(fd, POLLIN,
                       std::min(MillisecondsUntil(deadline),
                                static_cast<int>(limits.readTime.count() * 1000)));
    }
    bool is_writable() const override {
        return WaitFor(fd, POLLOUT, static_cast<int>(limits.readTime.count() * 1000));
    }

    ssize_t read(char* out, size_t size) override {
        if (offset >= buffer.size()) {
            buffer.clear();
            offset = 0;
            int wait = std::min(MillisecondsUntil(deadline),
                                static_cast<int>(limits.readTime.count() * 1000));
            if (!WaitFor(fd, POLLIN, wait)) return -1;
            buffer.resize(kReadChunk);
            ssize_t n = recv(fd, buffer.data(), buffer.size(), 0);
            buffer.resize(n > 0 ? static_cast<size_t>(n) : 0);
            if (n <= 0) return n;
        }
        size_t n = std::min(size, buffer.size() - offset);
        const char* data = buffer.data() + offset;
        // The header block is kept as it arrived and bounded; the body is the library's to bound.
        for (size_t i = 0; inHeaders && i < n; ++i) {
            headers += data[i];
            if (headers.size() > limits.headerBytes) return -1;
            if (headers.ends_with("\r\n\r\n")) inHeaders = false;
        }
        std::copy(data, data + n, out);
        offset += n;
        return static_cast<ssize_t>(n);
    }

    ssize_t write(const char* data, size_t size) override {
        if (!WaitFor(fd, POLLOUT, static_cast<int>(limits.readTime.count() * 1000))) return -1;
        return send(fd, data, size, MSG_NOSIGNAL);
    }
    void get_remote_ip_and_port(std::string& remoteIp, int& remotePort) const override {
        remoteIp = ip;
        remotePort = port;
    }
    void get_local_ip_and_port(std::string& localIp, int& localPort) const override {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        localIp.clear();
        localPort = 0;
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) return;
        char text[INET6_ADDRSTRLEN] = "";
        if (address.ss_family == AF_INET) {
            auto* v4 = reinterpret_cast<sockaddr_in*>(&address);
            inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text);
            localPort = ntohs(v4->sin_port);
        }
        localIp = text;
    }
    socket_t socket() const override { return fd; }

    int fd;
    const ConnectionLimits& limits;
    std::string ip;
    int port = 0;
    std::string buffer;
    size_t offset = 0;
    std::string headers;
    bool inHeaders = false;
    Clock::time_point deadline = Clock::now();
    size_t served = 0;
};

// The epoll thread: connections waiting for their next header block, each with a deadline.
class BoundedServer::Parking {
  public:
    explicit Parking(BoundedServer& owner) : owner_(owner), epoll_(epoll_create1(EPOLL_CLOEXEC)) {
        thread_ = std::thread([this] { Run(); });
    }
    ~Parking() {
        stop_ = true;
        thread_.join();
        close(epoll_);
    }

    void Park(std::unique_ptr<Connection> connection, Clock::time_point deadline) {
        std::lock_guard lock(mutex_);
        Watch(std::move(connection), deadline);
    }

    // Keeps a connection unread until the given time, then watches it like a parked one.
    void Hold(std::unique_ptr<Connection> connection, Clock::time_point until) {
        std::lock_guard lock(mutex_);
        held_.push_back({std::move(connection), until});
    }

  private:
    struct Waiting {
        std::unique_ptr<Connection> connection;
        Clock::time_point deadline;
    };

    // Called with mutex_ held.
    void Watch(std::unique_ptr<Connection> connection, Clock::time_point deadline) {
        int fd = connection->fd;
        waiting_[fd] = {std::move(connection), deadline};
        epoll_event event{};
        event.events = EPOLLIN | EPOLLRDHUP | EPOLLET;
        event.data.fd = fd;
        epoll_ctl(epoll_, EPOLL_CTL_ADD, fd, &event);
    }

    void Run() {
        epoll_event events[256];
        auto sweep = Clock::now();
        while (!stop_) {
            int count = epoll_wait(epoll_, events, 256, 100);
            std::vector<std::unique_ptr<Connection>> ready, closing;
            {
                std::lock_guard lock(mutex_);
                for (int i = 0; i < count; ++i) {
                    auto found = waiting_.find(events[i].data.fd);
                    if (found == waiting_.end()) continue;
                    auto state = found->second.connection->Waiting();
                    if (state == Connection::Header::kNone ||
                        state == Connection::Header::kPartial) {
                        // A header that has started must be complete within the header time.
                        if (state == Connection::Header::kPartial)
                            found->second.deadline = std::min(
                                found->second.deadline, Clock::now() + owner_.limits_.headerTime);
                        continue;
                    }
                    epoll_ctl(epoll_, EPOLL_CTL_DEL, found->first, nullptr);
                    (state == Connection::Header::kComplete ? ready : closing)
                        .push_back(std::move(found->second.connection));
                    waiting_.erase(found);
                }
                auto now = Clock::now();
                if (now - sweep > std::chrono::milliseconds(100)) {
                    sweep = now;
                    // Held connections whose time has come: a request that arrived meanwhile (or
                    // was already read ahead) is served, the others are watched again.
                    for (auto it = held_.begin(); it != held_.end();) {
                        if (it->deadline > now) {
                            ++it;
                            continue;
                        }
                        auto state = it->connection->Waiting();
                        if (state == Connection::Header::kComplete)
                            ready.push_back(std::move(it->connection));
                        else if (state == Connection::Header::kBad)
                            closing.push_back(std::move(it->connection));
                        else
                            Watch(std::move(it->connection), now + owner_.limits_.idleTime);
                        it = held_.erase(it);
                    }
                    for (auto it = waiting_.begin(); it != waiting_.end();) {
                        if (it->second.deadline > now) {
                            ++it;
                            continue;
                        }
                        epoll_ctl(epoll_, EPOLL_CTL_DEL, it->first, nullptr);
                        closing.push_back(std::move(it->second.connection));
                        it = waiting_.erase(it);
                    }
                }
            }
            for (auto& connection : closing) owner_.Close(std::move(connection));
            for (auto& connection : ready) {
                Connection* raw = connection.release();
                owner_.pool_->enqueue(
                    [this, raw] { owner_.Serve(std::unique_ptr<Connection>(raw)); });
            }
        }
    }

    BoundedServer& owner_;
    int epoll_;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::unordered_map<int, Waiting> waiting_;
    std::vector<Waiting> held_;  // deadline: when reading may resume
    std::thread thread_;
};

BoundedServer::BoundedServer(ConnectionLimits limits, size_t workers)
    : limits_(limits), workers_(workers) {
    new_task_queue = [this] {
        auto* pool = new httplib::ThreadPool(workers_);
        pool_ = pool;
        return pool;
    };
    set_read_timeout(limits_.readTime);
    set_write_timeout(limits_.readTime);
    set_keep_alive_timeout(limits_.idleTime.count());
    set_keep_alive_max_count(limits_.requestsPerConnection);
    parking_ = std::make_unique<Parking>(*this);
}

BoundedServer::~BoundedServer() { parking_.reset(); }

int BoundedServer::Bind(const std::string& host, int port) {
    // The library's default also sets SO_REUSEPORT, which lets a second process share the port.
    set_socket_options([](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    int bound = port == 0 ? bind_to_any_port(host) : (bind_to_port(host, port) ? port : -1);
    if (bound <= 0) return -1;
    // The library listens with a backlog of 5; a second listen() only deepens it.
    ::listen(svr_sock_, limits_.backlog);
    return bound;
}

bool BoundedServer::process_and_close_socket(socket_t sock) {
    auto connection = std::make_unique<Connection>(sock, limits_);
    if (++open_ > limits_.connections) {
        Close(std::move(connection));
        return true;
    }
    // A client that reconnects for each request is held like one that keeps its connection.
    if (auto until = HeldUntil(connection->ip)) {
        parking_->Hold(std::move(connection), *until);
        return true;
    }
    auto state = connection->Waiting();
    if (state == Connection::Header::kComplete)
        Serve(std::move(connection));
    else if (state == Connection::Header::kBad)
        Close(std::move(connection));
    else
        parking_->Park(std::move(connection), Clock::now() + limits_.headerTime);
    return true;
}

void BoundedServer::Serve(std::unique_ptr<Connection> connection) {
    for (;;) {
        connection->BeginRequest();
        bool last = ++connection->served >= limits_.requestsPerConnection;
        bool closed = false;
        currentHeaders = &connection->headers;
        closeAfterRequest = false;
        holdNextRequest = std::chrono::milliseconds(0);
        bool ok = process_request(*connection, last, closed, [](httplib::Request&) {});
        currentHeaders = nullptr;
        auto heldUntil = Clock::now() + holdNextRequest;
        if (holdNextRequest.count() > 0) HoldAddress(connection->ip, heldUntil);
        if (!ok || closed || last || closeAfterRequest || !is_running())
            return Close(std::move(connection));
        if (holdNextRequest.count() > 0) return parking_->Hold(std::move(connection), heldUntil);
        // No waiting here for the next request: a worker that waits is one a ready request lacks.
        switch (connection->Waiting()) {
            case Connection::Header::kComplete:
                continue;
            case Connection::Header::kBad:
                return Close(std::move(connection));
            case Connection::Header::kPartial:
                return parking_->Park(std::move(connection), Clock::now() + limits_.headerTime);
            case Connection::Header::kNone:
                return parking_->Park(std::move(connection), Clock::now() + limits_.idleTime);
        }
    }
}

void BoundedServer::HoldAddress(const std::string& address, Clock::time_point until) {
    std::lock_guard lock(heldMutex_);
    if (heldAddresses_.size() >= kHeldAddresses) {
        auto now = Clock::now();
        std::erase_if(heldAddresses_, [now](const auto& item) { return item.second <= now; });
    }
    auto& held = heldAddresses_[address];
    held = std::max(held, until);
}

std::optional<std::chrono::steady_clock::time_point> BoundedServer::HeldUntil(
    const std::string& address) {
    std::lock_guard lock(heldMutex_);
    auto found = heldAddresses_.find(address);
    if (found == heldAddresses_.end()) return std::nullopt;
    if (found->second > Clock::now()) return found->second;
    heldAddresses_.erase(found);
    return std::nullopt;
}

void BoundedServer::Close(std::unique_ptr<Connection> connection) {
    connection.reset();
    --open_;
}

}  // namespace server
