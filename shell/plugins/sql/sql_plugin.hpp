#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "../../plugin.hpp"
#include "connection.hpp"
#include "migrations.hpp"

namespace shell::plugins {

// SQLite databases for the page: "load", "select", "execute" and "close" on URLs such as
// "sqlite:app.db" (a file in the app's configuration folder). One connection per
// file, shared by every window, so a transaction begun by one call is continued by the
// next. The configuration's "preload" list is opened during the build.
class SqlPlugin final : public Plugin {
 public:
  // Migrations by database URL. Each list runs once, when its database is first opened.
  explicit SqlPlugin(std::map<std::string, std::vector<sql::Migration>> migrations = {});

  std::string name() const override { return "sql"; }
  Result<void> initialize(const std::shared_ptr<AppHandle>& app,
                          const nlohmann::json& config) override;
  void invoke(const std::string& command, const InvocationPtr& call, const Grant& grant) override;
  void shutdown() override;

 private:
  using ConnectionPtr = std::shared_ptr<sql::Connection>;

  // Thread-safe. Opens the database (and runs its pending migrations) unless it is open.
  Result<ConnectionPtr> open(const std::string& url);
  // Thread-safe. The database a call names, if it was loaded.
  Result<ConnectionPtr> loaded(const std::string& url);
  Result<bool> close(const std::string& url);
  void close_all();

  void load_command(const InvocationPtr& call);
  using StatementWork = std::function<Result<nlohmann::ordered_json>(
      sql::Connection&, const std::string&, const std::vector<sql::Value>&)>;
  // Reads db/query/values, then runs the work on the pool against the loaded database.
  void run_statement(const InvocationPtr& call, StatementWork work);
  void select_command(const InvocationPtr& call);
  void execute_command(const InvocationPtr& call);
  void close_command(const InvocationPtr& call);

  std::mutex mutex_;
  std::filesystem::path folder_;
  std::map<std::string, std::vector<sql::Migration>> registered_;  // by URL, until initialize
  std::map<std::filesystem::path, std::vector<sql::Migration>> pending_;  // by database file
  std::map<std::filesystem::path, ConnectionPtr> open_;
};

}  // namespace shell::plugins
