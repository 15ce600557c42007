// The plain-HTTP listener: cpp-httplib's request handling with connection handling of our own.
// The library gives every connection a worker thread from accept to close, so a few hundred slow
// or idle connections take every worker, and it reads any number of header lines. Here a
// connection holds a worker only while a complete header block is waiting: idle keep-alive
// connections and headers still arriving are watched by one epoll thread, with a deadline and a
// size bound, and handed to the pool once the header block is complete.
#pragma once

#include <httplib.h>

#include <chrono>
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace server {

struct ConnectionLimits {
    size_t headerBytes = 16 * 1024;        // request line and all header lines
    std::chrono::seconds headerTime{10};   // from the first byte to the blank line
    std::chrono::seconds requestTime{20};  // a whole request, body included
    std::chrono::seconds idleTime{5};      // between keep-alive requests
    std::chrono::seconds readTime{5};      // one silent gap in a body
    size_t connections = 8000;             // open at once; more are closed at accept
    size_t requestsPerConnection = 100000;
    int backlog = 1024;
};

// The header block of the request the calling worker thread is serving, byte for byte as it
// arrived (the library trims values); empty outside a request or over TLS.
std::string_view CurrentRawHeaders();

// Closes the connection of the request the calling worker serves once it is answered (a refused
// request may have left unread bytes behind). No effect over TLS.
void CloseAfterThisRequest();

// Reads the next request on the connection of the request the calling worker serves no sooner
// than delay after this answer, without holding a worker meanwhile: a client refused for abuse
// gets one answer per delay and connection instead of as many as the service can give. No
// effect over TLS.
void HoldNextRequest(std::chrono::milliseconds delay);

// The value of the first header called name (any letter case) in a raw header block, exactly as
// sent after "Name:" and one optional space, up to the line end; nullopt when it is absent.
std::optional<std::string> RawHeaderValue(std::string_view rawHeaders, std::string_view name);

// True when a header block has a byte a header may not hold (a control byte other than the line
// ends and tab), so it is refused before the library reads it into C strings.
bool HeaderBlockHasControlByte(std::string_view rawHeaders);

class BoundedServer : public httplib::Server {
  public:
    explicit BoundedServer(ConnectionLimits limits, size_t workers);
    ~BoundedServer() override;

    // Binds without SO_REUSEPORT, so a second service on a taken port fails here instead of
    // sharing the port, and deepens the listen backlog. Port 0 takes a free port. Returns the
    // port, or -1 with errno set.
    int Bind(const std::string& host, int port);

  private:
    struct Connection;
    class Parking;
    bool process_and_close_socket(socket_t sock) override;
    void Serve(std::unique_ptr<Connection> connection);
    void Close(std::unique_ptr<Connection> connection);
    // New connections from a held address wait too, until the hold ends.
    void HoldAddress(const std::string& address, std::chrono::steady_clock::time_point until);
    std::optional<std::chrono::steady_clock::time_point> HeldUntil(const std::string& address);

    ConnectionLimits limits_;
    size_t workers_;
    httplib::TaskQueue* pool_ = nullptr;
    std::unique_ptr<Parking> parking_;
    std::atomic<size_t> open_{0};
    std::mutex heldMutex_;
    std::unordered_map<std::string, std::chrono::steady_clock::time_point> heldAddresses_;
};

}  // namespace server
