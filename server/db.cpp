#include "db.h"

#include <charconv>

#include "db_postgres.h"
#include "db_sqlite.h"

namespace server {

const std::optional<std::string>& Row::At(std::string_view name) const {
    if (names) {
        for (size_t i = 0; i < names->size() && i < columns.size(); ++i)
            if ((*names)[i] == name) return columns[i];
    }
    throw DbError("no column " + std::string(name) + " in the result", DbError::Kind::kOther);
}

std::int64_t Row::Int(std::string_view name) const {
    const auto& column = At(name);
    if (!column) return 0;
    std::int64_t value = 0;
    std::from_chars(column->data(), column->data() + column->size(), value);
    return value;
}

std::unique_ptr<Database> OpenDatabase(const std::string& dataDir, const std::string& databaseUrl) {
    std::unique_ptr<Database> database;
    if (!databaseUrl.empty())
        database = OpenPostgres(databaseUrl);
    else
        database = OpenSqlite(dataDir);
    auto connection = database->Connect();
    database->Migrate(*connection);
    return database;
}

std::unique_ptr<Connection> ConnectionPool::Acquire() {
    {
        std::unique_lock lock(mutex_);
        released_.wait(lock, [this] { return !idle_.empty() || open_ < limit_; });
        if (!idle_.empty()) {
            auto connection = std::move(idle_.back());
            idle_.pop_back();
            return connection;
        }
        ++open_;
    }
    try {
        return database_.Connect();
    } catch (...) {
        Discard();
        throw;
    }
}

void ConnectionPool::Release(std::unique_ptr<Connection> connection) {
    {
        std::lock_guard lock(mutex_);
        idle_.push_back(std::move(connection));
    }
    released_.notify_one();
}

void ConnectionPool::Discard() {
    {
        std::lock_guard lock(mutex_);
        --open_;
    }
    released_.notify_one();
}

bool ConnectionPool::RollbackQuietly(Connection& connection) {
    try {
        connection.Rollback();
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace server
