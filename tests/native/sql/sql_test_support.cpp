/*
 * Helpers that open a real database file and run SQL against it in tests. Each failure becomes a
 * non-fatal gtest failure plus a fallback value (nullptr, an empty list, or -1), so the test goes
 * on and reports more. Query results are flattened to text: `strings` joins each row's columns
 * with "|", writing integers in decimal, blobs through `hex` and anything else as "NULL".
 * `ledger_snapshot` applies `strings` to the migrations ledger in version order, so two snapshots
 * compare equal only if no ledger row changed.
 */
#include "sql_test_support.hpp"

#include <gtest/gtest.h>

#include "lib/database_migrations.hpp"

namespace sql_test {

std::unique_ptr<shell::sql::Connection> TestDatabase::open() const {
  auto db = shell::sql::Connection::open(file);
  if (!db) {
    ADD_FAILURE() << db.error();
    return nullptr;
  }
  return std::move(*db);
}

std::vector<shell::sql::Migration> migrations_up_to(std::int64_t last) {
  std::vector<shell::sql::Migration> list;
  // Kept migrations are moved out of what `murvel::database_migrations()` yields, in its order; a
  // version equal to `last` is included.
  for (auto& migration : murvel::database_migrations()) {
    if (migration.version <= last) list.push_back(std::move(migration));
  }
  return list;
}

std::vector<std::string> strings(shell::sql::Connection& db, const std::string& sql) {
  auto rows = db.select(sql);
  if (!rows) {
    ADD_FAILURE() << sql << ": " << rows.error();
    return {};
  }
  std::vector<std::string> out;
  for (const auto& row : *rows) {
    std::string line;
    for (const auto& column : row) {
      // A "|" is added only when the line already has text, so a row (1, 'a', NULL) reads
      // "1|a|NULL".
      if (!line.empty()) line += "|";
      if (auto* text = std::get_if<std::string>(&column.value))
        line += *text;
      else if (auto* number = std::get_if<std::int64_t>(&column.value))
        line += std::to_string(*number);
      else if (auto* blob = std::get_if<shell::sql::Blob>(&column.value))
        line += hex(*blob);
      else
        line += "NULL";
    }
    out.push_back(line);
  }
  return out;
}

std::int64_t integer(shell::sql::Connection& db, const std::string& sql) {
  auto rows = db.select(sql);
  // Only exactly one row with at least one column passes; zero or two rows fail with "not one
  // value".
  if (!rows || rows->size() != 1 || (*rows)[0].empty()) {
    ADD_FAILURE() << sql << ": " << (rows ? "not one value" : rows.error());
    return -1;
  }
  // A first value that is not an integer, such as NULL or text, yields -1 without failing the
  // test, so the caller cannot tell it from a stored -1.
  auto* number = std::get_if<std::int64_t>(&(*rows)[0][0].value);
  return number ? *number : -1;
}

void run(shell::sql::Connection& db, const std::string& sql) {
  auto done = db.execute_script(sql);
  // Only failures are reported; nothing from the script comes back to the caller.
  if (!done) ADD_FAILURE() << sql << ": " << done.error();
}

std::vector<std::string> ledger_snapshot(shell::sql::Connection& db) {
  return strings(db, "SELECT * FROM _sqlx_migrations ORDER BY version");
}

std::string hex(const shell::sql::Blob& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (auto byte : bytes) {
    // Each byte becomes two lowercase digits, high half first: 0xAB gives "ab" and 0x05 gives
    // "05".
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0xf];
  }
  return out;
}

}  // namespace sql_test
