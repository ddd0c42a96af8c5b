#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

#include "../../result.hpp"

struct sqlite3;

namespace shell::sql {

using Blob = std::vector<unsigned char>;
// One SQLite value, with SQLite's own storage classes.
using Value = std::variant<std::nullptr_t, std::int64_t, double, std::string, Blob>;

struct Column {
  std::string name;
  Value value;
};
using Row = std::vector<Column>;

// Whose statement runs. The page's statements go through an authorizer (see
// page_statements.hpp); the app's own (its connection settings, its migrations) do not.
enum class Rights { page, app };

struct Changes {
  std::int64_t rows_affected = 0;
  std::int64_t last_insert_id = 0;
};

// One open database file. Every method is thread-safe: calls are serialised on this one
// connection, so a transaction that one call begins is the one the next call continues.
class Connection {
  // Only open() makes connections, but make_unique needs a public constructor.
  class OpenKey {
    friend class Connection;
    OpenKey() = default;
  };

 public:
  // Creates the folder and the file when they are missing.
  static Result<std::unique_ptr<Connection>> open(const std::filesystem::path& file);
  ~Connection();
  Connection(OpenKey, sqlite3* db) : db_(db) {}
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // One statement; "$1", "$2" ... (or "?", "?N") take the values in order.
  Result<std::vector<Row>> select(const std::string& sql, const std::vector<Value>& values = {},
                                  Rights rights = Rights::page);
  Result<Changes> execute(const std::string& sql, const std::vector<Value>& values = {},
                          Rights rights = Rights::page);
  // Any number of statements, nothing bound: for schema texts the app itself owns, so
  // they run with the app's rights.
  Result<void> execute_script(const std::string& sql);

 private:
  static int authorize(void* self, int action, const char* first, const char* second,
                       const char* database, const char* trigger);
  Result<void> run(const std::string& sql, const std::vector<Value>& values,
                   std::vector<Row>* rows);
  // SQLite's message, or the authorizer's reason when it refused the statement.
  std::string failure();

  std::mutex mutex_;
  sqlite3* db_;
  // Both only touched with mutex_ held, as is every call on db_.
  Rights rights_ = Rights::app;
  std::string refusal_;
};

}  // namespace shell::sql
