#include "store.h"

#include <algorithm>
#include <bit>
#include <functional>

namespace server {
namespace {

enum GameState : int { kOpen = 0, kReported = 1, kAbandoned = 2 };

int BeatenCount(std::int64_t mask) {
    // The count the client names an opponent by: one past the strongest opponent ever beaten.
    return mask == 0 ? 0 : 64 - std::countl_zero(static_cast<std::uint64_t>(mask));
}

int Clamp16(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, 0, 32767));
}

// An account locked for the rest of the transaction, with its latest game.
struct LockedAccount {
    int netWins = 0;
    int rating = 0;
    std::int64_t beatenMask = 0;
    std::int64_t lastActive = 0;
    bool vip = false;
    std::int64_t freeRetracts = 0;
    std::int64_t balance = 0;
    std::optional<std::int64_t> gameId;  // the latest game, open or closed
    int gameOpponent = -1;
    std::int64_t gameState = -1;
    std::int64_t gameResult = 0;
    std::int64_t gameBlack = -1;
    std::int64_t gameOpened = 0;
    bool gameHasMoves = false;

    bool HasOpenGame() const { return gameId && gameState == kOpen; }
};

// The account row, locked, then its latest game. The game is read by a second statement on
// purpose: under PostgreSQL's read committed a joined row keeps the snapshot taken before the
// lock was granted, so a concurrent report that just closed the game would still look open.
std::optional<LockedAccount> LockAccount(Connection& c, std::int64_t userId) {
    auto user =
        c.One(std::string(
                  "SELECT net_wins, rating, beaten_mask, last_active, vip, free_retracts, balance, "
                  "game_id FROM users WHERE id = ?") +
                  c.ForUpdate(),
              {userId});
    if (!user) return std::nullopt;
    LockedAccount a;
    a.netWins = static_cast<int>(user->Int("net_wins"));
    a.rating = static_cast<int>(user->Int("rating"));
    a.beatenMask = user->Int("beaten_mask");
    a.lastActive = user->Int("last_active");
    a.vip = user->Int("vip") != 0;
    a.freeRetracts = user->Int("free_retracts");
    a.balance = user->Int("balance");
    if (user->IsNull("game_id")) return a;
    auto game = c.One(
        "SELECT opponent, state, result, black, opened, suspended, movelist FROM games WHERE id = "
        "?",
        {user->Int("game_id")});
    if (!game) return a;
    a.gameId = user->Int("game_id");
    a.gameOpponent = static_cast<int>(game->Int("opponent"));
    a.gameState = game->Int("state");
    a.gameResult = game->Int("result");
    a.gameBlack = game->IsNull("black") ? -1 : game->Int("black");
    a.gameOpened = game->Int("opened");
    a.gameHasMoves = game->Int("suspended") != 0 || !game->Text("movelist").empty();
    return a;
}

}  // namespace

std::string NameKey(const std::string& name) {
    std::string key = name;
    for (char& c : key)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return key;
}

AuthOutcome Store::Authenticate(const std::string& name, const std::string& password,
                                const std::string& address, std::int64_t now,
                                const std::function<bool()>& mayHash) {
    struct Found {
        std::optional<std::int64_t> id;  // empty for a name nobody has
        std::string hash;
        bool cookieValid = false;
        std::int64_t lockedUntil = 0;
    };
    std::string key = NameKey(name);
    // Only a cookie is checked without the address's budget: a spent budget costs no read.
    bool cookieShaped = LooksLikeCookie(password);
    if (!cookieShaped && !mayHash()) return {AuthStatus::kLocked, 0, {}};
    Found found = pool_.Transact(false, [&](Connection& c) {
        Found f;
        // The account and, when the password has the shape of one, its session.
        std::string digest = cookieShaped ? CookieDigest(password) : std::string();
        if (auto row = c.One(
                "SELECT u.id AS id, u.password_hash AS password_hash, s.user_id AS session_user "
                "FROM users u "
                "LEFT JOIN sessions s ON s.cookie_hash = ? AND s.user_id = u.id AND s.expires > ? "
                "WHERE u.name_key = ?",
                {digest, now, key})) {
            f.id = row->Int("id");
            f.hash = row->Text("password_hash");
            f.cookieValid = !digest.empty() && !row->IsNull("session_user");
        }
        if (!f.cookieValid) {
            if (auto row = c.One(
                    "SELECT locked_until FROM sign_in_failures WHERE name_key = ? AND address = ?",
                    {key, address}))
                f.lockedUntil = row->Int("locked_until");
        }
        return f;
    });
    if (found.cookieValid) return {AuthStatus::kOk, *found.id, {}};

    // From here a known and an unknown name take the same steps, answers and time: one hash
    // check, also while locked, and failures counted per name and source address alike.
    if (cookieShaped && !mayHash()) return {AuthStatus::kLocked, 0, {}};
    auto match = VerifyPasswordOrBusy(password, found.hash);
    if (!match) return {AuthStatus::kLocked, 0, {}};
    if (found.lockedUntil > now) return {AuthStatus::kLocked, 0, {}};
    return pool_.Transact(true, [&](Connection& c) -> AuthOutcome {
        auto lock =
            c.One("SELECT locked_until FROM sign_in_failures WHERE name_key = ? AND address = ?",
                  {key, address});
        if (lock && lock->Int("locked_until") > now) return {AuthStatus::kLocked, 0, {}};
        if (*match && found.id) {
            c.Run("DELETE FROM sign_in_failures WHERE name_key = ? AND address = ?",
                  {key, address});
            return {AuthStatus::kOk, *found.id, OpenSession(c, *found.id, now)};
        }
        auto failures = c.One(
            "INSERT INTO sign_in_failures (name_key, address, failures, locked_until, updated) "
            "VALUES (?, ?, 1, 0, ?) ON CONFLICT (name_key, address) DO UPDATE SET "
            "failures = sign_in_failures.failures + 1, updated = excluded.updated "
            "RETURNING failures",
            {key, address, now});
        std::int64_t count = failures ? failures->Int("failures") : 1;
        // Rows nobody added to for longer than the longest lock only hold addresses' history.
        c.Run("DELETE FROM sign_in_failures WHERE updated < ?", {now - 2 * kLongestLockSeconds});
        if (count < kFailuresBeforeLock) return {AuthStatus::kRefused, 0, {}};
        c.Run("UPDATE sign_in_failures SET locked_until = ? WHERE name_key = ? AND address = ?",
              {now + LockSecondsAfter(static_cast<int>(count)), key, address});
        return {AuthStatus::kLocked, 0, {}};
    });
}

std::int64_t LockSecondsAfter(int failures) {
    if (failures < kFailuresBeforeLock) return 0;
    int doublings = std::min(failures - kFailuresBeforeLock, 16);
    return std::min(kLockSeconds << doublings, kLongestLockSeconds);
}

std::string Store::OpenSession(Connection& c, std::int64_t userId, std::int64_t now) {
    std::string cookie = NewCookie();
    c.Run("DELETE FROM sessions WHERE user_id = ? AND expires <= ?", {userId, now});
    c.Run("INSERT INTO sessions (cookie_hash, user_id, expires) VALUES (?, ?, ?)",
          {CookieDigest(cookie), userId, now + kSessionSeconds});
    return cookie;
}

int Store::RankOf(Connection& c, std::int64_t userId, int rating, std::int64_t lastActive,
                  std::int64_t now) {
    std::int64_t since = now - kActiveSeconds;
    if (lastActive < since) return 0;
    auto row = c.One(
        "SELECT COUNT(*) AS ahead FROM users WHERE last_active >= ? AND "
        "(rating > ? OR (rating = ? AND id < ?))",
        {since, std::int64_t{rating}, std::int64_t{rating}, userId});
    return static_cast<int>(row ? row->Int("ahead") + 1 : 0);
}

Standing Store::Load(std::int64_t userId, std::int64_t now) {
    return pool_.Transact(false, [&](Connection& c) {
        Standing s;
        std::int64_t since = now - kActiveSeconds;
        // One round trip: the standing, the rank among active players and the resumable game.
        // Only an interrupted game that was reported with its moves can be resumed; one that
        // simply went silent stays open and counts as lost at the next start.
        auto user = c.One(
            "SELECT u.beaten_mask AS beaten_mask, u.net_wins AS net_wins, u.rating AS rating, "
            "u.balance AS balance, "
            "u.vip AS vip, u.free_retracts AS free_retracts, u.last_active AS last_active, "
            "g.opponent AS opponent, "
            "g.movelist AS movelist, (SELECT COUNT(*) FROM users o WHERE o.last_active >= ? AND "
            "(o.rating > u.rating OR (o.rating = u.rating AND o.id < u.id))) AS ahead "
            "FROM users u LEFT JOIN games g ON g.id = u.game_id AND g.state = ? AND g.suspended = "
            "1 "
            "WHERE u.id = ?",
            {since, std::int64_t{kOpen}, userId});
        if (!user) return s;
        s.opponentsBeaten = BeatenCount(user->Int("beaten_mask"));
        s.netWins = static_cast<int>(user->Int("net_wins"));
        s.rating = static_cast<int>(user->Int("rating"));
        s.balance = user->Int("balance");
        s.vip = user->Int("vip") != 0;
        s.freeRetracts = static_cast<int>(user->Int("free_retracts"));
        s.rank = user->Int("last_active") >= since ? static_cast<int>(user->Int("ahead") + 1) : 0;
        if (!user->IsNull("opponent")) {
            s.unfinishedOpponent = static_cast<int>(user->Int("opponent"));
            s.moveList = user->Text("movelist");
        }
        return s;
    });
}

int Store::NewGame(std::int64_t userId, int opponent, std::int64_t now) {
    return pool_.Transact(true, [&](Connection& c) {
        auto account = LockAccount(c, userId);
        if (!account) return 0;
        int netWins = account->netWins;
        int rating = account->rating;
        // The client lowers an opponent above the unlocked range the same way after the reply.
        int recorded = std::clamp(opponent, 0, MaxUnlockedOpponent(netWins));
        // A retried or duplicated request finds the game it opened itself moments ago, still
        // without a move: answered again, it must not count that game as lost.
        if (account->HasOpenGame() && !account->gameHasMoves && account->gameOpponent == recorded &&
            now >= account->gameOpened && now - account->gameOpened <= kRepeatNewGameSeconds)
            return netWins;
        if (account->HasOpenGame()) {
            netWins = NetWinsAfter(netWins, GameOutcome::kLoss);
            rating = RatingAfter(rating, account->gameOpponent, GameOutcome::kLoss);
            c.Run("UPDATE games SET state = ?, result = -1, closed = ? WHERE id = ?",
                  {std::int64_t{kAbandoned}, now, *account->gameId});
        }
        recorded = std::clamp(opponent, 0, MaxUnlockedOpponent(netWins));
        auto game = c.One(
            "INSERT INTO games (user_id, opponent, state, opened) VALUES (?, ?, ?, ?) RETURNING id",
            {userId, std::int64_t{recorded}, std::int64_t{kOpen}, now});
        c.Run(
            "UPDATE users SET net_wins = ?, rating = ?, game_id = ?, last_active = ? WHERE id = ?",
            {std::int64_t{netWins}, std::int64_t{rating}, game->Int("id"), now, userId});
        return netWins;
    });
}

bool Store::Suspend(std::int64_t userId, int opponent, const std::string& moveList) {
    return pool_.Transact(true, [&](Connection& c) {
        auto account = LockAccount(c, userId);
        if (!account || !account->HasOpenGame() || account->gameOpponent != opponent) return false;
        c.Run("UPDATE games SET movelist = ?, suspended = 1 WHERE id = ?",
              {moveList, *account->gameId});
        return true;
    });
}

std::optional<GameOverReply> Store::GameOver(std::int64_t userId, int opponent, GameOutcome outcome,
                                             bool black, std::int64_t now) {
    return pool_.Transact(true, [&](Connection& c) -> std::optional<GameOverReply> {
        auto account = LockAccount(c, userId);
        if (!account || !account->gameId || account->gameOpponent != opponent) return std::nullopt;
        int netWins = account->netWins;
        int rating = account->rating;
        std::int64_t mask = account->beatenMask;
        std::int64_t lastActive = account->lastActive;
        std::int64_t result = static_cast<int>(outcome);
        std::int64_t blackFlag = black ? 1 : 0;
        if (account->HasOpenGame()) {
            netWins = NetWinsAfter(netWins, outcome);
            rating = RatingAfter(rating, opponent, outcome);
            std::int64_t bit = std::int64_t{1} << opponent;
            if (outcome == GameOutcome::kWin && (mask & bit) == 0) {
                mask |= bit;
                rating = Clamp16(rating + kFirstWinBonus);
            }
            c.Run("UPDATE games SET state = ?, result = ?, black = ?, closed = ? WHERE id = ?",
                  {std::int64_t{kReported}, result, blackFlag, now, *account->gameId});
            c.Run(
                "UPDATE users SET net_wins = ?, rating = ?, beaten_mask = ?, last_active = ? WHERE "
                "id = ?",
                {std::int64_t{netWins}, std::int64_t{rating}, mask, now, userId});
            lastActive = now;
        } else if (account->gameState != kReported || account->gameResult != result ||
                   account->gameBlack != blackFlag) {
            return std::nullopt;
        }
        return GameOverReply{BeatenCount(mask), netWins, rating,
                             RankOf(c, userId, rating, lastActive, now)};
    });
}

RetractReply Store::Retract(std::int64_t userId) {
    return pool_.Transact(true, [&](Connection& c) {
        RetractReply reply;
        auto account = LockAccount(c, userId);
        if (!account || !account->HasOpenGame()) {
            reply.kind = RetractReply::Kind::kNoGame;
            return reply;
        }
        std::int64_t free = account->freeRetracts, balance = account->balance;
        if (account->vip) {
            reply.freeLeft = static_cast<int>(free);
        } else if (free > 0) {
            c.Run("UPDATE users SET free_retracts = ? WHERE id = ?", {free - 1, userId});
            reply.freeLeft = static_cast<int>(free - 1);
        } else if (balance >= kRetractPrice) {
            c.Run("UPDATE users SET balance = ? WHERE id = ?", {balance - kRetractPrice, userId});
            reply.cost = kRetractPrice;
        } else {
            reply.kind = RetractReply::Kind::kNoPoints;
            reply.cost = kRetractPrice;
        }
        return reply;
    });
}

RankReply Store::Rank(std::int64_t userId, std::int64_t now) {
    return pool_.Transact(true, [&](Connection& c) {
        RankReply reply;
        auto user = c.One(
            std::string("SELECT rating, last_active, seen_rank, seen_day, prev_rank FROM users "
                        "WHERE id = ?") +
                c.ForUpdate(),
            {userId});
        if (!user) return reply;
        reply.rating = static_cast<int>(user->Int("rating"));
        reply.rank = RankOf(c, userId, reply.rating, user->Int("last_active"), now);
        // The change shown beside the own row is measured from the rank seen on an earlier day.
        std::int64_t today = now / 86400;
        std::int64_t previous =
            user->Int("seen_day") < today ? user->Int("seen_rank") : user->Int("prev_rank");
        reply.previousRank = static_cast<int>(previous);
        c.Run("UPDATE users SET seen_rank = ?, seen_day = ?, prev_rank = ? WHERE id = ?",
              {std::int64_t{reply.rank}, today, previous, userId});
        return reply;
    });
}

std::vector<RankEntry> Store::RankList(std::int64_t now) {
    return pool_.Transact(false, [&](Connection& c) {
        std::vector<RankEntry> entries;
        auto rows = c.Run(
            "SELECT rating, name FROM users WHERE last_active >= ? ORDER BY rating DESC, id LIMIT "
            "?",
            {now - kActiveSeconds, std::int64_t{kRankListLength}});
        for (const auto& row : rows)
            entries.push_back({static_cast<int>(row.Int("rating")), row.Text("name")});
        return entries;
    });
}

bool Store::CreateUser(const std::string& name, const std::string& password,
                       const std::string& email, std::int64_t now) {
    std::string hash = HashPassword(password, hashCost_);
    if (hash.empty()) throw DbError("password hashing failed", DbError::Kind::kOther);
    try {
        return pool_.Transact(true, [&](Connection& c) {
            if (c.One("SELECT id FROM users WHERE name_key = ?", {NameKey(name)})) return false;
            c.Run(
                "INSERT INTO users (name, name_key, password_hash, email, created, free_retracts) "
                "VALUES (?, ?, ?, ?, ?, ?)",
                {name, NameKey(name), hash, email, now, kInitialFreeRetracts});
            return true;
        });
    } catch (const DbError& error) {
        if (error.kind() == DbError::Kind::kUnique)
            return false;  // a concurrent sign-up won the name
        throw;
    }
}

std::pair<std::string, std::string> Store::WeiboSignIn(const std::string& uid,
                                                       const std::string& screenName,
                                                       std::int64_t now) {
    return pool_.Transact(true, [&](Connection& c) {
        std::int64_t id = 0;
        std::string name;
        if (auto row = c.One("SELECT id, name FROM users WHERE weibo_uid = ?", {uid})) {
            id = row->Int("id");
            name = row->Text("name");
        } else {
            // The screen name when it is free, else the screen name with a number.
            name = screenName;
            for (int n = 2; c.One("SELECT id FROM users WHERE name_key = ?", {NameKey(name)}); ++n)
                name = screenName + std::to_string(n);
            auto created = c.One(
                "INSERT INTO users (name, name_key, password_hash, weibo_uid, created, "
                "free_retracts) VALUES (?, ?, '', ?, ?, ?) RETURNING id",
                {name, NameKey(name), uid, now, kInitialFreeRetracts});
            id = created->Int("id");
        }
        return std::make_pair(name, OpenSession(c, id, now));
    });
}

void Store::PutCaptcha(const std::string& sessionId, const std::string& answer, std::int64_t now) {
    pool_.Transact(true, [&](Connection& c) {
        c.Run("DELETE FROM captchas WHERE created < ?", {now - kCaptchaSeconds});
        c.Run(
            "INSERT INTO captchas (session_id, answer, created, attempts) VALUES (?, ?, ?, 0) "
            "ON CONFLICT (session_id) DO UPDATE SET answer = excluded.answer, created = "
            "excluded.created, "
            "attempts = 0",
            {sessionId, answer, now});
        auto count = c.One("SELECT COUNT(*) AS stored FROM captchas");
        if (count && count->Int("stored") > kCaptchaLimit) {
            c.Run(
                "DELETE FROM captchas WHERE session_id IN "
                "(SELECT session_id FROM captchas ORDER BY created LIMIT ?)",
                {count->Int("stored") - kCaptchaLimit});
        }
    });
}

CaptchaCheck Store::CheckCaptcha(const std::string& sessionId, const std::string& answer,
                                 std::int64_t now) {
    return pool_.Transact(true, [&](Connection& c) {
        auto row = c.One(
            std::string("SELECT answer, created, attempts FROM captchas WHERE session_id = ?") +
                c.ForUpdate(),
            {sessionId});
        if (!row) return CaptchaCheck::kExpired;
        if (row->Int("created") < now - kCaptchaSeconds ||
            row->Int("attempts") >= kCaptchaAttempts) {
            c.Run("DELETE FROM captchas WHERE session_id = ?", {sessionId});
            return CaptchaCheck::kExpired;
        }
        std::string typed = answer;
        for (char& ch : typed)
            if (ch >= 'a' && ch <= 'f') ch = static_cast<char>(ch - 32);
        if (typed != row->Text("answer")) {
            // The last allowed wrong guess spends the captcha at once, so a new picture follows it.
            if (row->Int("attempts") + 1 >= kCaptchaAttempts) {
                c.Run("DELETE FROM captchas WHERE session_id = ?", {sessionId});
                return CaptchaCheck::kExpired;
            }
            c.Run("UPDATE captchas SET attempts = attempts + 1 WHERE session_id = ?", {sessionId});
            return CaptchaCheck::kWrong;
        }
        c.Run("DELETE FROM captchas WHERE session_id = ?", {sessionId});
        return CaptchaCheck::kOk;
    });
}

std::optional<std::string> Store::PeekCaptcha(const std::string& sessionId) {
    return pool_.Transact(false, [&](Connection& c) -> std::optional<std::string> {
        auto row = c.One("SELECT answer FROM captchas WHERE session_id = ?", {sessionId});
        if (!row) return std::nullopt;
        return row->Text("answer");
    });
}

void Store::AddSuggestion(const std::string& name, const std::string& contact,
                          const std::string& body, std::int64_t now) {
    pool_.Transact(true, [&](Connection& c) {
        c.Run("INSERT INTO suggestions (created, name, contact, body) VALUES (?, ?, ?, ?)",
              {now, name, contact, body});
    });
}

bool Store::UpdateByName(const std::string& sql, const std::string& name, SqlValue value) {
    return pool_.Transact(true, [&](Connection& c) {
        auto row = c.One(sql + " WHERE name_key = ? RETURNING id", {value, NameKey(name)});
        return row.has_value();
    });
}

bool Store::SetBalance(const std::string& name, std::int64_t hundredths) {
    return UpdateByName("UPDATE users SET balance = ?", name, hundredths);
}

bool Store::SetVip(const std::string& name, bool vip) {
    return UpdateByName("UPDATE users SET vip = ?", name, std::int64_t{vip ? 1 : 0});
}

bool Store::SetNetWins(const std::string& name, int netWins) {
    return UpdateByName("UPDATE users SET net_wins = ?", name, std::int64_t{netWins});
}

bool Store::SetPassword(const std::string& name, const std::string& password) {
    std::string hash = HashPassword(password, hashCost_);
    if (hash.empty()) return false;
    // A new password ends every session: whoever learnt the old one keeps no cookie either.
    return pool_.Transact(true, [&](Connection& c) {
        auto row = c.One("UPDATE users SET password_hash = ? WHERE name_key = ? RETURNING id",
                         {hash, NameKey(name)});
        if (!row) return false;
        c.Run("DELETE FROM sessions WHERE user_id = ?", {row->Int("id")});
        c.Run("DELETE FROM sign_in_failures WHERE name_key = ?", {NameKey(name)});
        return true;
    });
}

bool Store::RevokeSessions(const std::string& name) {
    return pool_.Transact(true, [&](Connection& c) {
        auto row = c.One("SELECT id FROM users WHERE name_key = ?", {NameKey(name)});
        if (!row) return false;
        c.Run("DELETE FROM sessions WHERE user_id = ?", {row->Int("id")});
        return true;
    });
}

std::vector<AccountRow> Store::ListUsers() {
    return pool_.Transact(false, [&](Connection& c) {
        std::vector<AccountRow> accounts;
        for (const auto& row :
             c.Run("SELECT name, email, net_wins, rating, balance, vip, free_retracts FROM users "
                   "ORDER BY id")) {
            accounts.push_back({row.Text("name"), row.Text("email"),
                                static_cast<int>(row.Int("net_wins")),
                                static_cast<int>(row.Int("rating")), row.Int("balance"),
                                row.Int("vip") != 0, static_cast<int>(row.Int("free_retracts"))});
        }
        return accounts;
    });
}

}  // namespace server
