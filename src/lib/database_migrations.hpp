#pragma once

#include <vector>

#include "shell/plugins/sql/migrations.hpp"

namespace murvel {

// The URL under which the front end and the start-up reach the app's database.
inline constexpr const char* kDatabaseUrl = "sqlite:murvel.db";

// The schema of murvel.db, versions 1 to 8. The SQL texts live in lib/migrations/*.sql,
// which the front end's tests read too; their bytes are checksummed, so never edit an
// applied one: add a new step instead.
std::vector<shell::sql::Migration> database_migrations();

}  // namespace murvel
