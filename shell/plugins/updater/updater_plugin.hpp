#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "shell/plugin.hpp"

namespace shell::plugins {

// In-app updates: `check` reads the release manifest and answers a newer release (or
// null); `download_and_install` downloads it, verifies its minisign signature against the
// configured key and puts it in place of the installed program. Restarting into it is the
// process plugin's job, which the page calls once no recording is running.
class UpdaterPlugin final : public Plugin {
 public:
  // `program`: the file an update replaces; empty means the running program.
  explicit UpdaterPlugin(std::filesystem::path program = {});
  ~UpdaterPlugin() override;

  std::string name() const override { return "updater"; }
  Result<void> initialize(const std::shared_ptr<AppHandle>& app,
                          const nlohmann::json& config) override;
  void invoke(const std::string& command, const InvocationPtr& call, const Grant& grant) override;

  struct State;

 private:
  std::filesystem::path program_;
  std::shared_ptr<State> state_;
};

// The event `download_and_install` of update `rid` sends to the calling window:
// {"event": "Started", "data": {"contentLength"?}}, {"event": "Progress", "data":
// {"chunkLength"}} and, once every byte arrived, {"event": "Finished"}.
std::string update_progress_event(std::int64_t rid);

}  // namespace shell::plugins
