#pragma once

#include <optional>
#include <string>

namespace shell::sql {

// The migration ledger: the page reads it, only the migration runner writes it.
inline constexpr const char* kLedgerTable = "_sqlx_migrations";

// What a statement from the page may not do, given one authorizer callback's action and
// arguments (as SQLite passes them, null where absent). The page holds the same
// connection as the app, so anything that reaches other files, loads code, hands out
// native pointers or weakens the connection's settings is refused here. Answers the
// text the page sees, or nothing when the action is allowed.
std::optional<std::string> page_refusal(int action, const char* first, const char* second);

}  // namespace shell::sql
