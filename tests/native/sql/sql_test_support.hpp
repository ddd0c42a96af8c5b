#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "shell/plugins/sql/connection.hpp"
#include "shell/plugins/sql/migrations.hpp"
#include "temp_folder.hpp"

namespace sql_test {

// A real database file in a temporary folder.
struct TestDatabase {
  testing_support::TempFolder folder;
  std::filesystem::path file = folder.path() / "profile" / "murvel.db";
  std::unique_ptr<shell::sql::Connection> open() const;
};

// The app's migrations with versions up to `last`.
std::vector<shell::sql::Migration> migrations_up_to(std::int64_t last);

// Query helpers that fail the test on an SQL error.
std::vector<std::string> strings(shell::sql::Connection& db, const std::string& sql);
std::int64_t integer(shell::sql::Connection& db, const std::string& sql);
void run(shell::sql::Connection& db, const std::string& sql);

// Every ledger row as text, to see that nothing about it changed.
std::vector<std::string> ledger_snapshot(shell::sql::Connection& db);

std::string hex(const shell::sql::Blob& bytes);

}  // namespace sql_test
