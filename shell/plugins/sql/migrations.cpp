/*
 * Applies schema migrations to a SQLite connection and tracks them in a ledger table.
 * apply_migrations sorts the steps, creates and reads the ledger, and refuses a database with a
 * failed or unknown step. It then hands each unrecorded step to apply_one. That helper takes the
 * write lock, re-reads the ledger, and runs the step and its ledger insert in one transaction; the
 * elapsed time is recorded afterwards. SHA-384 checksums tie each ledger row to the exact SQL text
 * of its step.
 */
#include "migrations.hpp"

#include <algorithm>
#include <chrono>
#include <map>

#include "sha384.hpp"

namespace shell::sql {

namespace {

// Earlier releases of the app kept their ledger under this name with these columns;
// keeping both lets their databases carry on without re-running steps.
constexpr const char* kCreateLedger = R"(
CREATE TABLE IF NOT EXISTS _sqlx_migrations (
    version BIGINT PRIMARY KEY,
    description TEXT NOT NULL,
    installed_on TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP,
    success BOOLEAN NOT NULL,
    checksum BLOB NOT NULL,
    execution_time BIGINT NOT NULL
);)";

// One ledger row as read back; a field of an unexpected type falls back to its default through
// get_or.
struct Recorded {
  std::string description;
  bool success = false;
  Blob checksum;
};

// For example, label(3, "add users") gives "migration 3 (add users)".
std::string label(std::int64_t version, const std::string& description) {
  return "migration " + std::to_string(version) + " (" + description + ")";
}

// Answers the fallback when the column holds another type, such as NULL where text was expected.
template <typename T>
T get_or(const Value& value, T fallback) {
  auto* held = std::get_if<T>(&value);
  return held ? *held : fallback;
}

Result<std::map<std::int64_t, Recorded>> read_ledger(Connection& db) {
  auto rows = db.select(
      "SELECT version, description, success, checksum FROM _sqlx_migrations ORDER BY version");
  if (!rows) return make_error("unable to read the migration ledger: " + rows.error());
  std::map<std::int64_t, Recorded> ledger;
  for (const auto& row : *rows) {
    // Keyed by version, so a row whose version is not an integer is filed under 0.
    ledger[get_or<std::int64_t>(row[0].value, 0)] =
        Recorded{get_or<std::string>(row[1].value, ""), get_or<std::int64_t>(row[2].value, 0) != 0,
                 get_or<Blob>(row[3].value, {})};
  }
  return ledger;
}

Result<void> check_recorded(const Migration& migration, const Recorded& recorded) {
  // Only the checksum is compared, so a step whose description changed still matches.
  if (recorded.checksum != sha384(migration.sql)) {
    return make_error(label(migration.version, migration.description) +
                      " was applied with a different SQL text (checksum mismatch)");
  }
  return {};
}

// Answers whether the step was applied now (false: another start applied it meanwhile).
Result<bool> apply_one(Connection& db, const Migration& migration) {
  // Every failure after BEGIN goes through this lambda so the transaction is rolled back. A
  // rollback error is appended to the first error rather than replacing it.
  auto failed = [&](const std::string& why) -> Error {
    auto text = label(migration.version, migration.description) + " failed: " + why;
    if (auto undone = db.execute("ROLLBACK"); !undone)
      text += " (and rolling back: " + undone.error() + ")";
    return make_error(text);
  };
  auto started = std::chrono::steady_clock::now();
  // IMMEDIATE takes the write lock now: a second start of the app waits here instead of
  // applying the same step twice.
  if (auto begun = db.execute("BEGIN IMMEDIATE"); !begun) return failed(begun.error());
  auto ledger = read_ledger(db);
  if (!ledger) return failed(ledger.error());
  // The ledger is read again under the lock because another start may have applied this step
  // between the first read and BEGIN.
  if (auto found = ledger->find(migration.version); found != ledger->end()) {
    if (auto undone = db.execute("ROLLBACK"); !undone) return failed(undone.error());
    if (auto same = check_recorded(migration, found->second); !same)
      return make_error(same.error());
    return false;
  }
  if (auto ran = db.execute_script(migration.sql); !ran) return failed(ran.error());
  auto recorded = db.execute(
      "INSERT INTO _sqlx_migrations (version, description, success, checksum, execution_time) "
      "VALUES ($1, $2, TRUE, $3, -1)",
      {migration.version, migration.description, sha384(migration.sql)}, Rights::app);
  if (!recorded) return failed(recorded.error());
  if (auto committed = db.execute("COMMIT"); !committed) return failed(committed.error());

  // Measured from before BEGIN, so the time includes waiting for the write lock.
  auto elapsed = std::chrono::duration_cast<std::chrono::nanoseconds>(
      std::chrono::steady_clock::now() - started);
  // Runs after COMMIT. If it fails, the step stays applied with execution_time -1, yet an error is
  // still returned.
  if (auto timed =
          db.execute("UPDATE _sqlx_migrations SET execution_time = $1 WHERE version = $2",
                     {static_cast<std::int64_t>(elapsed.count()), migration.version}, Rights::app);
      !timed) {
    return make_error("unable to record the duration of " +
                      label(migration.version, migration.description) + ": " + timed.error());
  }
  return true;
}

}  // namespace

Result<std::vector<std::int64_t>> apply_migrations(Connection& db,
                                                   std::vector<Migration> migrations) {
  // Sorting the copy makes steps apply in ascending version order, whatever order the caller gave.
  std::sort(migrations.begin(), migrations.end(),
            [](const auto& a, const auto& b) { return a.version < b.version; });
  if (auto created = db.execute_script(kCreateLedger); !created) {
    return make_error("unable to create the migration ledger: " + created.error());
  }
  auto ledger = read_ledger(db);
  if (!ledger) return make_error(ledger.error());

  for (const auto& [version, recorded] : *ledger) {
    if (!recorded.success) {
      return make_error(label(version, recorded.description) +
                        " is recorded as failed: the database was left partly migrated");
    }
    bool known = std::any_of(migrations.begin(), migrations.end(),
                             [v = version](const auto& m) { return m.version == v; });
    if (!known) {
      return make_error(label(version, recorded.description) +
                        " was applied to this database but is unknown to this version of the app");
    }
  }

  std::vector<std::int64_t> applied;
  for (const auto& migration : migrations) {
    // A recorded step is skipped, but its SQL text must still match the recorded checksum.
    if (auto found = ledger->find(migration.version); found != ledger->end()) {
      if (auto same = check_recorded(migration, found->second); !same)
        return make_error(same.error());
      continue;
    }
    auto done = apply_one(db, migration);
    if (!done) return make_error(done.error());
    if (*done) applied.push_back(migration.version);
  }
  return applied;
}

}  // namespace shell::sql
