/*
 * Checks the app's migration list and shell::sql::apply_migrations against temporary databases.
 * The list's versions, descriptions and SHA-384 digests of each SQL text are pinned. Applying the
 * list records each step in the _sqlx_migrations ledger and skips versions already recorded. It
 * refuses a database whose ledger disagrees with the list without running anything. A step that
 * fails is rolled back whole, along with its ledger row.
 */
#include <gtest/gtest.h>

#include "lib/database_migrations.hpp"
#include "shell/plugins/sql/sha384.hpp"
#include "sql_test_support.hpp"

using namespace sql_test;
using shell::sql::apply_migrations;
using shell::sql::Migration;

namespace {

using Versions = std::vector<std::int64_t>;

// Pinned so that an accidental edit of a migration text (an editor trimming blanks,
// adding a final newline) fails here instead of at every user's next start.
TEST(DatabaseMigrations, TextsAndDescriptionsArePinned) {
  struct Expected {
    std::int64_t version;
    const char* description;
    const char* sha384;
  };
  // Entries are in list order, and entry i is compared with migration i, so reordering either side
  // fails too.
  const Expected expected[] = {
      {1, "create_recordings_table",
       "e618ec64d48b06ec91926c6620b70d8ffc3d8f9ece4f13748ee56d6d450f70b6de6f7fb6c18e947f3260437764a"
       "9d6c0"},
      {2, "create_recording_details_table",
       "71205e9eb107660e79df426781316ae0a4fd6fcee898833e8029c0073a2fc13a90a67b09766e72c2fc0bd2d9361"
       "f3b45"},
      {3, "create_ask_murvel_sessions_table",
       "ac12e745c588544dd75ef88e8adb18d15b77651fd1e841b71521b33790cbccb45cf62f4348369434bf426628532"
       "ff0bb"},
      {4, "create_ask_murvel_messages_table",
       "5e83c456f914e4a891913c597db27022321f712398bf273c2ae116729a3e24a5df583ed1242adf91790cf35aed0"
       "23074"},
      {5, "add_has_summarization_flag_to_recordings",
       "036e3c87e4e5a704942c9df7692a74ea9a41f2de31eda74b0ab4422db89e878b3fd8df56d86dc2b405724288d13"
       "42509"},
      {6, "create_meetings_table",
       "09efdeb54ca1c08812d6a3638f49b9f518551606a179c6963ef9ac6c78ccbbcd1af3f74cc0106d41311fe7545d0"
       "66538"},
      {7, "create_local_recordings_table",
       "230614ba7cc27effff9c21c3a19e9ec80baaebbc6d00b86310a1afc5d5317f5012e5143a84b28a10c7f87fd6391"
       "f282d"},
      {8, "create_upload_queue_table",
       "1a7999eccbf19275747d9197c38de3a5b87a32edf27f48d435f430173d841b97e0585f366ae7325ed233e0a01c1"
       "0200c"},
  };
  auto migrations = murvel::database_migrations();
  ASSERT_EQ(migrations.size(), std::size(expected));
  for (std::size_t i = 0; i < migrations.size(); ++i) {
    SCOPED_TRACE(expected[i].description);
    EXPECT_EQ(migrations[i].version, expected[i].version);
    EXPECT_EQ(migrations[i].description, expected[i].description);
    // The expected digests are lowercase hex, so hex must return lowercase for these to match.
    EXPECT_EQ(hex(shell::sql::sha384(migrations[i].sql)), expected[i].sha384);
  }
}

// Checks the hash itself on the empty string and "abc", so a pinned-digest failure above points at
// a migration text rather than at the hashing.
TEST(Sha384, MatchesTheStandardTestVectors) {
  const std::pair<std::string, std::string> cases[] = {
      {"",
       "38b060a751ac96384cd9327eb1b1e36a21fdb71114be07434c0cc7bf63f6e1da274edebfe76f65fbd51ad2f1489"
       "8b95b"},
      {"abc",
       "cb00753f45a35e8bb5a03d699ac65007272c32ab0eded1631a8b605a43ff5bed8086072ba1e7cc2358baeca134c"
       "825a7"},
  };
  for (const auto& [text, digest] : cases) EXPECT_EQ(hex(shell::sql::sha384(text)), digest) << text;
}

// A new database gets every version, 1 to 8, in order, and the file is created on disk. Each
// ledger row must hold the version, the description, success, the checksum, a non-negative
// execution time and an install time.
TEST(Migrations, AFreshProfileGetsAllEightRecordedInTheLedger) {
  TestDatabase database;
  auto db = database.open();
  ASSERT_TRUE(db);
  auto applied = apply_migrations(*db, murvel::database_migrations());
  ASSERT_TRUE(applied) << applied.error();
  EXPECT_EQ(*applied, (Versions{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_TRUE(std::filesystem::exists(database.file));

  auto migrations = murvel::database_migrations();
  // strings joins the columns of a row with |, so the two comparisons at the end read as 1 when
  // true.
  auto ledger = strings(*db,
                        "SELECT version, description, success, hex(checksum), execution_time >= 0, "
                        "installed_on IS NOT NULL FROM _sqlx_migrations ORDER BY version");
  ASSERT_EQ(ledger.size(), migrations.size());
  for (std::size_t i = 0; i < migrations.size(); ++i) {
    std::string digest = hex(shell::sql::sha384(migrations[i].sql));
    // SQLite's hex() answers uppercase digits, so the digest is uppercased before comparing.
    for (auto& c : digest) c = static_cast<char>(std::toupper(c));
    EXPECT_EQ(ledger[i], std::to_string(migrations[i].version) + "|" + migrations[i].description +
                             "|1|" + digest + "|1|1");
  }
}

// Reapplying the full list answers no versions and leaves the ledger snapshot as it was, so
// recorded rows are never rewritten.
TEST(Migrations, ASecondStartAppliesNothingAndLeavesTheLedgerAlone) {
  TestDatabase database;
  {
    auto db = database.open();
    ASSERT_TRUE(apply_migrations(*db, murvel::database_migrations()));
  }
  auto db = database.open();
  auto before = ledger_snapshot(*db);
  auto applied = apply_migrations(*db, murvel::database_migrations());
  ASSERT_TRUE(applied) << applied.error();
  EXPECT_EQ(*applied, Versions{});
  EXPECT_EQ(ledger_snapshot(*db), before);
}

// Versions 1 to 4 are applied and a row is stored; the later start applies only 5 to 8. The row
// survives migration 5 and reads 0 for its new has_summarization column.
TEST(Migrations, AProfileWithVersionsOneToFourGetsFiveToEightInOrder) {
  TestDatabase database;
  {
    auto db = database.open();
    ASSERT_TRUE(apply_migrations(*db, migrations_up_to(4)));
    run(*db, "INSERT INTO recordings (id, title) VALUES ('r1', 'kept')");
  }
  auto db = database.open();
  auto applied = apply_migrations(*db, murvel::database_migrations());
  ASSERT_TRUE(applied) << applied.error();
  EXPECT_EQ(*applied, (Versions{5, 6, 7, 8}));
  EXPECT_EQ(strings(*db, "SELECT id, title, has_summarization FROM recordings"),
            std::vector<std::string>{"r1|kept|0"});
}

// Three kinds of disagreement are tested: a checksum unlike the list's SQL, a version the list
// lacks, and a row marked failed. Each must stop before any pending step runs, with a message
// naming the version and description.
TEST(Migrations, ALedgerThatDisagreesWithTheListStopsWithoutChangingAnything) {
  struct Case {
    const char* name;
    const char* tamper;
    const char* error;
  };
  const Case cases[] = {
      {"a tampered checksum", "UPDATE _sqlx_migrations SET checksum = X'00' WHERE version = 3",
       "migration 3 (create_ask_murvel_sessions_table) was applied with a different SQL text "
       "(checksum mismatch)"},
      {"an unknown version",
       "INSERT INTO _sqlx_migrations (version, description, success, checksum, execution_time) "
       "VALUES (9, 'from_a_newer_app', TRUE, X'00', 1)",
       "migration 9 (from_a_newer_app) was applied to this database but is unknown to this "
       "version of the app"},
      {"a failed row", "UPDATE _sqlx_migrations SET success = FALSE WHERE version = 2",
       "migration 2 (create_recording_details_table) is recorded as failed: the database was left "
       "partly migrated"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestDatabase database;
    auto db = database.open();
    // Versions 6 to 8 pending as well: a refusal must not apply them either.
    ASSERT_TRUE(apply_migrations(*db, migrations_up_to(5)));
    run(*db, c.tamper);
    // The snapshot is taken after tampering, so comparing it afterwards shows the refusal wrote
    // nothing to the ledger.
    auto before = ledger_snapshot(*db);

    auto applied = apply_migrations(*db, murvel::database_migrations());
    ASSERT_FALSE(applied);
    EXPECT_EQ(applied.error(), c.error);
    EXPECT_EQ(ledger_snapshot(*db), before);
    // Migration 6 creates meetings, so its absence shows that no pending step ran.
    EXPECT_EQ(integer(*db, "SELECT count(*) FROM sqlite_master WHERE name = 'meetings'"), 0);
    // Nothing is repaired: the next start refuses the same way.
    auto again = apply_migrations(*db, murvel::database_migrations());
    ASSERT_FALSE(again);
    EXPECT_EQ(again.error(), c.error);
  }
}

// Migration 3 creates a table and an index before its third statement fails. The whole step must
// vanish, and migration 4 must never start.
TEST(Migrations, AFailingStepLeavesNeitherItsTablesNorItsLedgerRow) {
  TestDatabase database;
  auto db = database.open();
  auto list = migrations_up_to(2);
  list.push_back(Migration{3, "half_done",
                           "CREATE TABLE half_done (a INTEGER);\n"
                           "CREATE INDEX half_done_idx ON half_done(a);\n"
                           "INSERT INTO no_such_table VALUES (1);"});
  list.push_back(Migration{4, "never_reached", "CREATE TABLE never_reached (a INTEGER);"});

  auto applied = apply_migrations(*db, list);
  ASSERT_FALSE(applied);
  // The error is "migration N (description) failed: " followed by SQLite's message.
  EXPECT_EQ(applied.error(), "migration 3 (half_done) failed: no such table: no_such_table");
  EXPECT_EQ(strings(*db, "SELECT version FROM _sqlx_migrations ORDER BY version"),
            (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(
      strings(*db,
              "SELECT name FROM sqlite_master WHERE name IN "
              "('half_done', 'half_done_idx', 'never_reached', 'recordings', 'recording_details') "
              "ORDER BY name"),
      (std::vector<std::string>{"recording_details", "recordings"}));
  // The connection is usable again: no transaction was left open.
  EXPECT_TRUE(db->execute("BEGIN"));
  // ROLLBACK ends the probe transaction so that none stays open.
  EXPECT_TRUE(db->execute("ROLLBACK"));
}

}  // namespace
