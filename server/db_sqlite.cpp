#include "db_sqlite.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <mutex>
#include <unordered_map>

#include "schema.h"

namespace server {
namespace {

DbError SqliteError(sqlite3* db, int code) {
    int primary = code & 0xFF;
    auto kind = DbError::Kind::kOther;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) kind = DbError::Kind::kConflict;
    if (code == SQLITE_CONSTRAINT_UNIQUE || code == SQLITE_CONSTRAINT_PRIMARYKEY)
        kind = DbError::Kind::kUnique;
    return DbError(std::string("sqlite: ") + (db ? sqlite3_errmsg(db) : sqlite3_errstr(code)),
                   kind);
}

class SqliteConnection : public Connection {
  public:
    SqliteConnection(const std::string& path, std::mutex& writer) : writer_(writer) {
        int code = sqlite3_open_v2(path.c_str(), &db_,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                   nullptr);
        if (code != SQLITE_OK) {
            DbError error = SqliteError(db_, code);
            sqlite3_close(db_);
            db_ = nullptr;
            throw error;
        }
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, 5000);
        // WAL lets readers run beside the one writer. With synchronous=NORMAL a commit is in the
        // log before the reply goes out, so it survives a killed or crashed process; only a power
        // cut can lose the last commits before the next checkpoint sync. FULL (a sync per commit)
        // caps a small disk at a few hundred games a second; PostgreSQL is the store for
        // power-cut durability at load.
        Execute("PRAGMA journal_mode=WAL");
        Execute("PRAGMA synchronous=NORMAL");
        Execute("PRAGMA foreign_keys=ON");
    }
    ~SqliteConnection() override {
        for (auto& [sql, statement] : statements_) sqlite3_finalize(statement);
        sqlite3_close(db_);
    }

    Dialect dialect() const override { return Dialect::kSqlite; }

    std::vector<Row> Query(std::string_view sql, const std::vector<SqlValue>& params) override {
        sqlite3_stmt* statement = Prepare(sql);
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        for (size_t i = 0; i < params.size(); ++i) {
            int index = static_cast<int>(i + 1);
            if (auto* number = std::get_if<std::int64_t>(&params[i])) {
                sqlite3_bind_int64(statement, index, *number);
            } else if (auto* text = std::get_if<std::string>(&params[i])) {
                sqlite3_bind_text(statement, index, text->data(), static_cast<int>(text->size()),
                                  SQLITE_TRANSIENT);
            } else {
                sqlite3_bind_null(statement, index);
            }
        }
        std::vector<Row> rows;
        auto names = std::make_shared<std::vector<std::string>>();
        for (int c = 0; c < sqlite3_column_count(statement); ++c)
            names->push_back(sqlite3_column_name(statement, c));
        for (;;) {
            int code = sqlite3_step(statement);
            if (code == SQLITE_DONE) break;
            if (code != SQLITE_ROW) {
                DbError error = SqliteError(db_, sqlite3_extended_errcode(db_));
                sqlite3_reset(statement);
                throw error;
            }
            Row row;
            row.names = names;
            int count = sqlite3_column_count(statement);
            for (int c = 0; c < count; ++c) {
                if (sqlite3_column_type(statement, c) == SQLITE_NULL) {
                    row.columns.emplace_back(std::nullopt);
                } else {
                    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
                    row.columns.emplace_back(std::string(text, sqlite3_column_bytes(statement, c)));
                }
            }
            rows.push_back(std::move(row));
        }
        sqlite3_reset(statement);
        return rows;
    }

    // A writing transaction takes the write lock at once, so two writers never deadlock while
    // upgrading from a read. Writers of this process queue on a mutex first: SQLite's own busy
    // wait sleeps in growing steps, which under load turns into long stalls.
    void Begin(bool writing) override {
        // A reading transaction here is one or two statements that need no common snapshot:
        // each runs on its own, which spares the BEGIN and COMMIT.
        if (!writing) return;
        writing_ = std::unique_lock(writer_);
        try {
            Execute("BEGIN IMMEDIATE");
        } catch (...) {
            writing_.unlock();
            throw;
        }
    }
    void Commit() override {
        if (!sqlite3_get_autocommit(db_)) Execute("COMMIT");
        if (writing_.owns_lock()) writing_.unlock();
    }
    void Rollback() override {
        struct Unlock {
            std::unique_lock<std::mutex>& lock;
            ~Unlock() {
                if (lock.owns_lock()) lock.unlock();
            }
        } unlock{writing_};
        if (!sqlite3_get_autocommit(db_)) Execute("ROLLBACK");
    }

    void Execute(const char* sql) {
        int code = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
        if (code != SQLITE_OK) throw SqliteError(db_, sqlite3_extended_errcode(db_));
    }

  private:
    sqlite3_stmt* Prepare(std::string_view sql) {
        std::string key(sql);
        auto found = statements_.find(key);
        if (found != statements_.end()) return found->second;
        sqlite3_stmt* statement = nullptr;
        int code = sqlite3_prepare_v3(db_, key.c_str(), static_cast<int>(key.size()),
                                      SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
        if (code != SQLITE_OK) throw SqliteError(db_, code);
        statements_.emplace(std::move(key), statement);
        return statement;
    }

    std::mutex& writer_;
    std::unique_lock<std::mutex> writing_;
    sqlite3* db_ = nullptr;
    std::unordered_map<std::string, sqlite3_stmt*> statements_;
};

class SqliteDatabase : public Database {
  public:
    explicit SqliteDatabase(std::string path) : path_(std::move(path)) {}
    Dialect dialect() const override { return Dialect::kSqlite; }
    std::unique_ptr<Connection> Connect() override {
        return std::make_unique<SqliteConnection>(path_, writer_);
    }
    void Migrate(Connection& connection) override {
        connection.Begin(true);
        for (const auto& sql : SchemaStatements(Dialect::kSqlite)) connection.Run(sql);
        connection.Commit();
    }

  private:
    std::string path_;
    std::mutex writer_;
};

}  // namespace

std::unique_ptr<Database> OpenSqlite(const std::string& dataDir) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (fs::exists(dataDir, error)) {
        // An existing folder keeps its mode: it may be shared (say /tmp), and what others may
        // write there, they could replace the database with.
        auto status = fs::status(dataDir, error);
        if (error || !fs::is_directory(status))
            throw DbError("the data folder " + dataDir + " is not a folder", DbError::Kind::kOther);
        auto perms = status.permissions();
        if ((perms & (fs::perms::group_write | fs::perms::others_write)) != fs::perms::none)
            throw DbError(
                "refusing the data folder " + dataDir +
                    ": other users may write to it; name a new folder (created owner-only) or "
                    "remove their write permission",
                DbError::Kind::kOther);
    } else {
        fs::create_directories(dataDir, error);
        if (error)
            throw DbError("cannot create data folder " + dataDir + ": " + error.message(),
                          DbError::Kind::kOther);
        // Password hashes and session keys live here: only the owner may read the new folder.
        fs::permissions(dataDir, fs::perms::owner_all, fs::perm_options::replace, error);
    }
    // The database holds password hashes: made owner-only whatever the folder's mode, and SQLite
    // gives its log and shared-memory files the mode of the database file.
    std::string path = (fs::path(dataDir) / "usercenter.db").string();
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0) close(fd);
    return std::make_unique<SqliteDatabase>(path);
}

}  // namespace server
