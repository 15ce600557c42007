// What the user center keeps: accounts, sessions, games, captchas and suggestions. Every
// operation is one transaction over the storage interface, with bound parameters only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "db.h"
#include "passwords.h"
#include "scoring.h"

namespace server {

inline constexpr std::int64_t kLockSeconds = 300;
inline constexpr std::int64_t kLongestLockSeconds = 86400;
inline constexpr int kFailuresBeforeLock = 5;
inline constexpr std::int64_t kSessionSeconds = 30 * 86400;
inline constexpr std::int64_t kActiveSeconds = 30 * 86400;
inline constexpr std::int64_t kCaptchaSeconds = 300;
inline constexpr int kCaptchaAttempts = 3;
inline constexpr std::int64_t kCaptchaLimit = 10000;
inline constexpr std::int64_t kRetractPrice = 10;  // hundredths of a yuan
inline constexpr std::int64_t kInitialFreeRetracts = 20;
inline constexpr int kRankListLength = 100;
// A "newgame" this soon after the same one, before any move, is the client repeating itself.
inline constexpr std::int64_t kRepeatNewGameSeconds = 5;

enum class AuthStatus { kOk, kRefused, kLocked };

// How long a name stays locked for an address after its failures in a row: kLockSeconds at
// kFailuresBeforeLock, doubling with each further one, at most kLongestLockSeconds.
std::int64_t LockSecondsAfter(int failures);

struct AuthOutcome {
    AuthStatus status = AuthStatus::kRefused;
    std::int64_t userId = 0;
    std::string cookie;  // set when a password sign-in issued a new session
};

// The nine fields of the "load" reply.
struct Standing {
    int opponentsBeaten = 0;
    int netWins = 0;
    int rating = 0;
    int rank = 0;
    std::int64_t balance = 0;
    bool vip = false;
    int freeRetracts = 0;
    int unfinishedOpponent = -1;
    std::string moveList;
};

// The four fields of the "gameover" reply.
struct GameOverReply {
    int opponentsBeaten = 0;
    int netWins = 0;
    int rating = 0;
    int rank = 0;
};

struct RetractReply {
    enum class Kind { kOk, kNoPoints, kNoGame } kind = Kind::kOk;
    std::int64_t cost = 0;
    int freeLeft = 0;
};

struct RankReply {
    int rating = 0;
    int rank = 0;
    int previousRank = 0;
};

struct RankEntry {
    int rating = 0;
    std::string name;
};

struct AccountRow {
    std::string name;
    std::string email;
    int netWins = 0;
    int rating = 0;
    std::int64_t balance = 0;
    bool vip = false;
    int freeRetracts = 0;
};

enum class CaptchaCheck { kOk, kWrong, kExpired };

// The key that makes user names unique regardless of ASCII letter case.
std::string NameKey(const std::string& name);

class Store {
  public:
    Store(Database& database, HashCost hashCost) : pool_(database), hashCost_(hashCost) {}

    // Signs in with a password or a session cookie from a source address. A valid cookie is
    // accepted even while the password is locked, so a player in a game is not shut out by
    // someone guessing. A password is checked only when mayHash() allows it (the address's
    // budget); wrong ones lock the name for that address only, longer after each further one.
    // Unknown names are answered exactly like known ones, so answers do not reveal which exist.
    AuthOutcome Authenticate(const std::string& name, const std::string& password,
                             const std::string& address, std::int64_t now,
                             const std::function<bool()>& mayHash);

    Standing Load(std::int64_t userId, std::int64_t now);
    // Opens a game; an earlier game still open counts as lost. A repeat of the request that opened
    // the open game (same opponent, no moves yet, within kRepeatNewGameSeconds) changes nothing.
    // Returns the net wins.
    int NewGame(std::int64_t userId, int opponent, std::int64_t now);
    // Stores the move list of the open game; false when there is no open game against opponent.
    bool Suspend(std::int64_t userId, int opponent, const std::string& moveList);
    // Closes the open game with its result. A repeat of the report that closed the last game is
    // answered again without counting twice; anything else without an open game is nullopt.
    std::optional<GameOverReply> GameOver(std::int64_t userId, int opponent, GameOutcome outcome,
                                          bool black, std::int64_t now);
    RetractReply Retract(std::int64_t userId);
    RankReply Rank(std::int64_t userId, std::int64_t now);
    std::vector<RankEntry> RankList(std::int64_t now);

    // Creates an account; false when the name is taken.
    bool CreateUser(const std::string& name, const std::string& password, const std::string& email,
                    std::int64_t now);
    // Finds or creates the account linked to a Weibo user and opens a session for it; returns
    // the user name and the cookie.
    std::pair<std::string, std::string> WeiboSignIn(const std::string& uid,
                                                    const std::string& screenName,
                                                    std::int64_t now);

    void PutCaptcha(const std::string& sessionId, const std::string& answer, std::int64_t now);
    CaptchaCheck CheckCaptcha(const std::string& sessionId, const std::string& answer,
                              std::int64_t now);
    std::optional<std::string> PeekCaptcha(const std::string& sessionId);

    void AddSuggestion(const std::string& name, const std::string& contact, const std::string& body,
                       std::int64_t now);

    // Operator commands; each returns false when the user does not exist.
    bool SetBalance(const std::string& name, std::int64_t hundredths);
    bool SetVip(const std::string& name, bool vip);
    bool SetNetWins(const std::string& name, int netWins);
    // Also ends every session of the account.
    bool SetPassword(const std::string& name, const std::string& password);
    // Ends every session of the account.
    bool RevokeSessions(const std::string& name);
    std::vector<AccountRow> ListUsers();

  private:
    int RankOf(Connection& connection, std::int64_t userId, int rating, std::int64_t lastActive,
               std::int64_t now);
    std::string OpenSession(Connection& connection, std::int64_t userId, std::int64_t now);
    bool UpdateByName(const std::string& sql, const std::string& name, SqlValue value);

    ConnectionPool pool_;
    HashCost hashCost_;
};

}  // namespace server
