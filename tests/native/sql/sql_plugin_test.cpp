/*
 * Drives shell::plugins::SqlPlugin through its commands the way a page would call them, using a
 * fake app and a temporary configuration folder. The fixture points XDG_CONFIG_HOME at that
 * folder, starts the plugin with the app's database preloaded, and offers execute and select
 * helpers that send bound values with each query. Tests cover migration on load, binding and
 * converting values, answer shapes, transactions across calls, foreign keys, refusals with their
 * reasons, close and reload, later loads, failing preloads, and which statements a page may run.
 */
#include "shell/plugins/sql/sql_plugin.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "answer.hpp"
#include "fake_app.hpp"
#include "lib/database_migrations.hpp"
#include "sql_test_support.hpp"

using nlohmann::json;
using namespace sql_test;
using testing_support::Answer;
using testing_support::call_plugin;

namespace {

// A plugin with the app's migrations for "sqlite:murvel.db", started with that database
// preloaded, in a configuration folder of its own.
class SqlPluginTest : public ::testing::Test {
 protected:
  // The previous XDG_CONFIG_HOME is kept so TearDown can restore it; database files then land
  // under the temporary folder, in a com.example.test subfolder.
  void SetUp() override {
    const char* previous = std::getenv("XDG_CONFIG_HOME");
    if (previous) saved_config_home_ = previous;
    ::setenv("XDG_CONFIG_HOME", folder.path().c_str(), 1);
    // preload is a list of URLs that are opened and migrated during initialize, so a failed
    // migration fails the start itself.
    auto started = plugin.initialize(app, json{{"preload", {"sqlite:murvel.db"}}});
    ASSERT_TRUE(started) << started.error();
  }
  // Restores the earlier XDG_CONFIG_HOME, or removes it when none was set, so later tests see the
  // environment unchanged.
  void TearDown() override {
    plugin.shutdown();
    if (saved_config_home_)
      ::setenv("XDG_CONFIG_HOME", saved_config_home_->c_str(), 1);
    else
      ::unsetenv("XDG_CONFIG_HOME");
  }

  // Every command must be answered, even a refused one; ok tells success from refusal, and value
  // holds the result or the error text.
  Answer call(const std::string& command, json args) {
    auto answer = call_plugin(plugin, app, command, std::move(args));
    EXPECT_TRUE(answer.answered) << command;
    return answer;
  }

  // A refusal fails the test but still returns the answer's value, so the failure shows both the
  // query and the error.
  json execute(const std::string& query, json values = json::array()) {
    auto answer =
        call("execute", {{"db", "sqlite:murvel.db"}, {"query", query}, {"values", values}});
    EXPECT_TRUE(answer.ok) << query << ": " << answer.value;
    return answer.value;
  }

  json select(const std::string& query, json values = json::array()) {
    auto answer =
        call("select", {{"db", "sqlite:murvel.db"}, {"query", query}, {"values", values}});
    EXPECT_TRUE(answer.ok) << query << ": " << answer.value;
    return answer.value;
  }

  testing_support::TempFolder folder;
  std::shared_ptr<testing_support::FakeApp> app = std::make_shared<testing_support::FakeApp>();
  // One database URL is paired with its migration list; the plugin applies that list when the URL
  // is loaded.
  shell::plugins::SqlPlugin plugin{{{murvel::kDatabaseUrl, murvel::database_migrations()}}};

 private:
  // An empty optional means the variable was unset, which is different from being set to an empty
  // string.
  std::optional<std::string> saved_config_home_;
};

// Preloading creates the file and records all eight migrations. A later load of the same URL
// succeeds and answers the URL itself.
TEST_F(SqlPluginTest, PreloadCreatesAndMigratesTheFileInTheConfigurationFolder) {
  auto file = folder.path() / "com.example.test" / "murvel.db";
  ASSERT_TRUE(std::filesystem::exists(file));
  auto db = shell::sql::Connection::open(file);
  ASSERT_TRUE(db);
  EXPECT_EQ(integer(**db, "SELECT count(*) FROM _sqlx_migrations WHERE success"), 8);

  auto loaded = call("load", {{"db", "sqlite:murvel.db"}});
  EXPECT_TRUE(loaded.ok);
  EXPECT_EQ(loaded.value, "sqlite:murvel.db");
  // FakeApp counts spawned work, and a positive count shows that database calls ran off the
  // calling thread.
  EXPECT_GT(app->spawned, 0) << "database work must leave the UI thread";
}

TEST_F(SqlPluginTest, StoresBoundValuesVerbatim) {
  // Titles holding SQL text, quotes, placeholder-like tokens, non-ASCII text or nothing must come
  // back exactly, which shows that values are bound rather than pasted into the query.
  const json cases[] = {
      "Robert'); DROP TABLE recordings; --",
      "\"double\" and 'single' quotes; DROP TABLE recordings",
      "$2 ? :name @x",
      "Grüße – 録音 🎙",
      "",
  };
  int n = 0;
  for (const auto& title : cases) {
    auto id = "r" + std::to_string(n++);
    execute("INSERT INTO recordings (id, title) VALUES ($1, $2)", {id, title});
    EXPECT_EQ(select("SELECT title FROM recordings WHERE id = $1", {id}),
              (json::array({{{"title", title}}})));
  }
  // n ends at 5, one row per title, so no title ran as a statement that added or dropped rows.
  EXPECT_EQ(select("SELECT count(*) AS n FROM recordings"), (json::array({{{"n", n}}})));
}

TEST_F(SqlPluginTest, ConvertsValuesBothWays) {
  struct Case {
    json bound;
    json read;
  };
  // Booleans are stored as 1 and 0, and a 64-bit integer too large for a double to hold exactly
  // keeps every digit. Arrays and objects are stored as their compact JSON text.
  const Case cases[] = {
      {nullptr, nullptr},
      {true, 1},
      {false, 0},
      {-9007199254740993LL, -9007199254740993LL},
      {2.5, 2.5},
      {"text", "text"},
      {json::array({1, "a"}), "[1,\"a\"]"},
      {json{{"k", nullptr}}, "{\"k\":null}"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(select("SELECT $1 AS v", {c.bound}), (json::array({{{"v", c.read}}}))) << c.bound;
  }
  // A blob comes back as an array of its byte values.
  EXPECT_EQ(select("SELECT X'00ff10' AS blob"), (json::array({{{"blob", {0, 255, 16}}}})));
}

// answer.keys keeps the object key order, so columns must follow the SELECT list rather than be
// sorted. NULL reads as null, and no rows gives an empty array.
TEST_F(SqlPluginTest, AnswersRowsKeyedByColumnInColumnOrder) {
  execute(
      "INSERT INTO meetings (id, start_time, is_call_event) VALUES ('b', '2024', 1), ('a', NULL, "
      "NULL)");
  auto answer =
      call("select", {{"db", "sqlite:murvel.db"},
                      {"query", "SELECT start_time, is_call_event, id FROM meetings ORDER BY id"}});
  ASSERT_TRUE(answer.ok);
  EXPECT_EQ(answer.keys, (std::vector<std::string>{"start_time", "is_call_event", "id"}));
  EXPECT_EQ(answer.value, json::parse(R"([{"start_time":null,"is_call_event":null,"id":"a"},
                                          {"start_time":"2024","is_call_event":1,"id":"b"}])"));
  EXPECT_EQ(select("SELECT * FROM meetings WHERE id = 'none'"), json::array());
}

TEST_F(SqlPluginTest, ExecuteAnswersRowsAffectedAndLastInsertId) {
  struct Case {
    const char* query;
    json answer;
  };
  // These rows exist only so that the later session delete cascades to a message.
  execute("INSERT INTO ask_murvel_sessions (id, created_at, updated_at) VALUES ('s', 't', 't')");
  execute(
      "INSERT INTO ask_murvel_messages (id, session_id, role, content) VALUES ('m1', 's', 'user', "
      "'a')");
  // The two-row insert makes y rowid 2, and lastInsertId stays 2 because none of the later
  // statements inserts a row.
  const Case cases[] = {
      {"INSERT INTO recordings (id) VALUES ('x'), ('y')",
       {{"rowsAffected", 2}, {"lastInsertId", 2}}},
      // Statements that change no row answer 0, not the count of the one before.
      {"CREATE TABLE IF NOT EXISTS recordings (id TEXT)",
       {{"rowsAffected", 0}, {"lastInsertId", 2}}},
      {"UPDATE recordings SET title = 'z'", {{"rowsAffected", 2}, {"lastInsertId", 2}}},
      {"UPDATE recordings SET title = 'z' WHERE id = 'none'",
       {{"rowsAffected", 0}, {"lastInsertId", 2}}},
      // The cascade to the message is not the statement's own change.
      {"DELETE FROM ask_murvel_sessions WHERE id = 's'",
       {{"rowsAffected", 1}, {"lastInsertId", 2}}},
  };
  for (const auto& c : cases) EXPECT_EQ(execute(c.query), c.answer) << c.query;

  // The execute answer lists rowsAffected before lastInsertId.
  auto answer = call("execute", {{"db", "sqlite:murvel.db"}, {"query", "DELETE FROM recordings"}});
  EXPECT_EQ(answer.keys, (std::vector<std::string>{"rowsAffected", "lastInsertId"}));
}

// BEGIN and its COMMIT or ROLLBACK arrive in separate calls, so the plugin must keep one
// connection across calls; the select inside the transaction sees the uncommitted row.
TEST_F(SqlPluginTest, ATransactionBegunInOneCallIsFinishedByALaterOne) {
  struct Case {
    const char* end;
    json rows_after;
  };
  const Case cases[] = {
      {"ROLLBACK", json::array()},
      {"COMMIT", json::array({{{"id", "kept"}}})},
  };
  // ROLLBACK runs first, leaving the table empty, so the COMMIT case can insert the same id again.
  for (const auto& c : cases) {
    execute("BEGIN");
    execute("INSERT INTO recordings (id) VALUES ('kept')");
    EXPECT_EQ(select("SELECT id FROM recordings"), json::array({{{"id", "kept"}}})) << c.end;
    execute(c.end);
    EXPECT_EQ(select("SELECT id FROM recordings"), c.rows_after) << c.end;
  }
  // Committed means on disk: a connection of its own sees the row.
  auto other = shell::sql::Connection::open(folder.path() / "com.example.test" / "murvel.db");
  ASSERT_TRUE(other);
  EXPECT_EQ(strings(**other, "SELECT id FROM recordings"), std::vector<std::string>{"kept"});
}

// Deleting a message leaves its session. Deleting session s1 cascades to its two messages, and c
// is already gone, so the count falls to 0.
TEST_F(SqlPluginTest, DeletingASessionDeletesItsMessagesButNotTheOtherWayRound) {
  execute(
      "INSERT INTO ask_murvel_sessions (id, created_at, updated_at) VALUES ($1, 't', 't'), ($2, "
      "'t', 't')",
      {"s1", "s2"});
  for (const char* id : {"a", "b"}) {
    execute(
        "INSERT INTO ask_murvel_messages (id, session_id, role, content) VALUES ($1, 's1', 'user', "
        "'q')",
        {id});
  }
  execute(
      "INSERT INTO ask_murvel_messages (id, session_id, role, content) VALUES ('c', 's2', 'user', "
      "'q')");

  execute("DELETE FROM ask_murvel_messages WHERE id = 'c'");
  EXPECT_EQ(select("SELECT id FROM ask_murvel_sessions ORDER BY id"),
            json::parse(R"([{"id":"s1"},{"id":"s2"}])"));
  execute("DELETE FROM ask_murvel_sessions WHERE id = 's1'");
  EXPECT_EQ(select("SELECT count(*) AS n FROM ask_murvel_messages"), json::parse(R"([{"n":0}])"));

  // A message naming a missing session is refused, which shows foreign keys are enforced on the
  // plugin's connection.
  auto orphan = call("execute", {{"db", "sqlite:murvel.db"},
                                 {"query",
                                  "INSERT INTO ask_murvel_messages (id, session_id, role, content) "
                                  "VALUES ('d', 'missing', 'user', 'q')"}});
  EXPECT_FALSE(orphan.ok);
  EXPECT_EQ(orphan.value, "FOREIGN KEY constraint failed");
}

// Each refusal answers ok false with its reason as the value. The reasons cover SQLite's own
// errors, the plugin's checks on statements, parameters and argument keys, and unloaded databases
// and unknown commands.
TEST_F(SqlPluginTest, RejectsBadCallsWithTheirReason) {
  struct Case {
    const char* command;
    json args;
    const char* error;
  };
  const Case cases[] = {
      {"select",
       {{"db", "sqlite:murvel.db"}, {"query", "SELECT * FROM nope"}},
       "no such table: nope"},
      {"select",
       {{"db", "sqlite:murvel.db"}, {"query", "SELEKT 1"}},
       "near \"SELEKT\": syntax error"},
      {"execute",
       {{"db", "sqlite:murvel.db"}, {"query", "INSERT INTO recordings (id) VALUES ('a'), ('a')"}},
       "UNIQUE constraint failed: recordings.id"},
      {"execute",
       {{"db", "sqlite:murvel.db"}, {"query", "DELETE FROM meetings; DROP TABLE meetings"}},
       "a query may hold only one statement"},
      {"select",
       {{"db", "sqlite:murvel.db"}, {"query", "SELECT $1, $3"}, {"values", {1, 2}}},
       "the query uses parameter $3 but only 2 values were given"},
      {"select",
       {{"db", "sqlite:murvel.db"}, {"query", "SELECT :name"}, {"values", {1}}},
       "unsupported query parameter :name: use positional parameters $1, $2, ..."},
      {"select",
       {{"db", "sqlite:murvel.db"}, {"query", "SELECT 1"}, {"values", "1"}},
       "invalid type for key values, expected an array"},
      {"select", {{"db", "sqlite:murvel.db"}}, "missing required key query"},
      {"execute", {{"query", "SELECT 1"}}, "missing required key db"},
      {"select",
       {{"db", "sqlite:other.db"}, {"query", "SELECT 1"}},
       "database sqlite:other.db not loaded"},
      {"load",
       {{"db", "sqlite:../escape.db"}},
       "invalid database URL sqlite:../escape.db: the file must stay in the app's folder"},
      {"drop", {{"db", "sqlite:murvel.db"}}, "Command plugin:sql|drop not found"},
  };
  for (const auto& c : cases) {
    auto answer = call(c.command, c.args);
    EXPECT_FALSE(answer.ok) << c.command << " " << c.args;
    EXPECT_EQ(answer.value, c.error) << c.command << " " << c.args;
  }
  // The refused two-statement query ran neither statement.
  EXPECT_EQ(select("SELECT count(*) AS n FROM sqlite_master WHERE name = 'meetings'"),
            json::parse(R"([{"n":1}])"));
}

// Close answers true and forgets the URL, so a second close is refused as well. Loading again
// reopens the same file with its rows, and a close with no db key still answers true and leaves
// selects refused.
TEST_F(SqlPluginTest, CloseForgetsTheDatabaseUntilItIsLoadedAgain) {
  execute("INSERT INTO recordings (id) VALUES ('r')");
  auto closed = call("close", {{"db", "sqlite:murvel.db"}});
  EXPECT_TRUE(closed.ok);
  EXPECT_EQ(closed.value, true);
  EXPECT_EQ(call("select", {{"db", "sqlite:murvel.db"}, {"query", "SELECT 1"}}).value,
            "database sqlite:murvel.db not loaded");
  EXPECT_EQ(call("close", {{"db", "sqlite:murvel.db"}}).value,
            "database sqlite:murvel.db not loaded");

  EXPECT_TRUE(call("load", {{"db", "sqlite:murvel.db"}}).ok);
  EXPECT_EQ(select("SELECT id FROM recordings"), json::parse(R"([{"id":"r"}])"));
  EXPECT_EQ(call("close", json::object()).value, true);
  EXPECT_FALSE(call("select", {{"db", "sqlite:murvel.db"}, {"query", "SELECT 1"}}).ok);
}

// A second plugin, set up with later.db and two migrations and no preload, migrates the file only
// when a load arrives. The invocation is built by hand so that its callback records the outcome.
TEST_F(SqlPluginTest, ADatabaseLoadedLaterIsMigratedOnItsFirstLoad) {
  shell::plugins::SqlPlugin later{{{"sqlite:later.db", migrations_up_to(2)}}};
  ASSERT_TRUE(later.initialize(app, nullptr));
  auto answer = std::make_shared<Answer>();
  auto invocation = std::make_shared<shell::Invocation>(
      "plugin:sql|load", shell::Payload{false, {{"db", "sqlite:later.db"}}, {}, {}},
      shell::Caller{"main", "app://localhost/", true}, app,
      [answer](bool ok, std::string) { answer->ok = ok; });
  // The assertion right after invoke needs the callback to have run before invoke returns.
  later.invoke("load", invocation, shell::Grant{});
  ASSERT_TRUE(answer->ok);
  auto db = shell::sql::Connection::open(folder.path() / "com.example.test" / "later.db");
  ASSERT_TRUE(db);
  EXPECT_EQ(strings(**db, "SELECT version FROM _sqlx_migrations"),
            (std::vector<std::string>{"1", "2"}));
}

// Migration 6's checksum is spoiled in the preloaded file, and then each fresh start must fail. A
// migration error is prefixed with its URL, while a non-list preload and a non-sqlite URL fail
// with their own messages.
TEST_F(SqlPluginTest, APreloadThatCannotMigrateFailsTheStartWithTheReason) {
  {
    // Scoped so this connection is released before the restarts open the same file.
    auto db = shell::sql::Connection::open(folder.path() / "com.example.test" / "murvel.db");
    ASSERT_TRUE(db);
    run(**db, "UPDATE _sqlx_migrations SET checksum = X'01' WHERE version = 6");
  }
  struct Case {
    json config;
    const char* error;
  };
  const Case cases[] = {
      {{{"preload", {"sqlite:murvel.db"}}},
       "sqlite:murvel.db: migration 6 (create_meetings_table) was applied with a different SQL "
       "text "
       "(checksum mismatch)"},
      {{{"preload", "sqlite:murvel.db"}}, "preload must be a list of database URLs"},
      {{{"preload", {"mysql://db"}}},
       "unsupported database URL mysql://db: only sqlite: URLs are supported"},
  };
  for (const auto& c : cases) {
    shell::plugins::SqlPlugin restarted{{{murvel::kDatabaseUrl, murvel::database_migrations()}}};
    auto started = restarted.initialize(app, c.config);
    ASSERT_FALSE(started) << c.config;
    EXPECT_EQ(started.error(), c.error);
  }
}

}  // namespace

namespace {

// Page statements that would reach past the database: native pointers, other files,
// weaker settings, the migration ledger.
class PageSqlTest : public SqlPluginTest {
 protected:
  // Sends a query with no bound values, as a page would.
  Answer run_page(const std::string& command, const std::string& query) {
    return call(command, {{"db", "sqlite:murvel.db"}, {"query", query}});
  }
};

// Another SQLite file is created next to the app's subfolder. Each statement that would attach it,
// copy the database, loosen its settings or change the ledger must then be refused with its
// message.
TEST_F(PageSqlTest, StatementsThatReachPastTheDatabaseAreRefused) {
  auto elsewhere = folder.path() / "elsewhere.db";
  {
    // Another SQLite file the user can read, as a browser's cookie store would be.
    auto other = shell::sql::Connection::open(elsewhere);
    ASSERT_TRUE(other);
    run(**other, "CREATE TABLE secrets (value TEXT); INSERT INTO secrets VALUES ('cookie');");
  }
  auto copy = folder.path() / "copy.db";
  struct Case {
    const char* command;
    std::string query;
    std::string error;
  };
  // Attaching, detaching and vacuuming share one message, and every ledger change shares another.
  const std::string attach_error = "ATTACH, DETACH and VACUUM are not allowed on this database";
  const std::string ledger_error = "the migration ledger _sqlx_migrations is read-only";
  // The ledger is matched whatever its letter case or main. prefix, and a TEMP table or trigger
  // naming it is refused too.
  const Case cases[] = {
      {"select", "SELECT fts3_tokenizer('evil', x'4141414141414141')",
       "the SQL function fts3_tokenizer is not allowed"},
      {"select", "SELECT fts3_tokenizer('simple')",
       "the SQL function fts3_tokenizer is not allowed"},
      {"select", "SELECT load_extension('/tmp/x.so')",
       "the SQL function load_extension is not allowed"},
      {"execute", "ATTACH DATABASE '" + elsewhere.string() + "' AS other", attach_error},
      {"execute", "ATTACH ':memory:' AS scratch", attach_error},
      {"execute", "DETACH DATABASE main", attach_error},
      {"execute", "VACUUM INTO '" + copy.string() + "'", attach_error},
      {"execute", "VACUUM", attach_error},
      {"execute", "PRAGMA writable_schema = ON",
       "PRAGMA writable_schema cannot be changed on this database"},
      {"execute", "PRAGMA foreign_keys = OFF",
       "PRAGMA foreign_keys cannot be changed on this database"},
      {"execute", "PRAGMA synchronous = OFF",
       "PRAGMA synchronous cannot be changed on this database"},
      {"execute", "PRAGMA journal_mode = WAL",
       "PRAGMA journal_mode cannot be changed on this database"},
      {"execute",
       "INSERT INTO _sqlx_migrations (version, description, success, checksum, execution_time) "
       "VALUES (99, 'x', TRUE, X'00', 1)",
       ledger_error},
      {"execute", "UPDATE _sqlx_migrations SET success = FALSE", ledger_error},
      {"execute", "DELETE FROM main._SQLX_MIGRATIONS", ledger_error},
      {"execute", "DROP TABLE _sqlx_migrations", ledger_error},
      {"execute", "ALTER TABLE _sqlx_migrations RENAME TO old_ledger", ledger_error},
      {"execute", "CREATE TEMP TABLE _sqlx_migrations (version BIGINT)", ledger_error},
      {"execute", "CREATE TRIGGER spoil AFTER INSERT ON _sqlx_migrations BEGIN SELECT 1; END",
       ledger_error},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.query);
    auto answer = run_page(c.command, c.query);
    EXPECT_FALSE(answer.ok);
    EXPECT_EQ(answer.value, c.error);
  }
  // VACUUM INTO was refused before it wrote anything, so no copy exists.
  EXPECT_FALSE(std::filesystem::exists(copy));

  // A trigger body is checked when it would run, as part of the page's statement.
  EXPECT_TRUE(run_page("execute",
                       "CREATE TRIGGER spoil AFTER INSERT ON recordings BEGIN "
                       "DELETE FROM _sqlx_migrations; END")
                  .ok);
  // The insert fires the trigger, and its ledger delete is refused, failing the whole insert with
  // the ledger message.
  auto triggered = run_page("execute", "INSERT INTO recordings (id) VALUES ('r')");
  EXPECT_FALSE(triggered.ok);
  EXPECT_EQ(triggered.value, ledger_error);

  // With the hook off, a tokenizer of the page's choosing is never called.
  auto fts = run_page("execute", "CREATE VIRTUAL TABLE f USING fts3(tokenize=evil)");
  EXPECT_FALSE(fts.ok);
  // The message comes from SQLite's tokenizer lookup, not from the plugin's function check.
  EXPECT_EQ(fts.value, "unknown tokenizer: evil");

  // The settings and the ledger are as the app left them, and the app still migrates.
  EXPECT_EQ(select("PRAGMA foreign_keys"), json::parse(R"([{"foreign_keys":1}])"));
  EXPECT_EQ(select("PRAGMA synchronous"), json::parse(R"([{"synchronous":2}])"));
  EXPECT_EQ(select("SELECT count(*) AS n FROM _sqlx_migrations WHERE success"),
            json::parse(R"([{"n":8}])"));
  // The fixture's plugin is shut down before a second plugin preloads the same file. That start
  // must pass, which shows the ledger is still intact.
  plugin.shutdown();
  shell::plugins::SqlPlugin again{{{murvel::kDatabaseUrl, murvel::database_migrations()}}};
  auto started = again.initialize(app, json{{"preload", {"sqlite:murvel.db"}}});
  EXPECT_TRUE(started) << started.error();
  again.shutdown();
}

TEST_F(PageSqlTest, OrdinaryStatementsAndReadsKeepWorking) {
  const char* allowed[] = {
      "PRAGMA foreign_keys",
      "PRAGMA foreign_keys = ON",
      "PRAGMA table_info(recordings)",
      "SELECT name FROM pragma_table_info('recordings')",
      "PRAGMA integrity_check",
      "SELECT version FROM _sqlx_migrations",
      "SELECT lower('A'), json_extract('{\"a\":1}', '$.a')",
      "CREATE TABLE IF NOT EXISTS scratch (id INTEGER PRIMARY KEY, note TEXT)",
      "CREATE INDEX IF NOT EXISTS scratch_note ON scratch(note)",
      "CREATE TEMP TABLE staging (id TEXT)",
      "CREATE VIRTUAL TABLE notes USING fts5(body)",
      "DROP TABLE scratch",
  };
  for (const char* query : allowed) {
    SCOPED_TRACE(query);
    auto answer = run_page("execute", query);
    EXPECT_TRUE(answer.ok) << answer.value;
  }
}

}  // namespace
