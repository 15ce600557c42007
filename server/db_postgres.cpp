#include "db_postgres.h"

#include <libpq-fe.h>

#include <cstring>
#include <unordered_map>

#include "schema.h"

namespace server {
namespace {

// Rewrites "?" placeholders as $1, $2, ...; no statement of ours has a "?" inside a literal.
std::string NumberPlaceholders(std::string_view sql) {
    std::string out;
    int index = 0;
    for (char c : sql) {
        if (c != '?') {
            out += c;
            continue;
        }
        out += '$';
        out += std::to_string(++index);
    }
    return out;
}

DbError ResultError(PGconn* connection, PGresult* result) {
    const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    auto kind = DbError::Kind::kOther;
    if (state && (std::strcmp(state, "40001") == 0 || std::strcmp(state, "40P01") == 0))
        kind = DbError::Kind::kConflict;
    if (state && std::strcmp(state, "23505") == 0) kind = DbError::Kind::kUnique;
    // Only the primary message: the detail can quote a whole row ("Failing row contains ..."),
    // password hash and all, and these messages go to the log.
    const char* primary = result ? PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    return DbError(std::string("postgresql: ") + (primary ? primary : PQerrorMessage(connection)),
                   kind);
}

class PostgresConnection : public Connection {
  public:
    explicit PostgresConnection(const std::string& url) : connection_(PQconnectdb(url.c_str())) {
        if (PQstatus(connection_) != CONNECTION_OK) {
            std::string message = PQerrorMessage(connection_);
            PQfinish(connection_);
            throw DbError("postgresql: " + message, DbError::Kind::kOther);
        }
        Command("SET client_min_messages TO warning");
    }
    ~PostgresConnection() override { PQfinish(connection_); }

    Dialect dialect() const override { return Dialect::kPostgres; }

    std::vector<Row> Query(std::string_view sql, const std::vector<SqlValue>& params) override {
        const std::string& name = Prepare(sql, static_cast<int>(params.size()));
        std::vector<std::string> texts(params.size());
        std::vector<const char*> values(params.size(), nullptr);
        for (size_t i = 0; i < params.size(); ++i) {
            if (auto* number = std::get_if<std::int64_t>(&params[i]))
                texts[i] = std::to_string(*number);
            else if (auto* text = std::get_if<std::string>(&params[i]))
                texts[i] = *text;
            else
                continue;
            // libpq takes C strings: a NUL would silently cut the value short.
            if (texts[i].find('\0') != std::string::npos)
                throw DbError("postgresql: a text parameter holds a NUL byte",
                              DbError::Kind::kOther);
            values[i] = texts[i].c_str();
        }
        PGresult* result =
            PQexecPrepared(connection_, name.c_str(), static_cast<int>(params.size()),
                           values.data(), nullptr, nullptr, 0);
        ExecStatusType status = PQresultStatus(result);
        if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
            DbError error = ResultError(connection_, result);
            PQclear(result);
            throw error;
        }
        std::vector<Row> rows;
        int count = PQntuples(result), fields = PQnfields(result);
        auto names = std::make_shared<std::vector<std::string>>();
        for (int c = 0; c < fields; ++c) names->push_back(PQfname(result, c));
        for (int r = 0; r < count; ++r) {
            Row row;
            row.names = names;
            for (int c = 0; c < fields; ++c) {
                if (PQgetisnull(result, r, c))
                    row.columns.emplace_back(std::nullopt);
                else
                    row.columns.emplace_back(
                        std::string(PQgetvalue(result, r, c), PQgetlength(result, r, c)));
            }
            rows.push_back(std::move(row));
        }
        PQclear(result);
        return rows;
    }

    // Rows a transaction changes are locked with SELECT ... FOR UPDATE, so read committed is
    // enough and two writers of one account simply queue. Under read committed every statement
    // takes its own snapshot even inside a transaction, so a reading one runs without BEGIN and
    // COMMIT and saves two round trips.
    void Begin(bool writing) override {
        if (writing) Command("BEGIN");
    }
    void Commit() override {
        if (PQtransactionStatus(connection_) != PQTRANS_IDLE) Command("COMMIT");
    }
    void Rollback() override {
        if (PQstatus(connection_) != CONNECTION_OK)
            throw DbError("postgresql: connection lost", DbError::Kind::kOther);
        if (PQtransactionStatus(connection_) != PQTRANS_IDLE) Command("ROLLBACK");
    }

    void Command(const char* sql) {
        PGresult* result = PQexec(connection_, sql);
        if (PQresultStatus(result) != PGRES_COMMAND_OK &&
            PQresultStatus(result) != PGRES_TUPLES_OK) {
            DbError error = ResultError(connection_, result);
            PQclear(result);
            throw error;
        }
        PQclear(result);
    }

  private:
    const std::string& Prepare(std::string_view sql, int count) {
        std::string key(sql);
        auto found = statements_.find(key);
        if (found != statements_.end()) return found->second;
        std::string name = std::string("s").append(std::to_string(statements_.size()));
        PGresult* result =
            PQprepare(connection_, name.c_str(), NumberPlaceholders(sql).c_str(), count, nullptr);
        if (PQresultStatus(result) != PGRES_COMMAND_OK) {
            DbError error = ResultError(connection_, result);
            PQclear(result);
            throw error;
        }
        PQclear(result);
        return statements_.emplace(std::move(key), std::move(name)).first->second;
    }

    PGconn* connection_;
    std::unordered_map<std::string, std::string> statements_;
};

class PostgresDatabase : public Database {
  public:
    explicit PostgresDatabase(std::string url) : url_(std::move(url)) {}
    Dialect dialect() const override { return Dialect::kPostgres; }
    std::unique_ptr<Connection> Connect() override {
        return std::make_unique<PostgresConnection>(url_);
    }
    void Migrate(Connection& connection) override {
        connection.Begin(true);
        // Several servers may start at once against one database.
        connection.Run("SELECT pg_advisory_xact_lock(8780)");
        for (const auto& sql : SchemaStatements(Dialect::kPostgres)) connection.Run(sql);
        connection.Commit();
    }

  private:
    std::string url_;
};

}  // namespace

std::unique_ptr<Database> OpenPostgres(const std::string& url) {
    return std::make_unique<PostgresDatabase>(url);
}

}  // namespace server
