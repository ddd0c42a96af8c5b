#include "connection.hpp"

#include <sqlite3.h>

#include <cctype>
#include <charconv>
#include <system_error>

#include "page_statements.hpp"

namespace shell::sql {

namespace {

struct FinalizeStatement {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

// A rollback journal with full syncs: when COMMIT returns the transaction is in the
// database file, and a process killed at any moment leaves at most a hot journal that
// the next open rolls back. Nothing lives in side files that could be lost or copied
// apart from the database, as a write-ahead log would.
constexpr const char* kConnectionSetup =
    "PRAGMA foreign_keys = ON;"
    "PRAGMA journal_mode = DELETE;"
    "PRAGMA synchronous = FULL;";

// A second start of the app opens the file while the first holds a write lock.
constexpr int kBusyTimeoutMs = 5000;

// The place in `values` a parameter takes: "$N" and "?N" name it, a bare "?" counts.
Result<std::size_t> value_index(sqlite3_stmt* statement, int parameter) {
  const char* name = sqlite3_bind_parameter_name(statement, parameter);
  if (!name) return static_cast<std::size_t>(parameter - 1);
  std::string_view text(name);
  std::size_t number = 0;
  auto digits = text.substr(1);
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  if ((text[0] != '$' && text[0] != '?') || digits.empty() || error != std::errc() ||
      end != digits.data() + digits.size() || number == 0) {
    return make_error("unsupported query parameter " + std::string(text) +
                      ": use positional parameters $1, $2, ...");
  }
  return number - 1;
}

int bind(sqlite3_stmt* statement, int parameter, const Value& value) {
  return std::visit(
      [&](const auto& v) -> int {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::nullptr_t>) {
          return sqlite3_bind_null(statement, parameter);
        } else if constexpr (std::is_same_v<T, std::int64_t>) {
          return sqlite3_bind_int64(statement, parameter, v);
        } else if constexpr (std::is_same_v<T, double>) {
          return sqlite3_bind_double(statement, parameter, v);
        } else if constexpr (std::is_same_v<T, std::string>) {
          return sqlite3_bind_text64(statement, parameter, v.data(), v.size(), SQLITE_TRANSIENT,
                                     SQLITE_UTF8);
        } else {
          return sqlite3_bind_blob64(statement, parameter, v.data(), v.size(), SQLITE_TRANSIENT);
        }
      },
      value);
}

Value column_value(sqlite3_stmt* statement, int column) {
  switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
      return static_cast<std::int64_t>(sqlite3_column_int64(statement, column));
    case SQLITE_FLOAT:
      return sqlite3_column_double(statement, column);
    case SQLITE_TEXT: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
      return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
    }
    case SQLITE_BLOB: {
      const auto* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(statement, column));
      return Blob(bytes, bytes + sqlite3_column_bytes(statement, column));
    }
    default:
      return nullptr;
  }
}

bool only_whitespace(const char* text) {
  for (; *text; ++text) {
    if (!std::isspace(static_cast<unsigned char>(*text))) return false;
  }
  return true;
}

}  // namespace

Result<std::unique_ptr<Connection>> Connection::open(const std::filesystem::path& file) {
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  if (error) {
    return make_error("unable to create the folder " + file.parent_path().string() + ": " +
                      error.message());
  }
  sqlite3* db = nullptr;
  int code =
      sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // Owned from here on, so that every path below closes it.
  auto connection = std::make_unique<Connection>(OpenKey{}, db);
  if (code != SQLITE_OK) {
    return make_error("unable to open database " + file.string() + ": " +
                      (db ? sqlite3_errmsg(db) : sqlite3_errstr(code)));
  }
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  // Debian builds SQLite with the FTS3 tokenizer hook on: through it a statement could make
  // the process call an address of its choosing. Defensive mode keeps statements from
  // writing the schema or the file's pages directly; nothing may attach further files.
  if (sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_FTS3_TOKENIZER, 0, nullptr) != SQLITE_OK ||
      sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr) != SQLITE_OK ||
      sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr) != SQLITE_OK) {
    return make_error("unable to set up database " + file.string() + ": " + sqlite3_errmsg(db));
  }
  sqlite3_limit(db, SQLITE_LIMIT_ATTACHED, 0);
  sqlite3_set_authorizer(db, &Connection::authorize, connection.get());
  if (auto setup = connection->execute_script(kConnectionSetup); !setup) {
    return make_error("unable to set up database " + file.string() + ": " + setup.error());
  }
  return connection;
}

Connection::~Connection() {
  sqlite3_close_v2(db_);
}

int Connection::authorize(void* self, int action, const char* first, const char* second,
                          const char*, const char*) {
  auto* connection = static_cast<Connection*>(self);
  if (connection->rights_ == Rights::app) return SQLITE_OK;
  auto refusal = page_refusal(action, first, second);
  if (!refusal) return SQLITE_OK;
  connection->refusal_ = std::move(*refusal);
  return SQLITE_DENY;
}

std::string Connection::failure() {
  // A refused action fails the statement, whichever code SQLite then reports.
  if (!refusal_.empty()) return refusal_;
  return sqlite3_errmsg(db_);
}

Result<std::vector<Row>> Connection::select(const std::string& sql,
                                            const std::vector<Value>& values, Rights rights) {
  std::lock_guard lock(mutex_);
  rights_ = rights;
  std::vector<Row> rows;
  if (auto ran = run(sql, values, &rows); !ran) return make_error(ran.error());
  return rows;
}

Result<Changes> Connection::execute(const std::string& sql, const std::vector<Value>& values,
                                    Rights rights) {
  std::lock_guard lock(mutex_);
  rights_ = rights;
  auto before = sqlite3_total_changes64(db_);
  if (auto ran = run(sql, values, nullptr); !ran) return make_error(ran.error());
  // sqlite3_changes64 keeps the count of the last insert, update or delete, even across
  // statements that change nothing (BEGIN, CREATE): only trust it when rows did change.
  Changes changes;
  if (sqlite3_total_changes64(db_) != before) changes.rows_affected = sqlite3_changes64(db_);
  changes.last_insert_id = sqlite3_last_insert_rowid(db_);
  return changes;
}

Result<void> Connection::execute_script(const std::string& sql) {
  std::lock_guard lock(mutex_);
  rights_ = Rights::app;
  char* message = nullptr;
  if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
    std::string text = message ? message : sqlite3_errmsg(db_);
    sqlite3_free(message);
    return make_error(text);
  }
  return {};
}

Result<void> Connection::run(const std::string& sql, const std::vector<Value>& values,
                             std::vector<Row>* rows) {
  refusal_.clear();
  sqlite3_stmt* raw = nullptr;
  const char* rest = nullptr;
  if (sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size() + 1), &raw, &rest) !=
      SQLITE_OK) {
    return make_error(failure());
  }
  Statement statement(raw);
  if (!statement) return {};  // only whitespace or comments
  // Values are bound to one statement; a second one after it would run unbound, so a
  // query with more than one is refused rather than partly run.
  if (rest && !only_whitespace(rest)) {
    sqlite3_stmt* next = nullptr;
    int code = sqlite3_prepare_v2(db_, rest, -1, &next, nullptr);
    Statement following(next);
    if (code != SQLITE_OK || following) return make_error("a query may hold only one statement");
  }

  for (int parameter = 1; parameter <= sqlite3_bind_parameter_count(raw); ++parameter) {
    auto index = value_index(raw, parameter);
    if (!index) return make_error(index.error());
    if (*index >= values.size()) {
      return make_error("the query uses parameter $" + std::to_string(*index + 1) + " but only " +
                        std::to_string(values.size()) + " values were given");
    }
    if (bind(raw, parameter, values[*index]) != SQLITE_OK) return make_error(sqlite3_errmsg(db_));
  }

  for (;;) {
    int step = sqlite3_step(raw);
    if (step == SQLITE_DONE) return {};
    if (step != SQLITE_ROW) return make_error(failure());
    if (!rows) continue;
    Row row;
    int count = sqlite3_column_count(raw);
    row.reserve(static_cast<std::size_t>(count));
    for (int column = 0; column < count; ++column) {
      row.push_back(Column{sqlite3_column_name(raw, column), column_value(raw, column)});
    }
    rows->push_back(std::move(row));
  }
}

}  // namespace shell::sql
