#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "../../result.hpp"
#include "connection.hpp"

namespace shell::sql {

// One step of a database's schema. Steps only go forward: there is no undo.
struct Migration {
  std::int64_t version;
  std::string description;
  std::string sql;  // one or more statements; its SHA-384 is recorded when it is applied
};

// Brings a database up to `migrations`, recording each applied step in a ledger table in
// the same database. Each pending step runs in one transaction together with its ledger
// row, so a failing step leaves neither. Refuses, changing nothing, a database whose
// ledger holds a failed step, a version the list does not know, or a step recorded with
// another SQL text. Answers the versions it applied, in order.
Result<std::vector<std::int64_t>> apply_migrations(Connection& db,
                                                   std::vector<Migration> migrations);

}  // namespace shell::sql
