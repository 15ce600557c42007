// The storage interface: a connection that runs SQL with bound parameters, and a database that
// hands out connections. SQL is written once with "?" placeholders; each back end translates it.
// A database error is thrown as DbError. The store turns the errors it expects into results (a
// name taken by a concurrent sign-up is "false"; a conflict is run again by ConnectionPool) and
// lets every other one pass: the service answers that request with HTTP 500 and no result header
// (its one exception handler, in service.cpp), and "admin" exits with status 1.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace server {

using SqlValue = std::variant<std::monostate, std::int64_t, std::string>;

// One result row, read by column name (the name a SELECT gives a column, or its AS alias), so a
// reader never depends on the order of a SELECT list; every column comes back as text or NULL.
// Asking for a column the statement does not have is a programming error and throws DbError.
struct Row {
    std::shared_ptr<const std::vector<std::string>> names;
    std::vector<std::optional<std::string>> columns;
    bool IsNull(std::string_view name) const { return !At(name).has_value(); }
    std::string Text(std::string_view name) const { return At(name).value_or(""); }
    std::int64_t Int(std::string_view name) const;

  private:
    const std::optional<std::string>& At(std::string_view name) const;
};

class DbError : public std::runtime_error {
  public:
    enum class Kind {
        kOther,
        kConflict,  // a clash with a concurrent transaction: running it again may succeed
        kUnique,    // a unique key already holds the value
    };
    DbError(const std::string& what, Kind kind) : std::runtime_error(what), kind_(kind) {}
    Kind kind() const { return kind_; }
    bool retryable() const { return kind_ == Kind::kConflict; }

  private:
    Kind kind_;
};

enum class Dialect { kSqlite, kPostgres };

class Connection {
  public:
    virtual ~Connection() = default;
    virtual Dialect dialect() const = 0;
    // Runs one statement; "?" placeholders are bound to params in order.
    virtual std::vector<Row> Query(std::string_view sql, const std::vector<SqlValue>& params) = 0;
    // Starts a transaction; a writing one takes the write lock at once where the back end has one.
    // A reading one may run each statement on its own snapshot, so it should read with a single
    // statement whatever must be consistent.
    virtual void Begin(bool writing) = 0;
    virtual void Commit() = 0;
    virtual void Rollback() = 0;

    std::vector<Row> Run(std::string_view sql, std::initializer_list<SqlValue> params = {}) {
        return Query(sql, std::vector<SqlValue>(params));
    }
    // Suffix of a SELECT that must lock the rows it reads until the transaction ends; SQLite
    // needs none because a writing transaction holds the whole database.
    const char* ForUpdate() const { return dialect() == Dialect::kPostgres ? " FOR UPDATE" : ""; }
    // The same for a join that locks only the rows of the table named "u".
    const char* ForUpdateOfU() const {
        return dialect() == Dialect::kPostgres ? " FOR UPDATE OF u" : "";
    }
    std::optional<Row> One(std::string_view sql, std::initializer_list<SqlValue> params = {}) {
        auto rows = Run(sql, params);
        if (rows.empty()) return std::nullopt;
        return rows.front();
    }
};

class Database {
  public:
    virtual ~Database() = default;
    virtual Dialect dialect() const = 0;
    virtual std::unique_ptr<Connection> Connect() = 0;
    // Creates the tables when they are missing.
    virtual void Migrate(Connection& connection) = 0;
};

// Opens the store a command line names: a PostgreSQL connection string when databaseUrl is not
// empty, else SQLite in dataDir. Throws DbError when it cannot be opened.
std::unique_ptr<Database> OpenDatabase(const std::string& dataDir, const std::string& databaseUrl);

// Keeps idle connections for reuse by the server's worker threads. At most `limit` connections
// exist at once (a PostgreSQL server allows about a hundred for all its clients); a thread that
// finds all of them busy waits for one.
class ConnectionPool {
  public:
    explicit ConnectionPool(Database& database, size_t limit = 24)
        : database_(database), limit_(limit) {}

    // Runs fn(connection) in one transaction and returns its value; a transaction that conflicts
    // with another is run again, a few times at most.
    template <class Fn>
    auto Transact(bool writing, Fn&& fn) -> decltype(fn(std::declval<Connection&>())) {
        for (int attempt = 0;; ++attempt) {
            auto connection = Acquire();
            try {
                connection->Begin(writing);
                if constexpr (std::is_void_v<decltype(fn(*connection))>) {
                    fn(*connection);
                    connection->Commit();
                    Release(std::move(connection));
                    return;
                } else {
                    auto result = fn(*connection);
                    connection->Commit();
                    Release(std::move(connection));
                    return result;
                }
            } catch (const DbError& error) {
                if (RollbackQuietly(*connection))
                    Release(std::move(connection));
                else
                    Discard();
                if (!error.retryable() || attempt >= 8) throw;
            } catch (...) {
                if (RollbackQuietly(*connection))
                    Release(std::move(connection));
                else
                    Discard();
                throw;
            }
        }
    }

    Database& database() { return database_; }

  private:
    std::unique_ptr<Connection> Acquire();
    void Release(std::unique_ptr<Connection> connection);
    // Forgets a connection that broke, making room for a new one.
    void Discard();
    static bool RollbackQuietly(Connection& connection);

    Database& database_;
    size_t limit_;
    size_t open_ = 0;
    std::mutex mutex_;
    std::condition_variable released_;
    std::vector<std::unique_ptr<Connection>> idle_;
};

}  // namespace server
