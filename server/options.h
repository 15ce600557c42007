// The command line of the user center, parsed into settings. Pure; no side effects.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace server {

struct Options {
    std::string host = "127.0.0.1";
    int port = 8780;
    std::string dataDir;      // SQLite folder; empty means the default under the user's data folder
    std::string databaseUrl;  // PostgreSQL connection string; wins over dataDir
    std::string tlsCert;
    std::string tlsKey;
    std::string weiboKey;
    std::string weiboSecret;
    std::string weiboApi;     // empty: Weibo's own API with a key, this service's stand-in without
    std::string picturesDir;  // board and piece pictures; empty means the executable's folder
    double minVersion = 5.52;
    bool testHooks = false;
    bool weiboStandIn = false;  // play Weibo locally; loopback listeners only
    // HTTP fronts whose X-Forwarded-For names the client (canonical address text).
    std::vector<std::string> trustedProxies;
    bool admin = false;
    std::vector<std::string> adminArgs;  // the operator command and its arguments
};

// Parses argv (without the program name). Returns the options or a message for the operator.
std::variant<Options, std::string> ParseOptions(const std::vector<std::string>& args);

// The default SQLite folder: $XDG_DATA_HOME/lumbrook/usercenter, or ~/.local/share/... .
std::string DefaultDataDir();

// True for a host name or address that only this machine can reach.
bool IsLoopbackHost(const std::string& host);

// Usage text for --help and for errors.
const char* Usage();

}  // namespace server
