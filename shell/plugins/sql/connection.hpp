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
  Result<std::vector<Row>> select(const std::string& sql, const std::vector<Value>& values = {});
  Result<Changes> execute(const std::string& sql, const std::vector<Value>& values = {});
  // Any number of statements, nothing bound: for schema texts the app itself owns.
  Result<void> execute_script(const std::string& sql);

 private:
  Result<void> run(const std::string& sql, const std::vector<Value>& values,
                   std::vector<Row>* rows);

  std::mutex mutex_;
  sqlite3* db_;
};

}  // namespace shell::sql
