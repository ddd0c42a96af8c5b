#include "page_statements.hpp"

#include <sqlite3.h>
#include <strings.h>

#include <array>
#include <string_view>

namespace shell::sql {

namespace {

bool same_name(const char* a, std::string_view b) {
  return a && std::string_view(a).size() == b.size() && ::strncasecmp(a, b.data(), b.size()) == 0;
}

template <std::size_t N>
bool one_of(const char* name, const std::array<std::string_view, N>& names) {
  for (auto candidate : names) {
    if (same_name(name, candidate)) return true;
  }
  return false;
}

// Functions that load code, name files or expose native addresses: SQLite's own, and
// those of its shell's extensions in case a build carries them.
constexpr std::array<std::string_view, 5> kRefusedFunctions = {"load_extension", "fts3_tokenizer",
                                                               "readfile", "writefile", "edit"};

// Pragmas whose argument only names what to report on.
constexpr std::array<std::string_view, 9> kQueryPragmas = {
    "table_info",       "table_xinfo",       "index_info",      "index_xinfo", "index_list",
    "foreign_key_list", "foreign_key_check", "integrity_check", "quick_check"};

// The settings the app itself gives every connection: setting them again changes nothing.
struct Setting {
  std::string_view name;
  std::string_view value;
};
constexpr std::array<Setting, 3> kOwnSettings = {Setting{"foreign_keys", "ON"},
                                                 Setting{"journal_mode", "DELETE"},
                                                 Setting{"synchronous", "FULL"}};

std::optional<std::string> pragma_refusal(const char* name, const char* argument) {
  if (!argument || one_of(name, kQueryPragmas)) return std::nullopt;
  for (const auto& setting : kOwnSettings) {
    if (same_name(name, setting.name) && same_name(argument, setting.value)) return std::nullopt;
  }
  return "PRAGMA " + std::string(name ? name : "") + " cannot be changed on this database";
}

// Actions whose first or second argument names the table they change.
bool changes_table(int action) {
  switch (action) {
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE:
    case SQLITE_DROP_TABLE:
    case SQLITE_DROP_TEMP_TABLE:
    case SQLITE_CREATE_TABLE:
    case SQLITE_CREATE_TEMP_TABLE:
    case SQLITE_CREATE_VIEW:
    case SQLITE_CREATE_TEMP_VIEW:
    case SQLITE_CREATE_TRIGGER:
    case SQLITE_CREATE_TEMP_TRIGGER:
    case SQLITE_CREATE_INDEX:
    case SQLITE_CREATE_TEMP_INDEX:
    case SQLITE_DROP_INDEX:
    case SQLITE_DROP_TEMP_INDEX:
    case SQLITE_DROP_TRIGGER:
    case SQLITE_DROP_TEMP_TRIGGER:
    case SQLITE_ALTER_TABLE:
    case SQLITE_CREATE_VTABLE:
    case SQLITE_DROP_VTABLE:
      return true;
    default:
      return false;
  }
}

}  // namespace

std::optional<std::string> page_refusal(int action, const char* first, const char* second) {
  switch (action) {
    case SQLITE_ATTACH:
    case SQLITE_DETACH:
      // VACUUM works through an attached copy, so it lands here too.
      return "ATTACH, DETACH and VACUUM are not allowed on this database";
    case SQLITE_PRAGMA:
      return pragma_refusal(first, second);
    case SQLITE_FUNCTION:
      if (one_of(second, kRefusedFunctions))
        return "the SQL function " + std::string(second) + " is not allowed";
      return std::nullopt;
    default:
      break;
  }
  if (changes_table(action) && (same_name(first, kLedgerTable) || same_name(second, kLedgerTable)))
    return std::string("the migration ledger ") + kLedgerTable + " is read-only";
  return std::nullopt;
}

}  // namespace shell::sql
