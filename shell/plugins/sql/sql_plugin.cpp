/*
 * Serves SQLite databases to the page through the shell's plugin interface. initialize resolves
 * the app's configuration folder, keys each registered migration list by its database file in
 * pending_, and opens the preloaded databases. load opens a database and runs its pending
 * migrations. select and execute run one statement on an already loaded connection, and close
 * drops connections. Each command's database work runs through the app's spawn, and open_ is only
 * touched under mutex_.
 */
#include "sql_plugin.hpp"

#include "../../app_folders.hpp"
#include "../../app_handle.hpp"
#include "../../context.hpp"
#include "../plugin_args.hpp"
#include "database_url.hpp"
#include "json_values.hpp"

namespace shell::plugins {

SqlPlugin::SqlPlugin(std::map<std::string, std::vector<sql::Migration>> migrations)
    : registered_(std::move(migrations)) {}

Result<void> SqlPlugin::initialize(const std::shared_ptr<AppHandle>& app,
                                   const nlohmann::json& config) {
  auto folders = resolve_app_folders(app->config().identifier);
  if (!folders) return make_error(folders.error());
  // This must be set before any open, including the preload loop below, because every URL resolves
  // against it.
  folder_ = folders->config;
  for (auto& [url, migrations] : registered_) {
    auto file = sql::database_file(url, folder_);
    if (!file) return make_error(file.error());
    // Keyed by the normalized file, so "sqlite:a.db" and "sqlite:./a.db" share one entry, and the
    // URL that sorts later replaces the earlier list.
    pending_[*file] = std::move(migrations);
  }
  registered_.clear();

  // A config that is not an object, or that has no "preload", opens nothing here.
  auto preload = config.is_object() && config.contains("preload") ? config["preload"]
                                                                  : nlohmann::json::array();
  if (!preload.is_array()) return make_error("preload must be a list of database URLs");
  for (const auto& url : preload) {
    if (!url.is_string()) return make_error("preload must be a list of database URLs");
    if (auto opened = open(url.get<std::string>()); !opened) return make_error(opened.error());
  }
  return {};
}

void SqlPlugin::shutdown() {
  close_all();
}

void SqlPlugin::close_all() {
  std::lock_guard lock(mutex_);
  open_.clear();
}

Result<SqlPlugin::ConnectionPtr> SqlPlugin::open(const std::string& url) {
  auto file = sql::database_file(url, folder_);
  if (!file) return make_error(file.error());
  std::lock_guard lock(mutex_);
  // Keyed by file, so differently spelled URLs for one file get the same connection.
  if (auto found = open_.find(*file); found != open_.end()) return found->second;
  // The lock stays held while opening and migrating, so a concurrent open of the same file waits
  // and then finds it in open_.
  auto connection = sql::Connection::open(*file);
  if (!connection) return make_error(connection.error());
  // A list stays pending until it ran through, so a database that failed to migrate is
  // never handed out half-way.
  if (auto migrations = pending_.find(*file); migrations != pending_.end()) {
    auto applied = sql::apply_migrations(**connection, migrations->second);
    if (!applied) return make_error(url + ": " + applied.error());
    pending_.erase(migrations);
  }
  // Not reached when migrating fails. Nothing is stored in open_ in that case, so the next load
  // tries again.
  return open_[*file] = std::move(*connection);
}

Result<SqlPlugin::ConnectionPtr> SqlPlugin::loaded(const std::string& url) {
  auto file = sql::database_file(url, folder_);
  if (!file) return make_error(file.error());
  std::lock_guard lock(mutex_);
  // This does not open the database: select and execute fail with "not loaded" until a load for
  // the same file has succeeded.
  auto found = open_.find(*file);
  if (found == open_.end()) return make_error("database " + url + " not loaded");
  return found->second;
}

Result<bool> SqlPlugin::close(const std::string& url) {
  auto file = sql::database_file(url, folder_);
  if (!file) return make_error(file.error());
  std::lock_guard lock(mutex_);
  // A call still running on the connection keeps it alive until it has answered.
  if (open_.erase(*file) == 0) return make_error("database " + url + " not loaded");
  return true;
}

// Dispatches by command name; the grant is not consulted here, and unknown commands are rejected.
void SqlPlugin::invoke(const std::string& command, const InvocationPtr& call, const Grant&) {
  if (command == "load") return load_command(call);
  if (command == "select") return select_command(call);
  if (command == "execute") return execute_command(call);
  if (command == "close") return close_command(call);
  reject_unknown(call);
}

void SqlPlugin::load_command(const InvocationPtr& call) {
  auto db = string_arg(*call, "db");
  if (!db) return call->reject(db.error());
  // The URL is captured by value and the call is shared, so both outlive this function until the
  // spawned work answers.
  call->app()->spawn([this, call, url = *db] {
    auto opened = open(url);
    // Resolves with the URL as the page gave it, not with the resolved file path.
    opened ? call->resolve(url) : call->reject(opened.error());
  });
}

namespace {

// What select and execute both take: the database, one statement and its values.
struct Statement {
  std::string url;
  std::string sql;
  std::vector<sql::Value> values;
};

Result<Statement> read_statement(const Invocation& call) {
  auto db = string_arg(call, "db");
  if (!db) return make_error(db.error());
  auto query = string_arg(call, "query");
  if (!query) return make_error(query.error());
  // An absent "values" gives an empty list; a non-array rejects the call.
  auto values = sql::values_from_json(json_arg(call, "values"));
  if (!values) return make_error(values.error());
  return Statement{*db, *query, std::move(*values)};
}

}  // namespace

void SqlPlugin::run_statement(const InvocationPtr& call, StatementWork work) {
  auto statement = read_statement(*call);
  if (!statement) return call->reject(statement.error());
  call->app()->spawn([this, call, statement = std::move(*statement), work = std::move(work)] {
    // The connection is looked up when the work runs, so a close that lands first makes this call
    // fail with "not loaded".
    auto connection = loaded(statement.url);
    if (!connection) return call->reject(connection.error());
    auto answer = work(**connection, statement.sql, statement.values);
    answer ? call->resolve_ordered(*answer) : call->reject(answer.error());
  });
}

void SqlPlugin::select_command(const InvocationPtr& call) {
  run_statement(call,
                [](sql::Connection& connection, const std::string& query,
                   const std::vector<sql::Value>& values) -> Result<nlohmann::ordered_json> {
                  auto rows = connection.select(query, values);
                  if (!rows) return make_error(rows.error());
                  auto answer = nlohmann::ordered_json::array();
                  for (const auto& row : *rows) answer.push_back(sql::row_to_json(row));
                  return answer;
                });
}

void SqlPlugin::execute_command(const InvocationPtr& call) {
  run_statement(call,
                [](sql::Connection& connection, const std::string& query,
                   const std::vector<sql::Value>& values) -> Result<nlohmann::ordered_json> {
                  auto changes = connection.execute(query, values);
                  if (!changes) return make_error(changes.error());
                  nlohmann::ordered_json answer;
                  answer["rowsAffected"] = changes->rows_affected;
                  answer["lastInsertId"] = changes->last_insert_id;
                  return answer;
                });
}

void SqlPlugin::close_command(const InvocationPtr& call) {
  auto db = optional_string_arg(*call, "db");
  call->app()->spawn([this, call, db] {
    // Without a "db" argument, every database is closed and the call still resolves true.
    if (!db) {
      close_all();
      return call->resolve(true);
    }
    auto closed = close(*db);
    closed ? call->resolve(true) : call->reject(closed.error());
  });
}

}  // namespace shell::plugins
