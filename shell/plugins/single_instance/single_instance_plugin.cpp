/*
 * On initialize, claims the channel named by the app's identifier in the user's default folder. A
 * secondary sends its own arguments and working folder to the primary and exits with 0. The
 * primary listens and posts each message to the callback on the main thread. The plugin serves no
 * page commands.
 */
#include "single_instance_plugin.hpp"

#include <unistd.h>

#include <filesystem>

#include "../../app_handle.hpp"
#include "../../context.hpp"
#include "../../linux/process_args.hpp"
#include "../plugin_args.hpp"

namespace shell::plugins {

Result<void> SingleInstancePlugin::initialize(const std::shared_ptr<AppHandle>& app,
                                              const nlohmann::json&) {
  auto channel =
      InstanceChannel::claim(InstanceChannel::default_folder(), app->config().identifier);
  if (!channel) return make_error(channel.error());
  channel_ = std::move(*channel);

  if (!channel_->is_primary()) {
    // If the working folder cannot be read, cwd is sent empty rather than failing the hand-over.
    std::error_code ignored;
    InstanceMessage message{linux_process::own_arguments(),
                            std::filesystem::current_path(ignored).string()};
    auto sent = channel_->send(message);
    if (!sent)
      return make_error("another instance is running but cannot be reached: " + sent.error());
    app->exit_now(0);
  }

  // The listening thread holds only a weak reference, so messages that arrive after the app is
  // gone, or when no callback was given, are dropped.
  std::weak_ptr<AppHandle> weak = app;
  return channel_->listen([weak, callback = callback_](InstanceMessage message) {
    auto app = weak.lock();
    if (!app || !callback) return;
    app->run_on_main([app, callback, message = std::move(message)] {
      callback(app, message.args, message.cwd);
    });
  });
}

void SingleInstancePlugin::invoke(const std::string&, const InvocationPtr& call, const Grant&) {
  // The plugin has no commands, so every invoke is rejected.
  reject_unknown(call);
}

}  // namespace shell::plugins
