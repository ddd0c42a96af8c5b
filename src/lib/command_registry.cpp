/*
 * Maps each command name the page can invoke to a body and a run mode, and dispatches incoming
 * invocations through that table. A body reads its arguments with CommandArgs, calls into the
 * audio, permission, overlay, cursor, export and upload code, and returns an Answer holding either
 * ordered JSON or an error. invoke_handler finds the first row with a matching name, wraps the
 * body so its Answer resolves or rejects the invocation, and runs it by mode: at once on the
 * calling thread, queued on the capture thread, or spawned on the app's workers. Test-only rows
 * exist only when SHELL_TEST_HOOKS is defined.
 */
#include "command_registry.hpp"

#include <chrono>
#include <thread>

#include "audio/audio_commands.hpp"
#include "capture_command_thread.hpp"
#include "command_args.hpp"
#include "commands/clear_app_cache.hpp"
#include "commands/debug_info.hpp"
#include "commands/download_audio_file.hpp"
#include "commands/export_recording_assets.hpp"
#include "commands/platform_info.hpp"
#include "commands/recorder_drives.hpp"
#include "commands/upload_file_to_url.hpp"
#include "cursor/cursor_tracker.hpp"
#include "overlay/card_commands.hpp"
#include "overlay/overlay_commands.hpp"
#include "own_command_checks.hpp"
#include "permissions/mod/permission_commands.hpp"
#include "recording_state.hpp"
#include "shell/acl/path_scope.hpp"
#include "shell/acl/session_paths.hpp"
#include "shell/app_folders.hpp"
#include "shell/app_handle.hpp"
#include "shell/context.hpp"
#include "shell/core/app_core.hpp"

namespace murvel {
namespace {

// Binds the read's result to `variable` and returns its error from the enclosing body, so a
// command stops at its first bad argument; later lines use *variable.
#define MURVEL_READ(variable, read) \
  auto variable = (read);           \
  if (!variable) return shell::make_error(variable.error())

// Row builders; the mode picked here decides where invoke_handler runs the body.
CommandEntry sync(std::string_view name, CommandBody body) {
  return {name, Mode::Sync, std::move(body)};
}
CommandEntry async(std::string_view name, CommandBody body) {
  return {name, Mode::Async, std::move(body)};
}
CommandEntry capture(std::string_view name, CommandBody body) {
  return {name, Mode::Capture, std::move(body)};
}

// Used by rows that always refuse on this platform.
Answer fails_with(const char* text) {
  return shell::make_error(text);
}
// JSON null is the answer of commands that have nothing to return.
Answer none() {
  return nlohmann::ordered_json(nullptr);
}

const std::string& identifier_of(const shell::Invocation& call) {
  return call.app()->config().identifier;
}

// Collapses a void outcome into a null answer or its error.
Answer none_or_error(const shell::Result<void>& done) {
  if (!done) return shell::make_error(done.error());
  return none();
}

// Where recordings are kept until they are uploaded.
shell::Result<std::filesystem::path> local_recordings_folder(const shell::Invocation& call) {
  auto folders = shell::resolve_app_folders(identifier_of(call));
  if (!folders) return shell::make_error(folders.error());
  // e.g. a data folder D gives D/local_recordings; nothing here creates it.
  return folders->data / "local_recordings";
}

// Each permission command works on a platform set of its own, so overlapping ones share nothing.
permissions::PermissionPlatform permission_platform_of(const shell::Invocation& call) {
  const auto& config = call.app()->config();
  return permissions::make_permission_platform({config.product_name, config.identifier});
}

// Folders are looked up on every call: the user may move them while the app runs.
OutputPathRules output_path_rules(const shell::Invocation& call) {
  // The session is captured by value into the check; with no session, or a path that cannot be
  // normalized, the check answers false.
  auto session = call.app()->session_paths();
  return {resolve_known_folders(), [session](const std::filesystem::path& candidate) {
            auto normalized = shell::acl::normalize_path(candidate);
            return session && normalized && session->is_save_target(*normalized);
          }};
}

// A written path is answered as a JSON string.
Answer path_or_error(const shell::Result<std::string>& written) {
  if (!written) return shell::make_error(written.error());
  return nlohmann::ordered_json(*written);
}

}  // namespace

// Built once on the first call and shared by every dispatch; lookups scan it in order and stop at
// the first match, so a repeated name would only ever reach its first row.
const std::vector<CommandEntry>& command_table() {
  // One row per command, kept in this layout for reading down the names.
  // clang-format off
  static const std::vector<CommandEntry> table = {
      // Application shell.
      sync("get_platform_info", [](const shell::Invocation&) -> Answer {
        auto info = get_platform_info();
        if (!info) return shell::make_error(info.error());
        return to_json(*info);
      }),
      sync("set_recording_state", [](const shell::Invocation& call) -> Answer {
        MURVEL_READ(is_recording, CommandArgs(call).boolean("isRecording"));
        // Only sets the shared recording flag, so it can answer at once.
        set_recording_running(*is_recording);
        return none();
      }),
      async("get_debug_info", [](const shell::Invocation& call) -> Answer {
        return to_json(get_debug_info(call.app()->config().version, identifier_of(call)));
      }),
      async("clear_app_cache", [](const shell::Invocation& call) -> Answer {
        auto cleared = clear_app_cache(identifier_of(call));
        if (!cleared) return shell::make_error(cleared.error());
        return none();
      }),

      // Permissions.
      async("check_permission_status", [](const shell::Invocation& call) -> Answer {
        MURVEL_READ(permission, CommandArgs(call).permission("permission"));
        // The permission is read first, so a bad name rejects before any platform set is built.
        auto platform = permission_platform_of(call);
        return permissions::to_json(permissions::check_permission(platform, *permission));
      }),
      async("check_all_permissions", [](const shell::Invocation& call) -> Answer {
        auto platform = permission_platform_of(call);
        return permissions::check_all_permissions(platform);
      }),
      async("request_permission", [](const shell::Invocation& call) -> Answer {
        MURVEL_READ(permission, CommandArgs(call).permission("permission"));
        auto platform = permission_platform_of(call);
        return none_or_error(permissions::request_permission(platform, *permission));
      }),
      async("open_system_settings", [](const shell::Invocation& call) -> Answer {
        MURVEL_READ(permission, CommandArgs(call).permission("permission"));
        auto platform = permission_platform_of(call);
        return none_or_error(permissions::open_system_settings(platform, *permission));
      }),
      async("set_autostart_enabled", [](const shell::Invocation& call) -> Answer {
        MURVEL_READ(enabled, CommandArgs(call).boolean("enabled"));
        auto platform = permission_platform_of(call);
        return none_or_error(permissions::set_autostart(*platform.start_at_login, *enabled));
      }),

      // Audio capture. A start waits for its capture to run, in order on the capture thread.
      capture("start_all_audio_capture", [](const shell::Invocation& call) -> Answer {
        // Every row in this group, the read-only queries included, goes through the capture queue,
        // so a query waits behind any start queued before it and answers in call order.
        return none_or_error(audio::start_all_audio_capture(call.app()));
      }),
      capture("start_audio_capture", [](const shell::Invocation& call) -> Answer {
        MURVEL_READ(bundle_id, CommandArgs(call).string("bundleId"));
        return none_or_error(audio::start_audio_capture(call.app(), *bundle_id));
      }),
      capture("stop_audio_capture", [](const shell::Invocation&) {
        // A stop is queued as well, so it cannot overtake a start called before it.
        audio::stop_audio_capture();
        return none();
      }),
      capture("is_capturing_audio", [](const shell::Invocation&) -> Answer { return nlohmann::ordered_json(audio::is_capturing_audio()); }),
      capture("list_audio_apps", [](const shell::Invocation&) -> Answer {
        auto list = nlohmann::ordered_json::array();
        for (const auto& app : audio::list_audio_apps()) list.push_back(audio::to_json(app));
        return list;
      }),
      capture("get_default_output_device", [](const shell::Invocation&) -> Answer {
        auto name = audio::get_default_output_device();
        // Without a default output device the answer is null, not an error.
        return name ? nlohmann::ordered_json(*name) : nlohmann::ordered_json(nullptr);
      }),
      capture("list_mic_devices", [](const shell::Invocation&) -> Answer {
        auto list = nlohmann::ordered_json::array();
        for (const auto& device : audio::list_mic_devices()) list.push_back(audio::to_json(device));
        return list;
      }),
      capture("start_mic_capture", [](const shell::Invocation& call) -> Answer {
        auto started = audio::start_mic_capture(call.app());
        if (!started) return shell::make_error(started.error());
        return audio::to_json(*started);
      }),
      capture("start_mic_capture_device", [](const shell::Invocation& call) -> Answer {
        MURVEL_READ(device_id, CommandArgs(call).string("deviceId"));
        auto started = audio::start_mic_capture_device(call.app(), *device_id);
        if (!started) return shell::make_error(started.error());
        return audio::to_json(*started);
      }),
      capture("stop_mic_capture", [](const shell::Invocation&) {
        audio::stop_mic_capture();
        return none();
      }),
      capture("is_mic_capturing", [](const shell::Invocation&) -> Answer { return nlohmann::ordered_json(audio::is_mic_capturing()); }),

      // Uploads. A transfer takes as long as it takes, so it never holds the command thread.
      async("upload_file_to_url", [](const shell::Invocation& call) -> Answer {
        CommandArgs args(call);
        // All three are required strings; the first missing or mistyped one rejects the call
        // before any transfer starts.
        MURVEL_READ(file_path, args.string("filePath"));
        MURVEL_READ(url, args.string("url"));
        MURVEL_READ(content_type, args.string("contentType"));
        return none_or_error(upload_file_to_url({*file_path, *url, *content_type}, own_command_guard(*call.app())));
      }),

      // Recording spools: both captures' audio goes to disk as it is captured.
      sync("start_recording_spool", [](const shell::Invocation& call) -> Answer {
        CommandArgs args(call);
        MURVEL_READ(session_id, args.string("sessionId"));
        MURVEL_READ(user_id, args.optional_string("userId"));
        MURVEL_READ(folder, local_recordings_folder(call));
        // Start time in milliseconds since the Unix epoch, stored with the session id and the user
        // id; an absent or null userId is passed on as an empty optional.
        auto now = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch());
        return none_or_error(audio::recording_spools().begin(*folder, {*session_id, now.count(), *user_id}));
      }),
      sync("set_recording_spool_paused", [](const shell::Invocation& call) -> Answer {
        MURVEL_READ(paused, CommandArgs(call).boolean("paused"));
        audio::recording_spools().set_paused(*paused);
        return none();
      }),
      async("finish_recording_spool", [](const shell::Invocation& call) -> Answer {
        MURVEL_READ(session_id, CommandArgs(call).string("sessionId"));
        MURVEL_READ(folder, local_recordings_folder(call));
        auto finished = audio::recording_spools().finish(*folder, *session_id);
        if (!finished) return shell::make_error(finished.error());
        return audio::to_json(*finished);
      }),
      sync("discard_recording_spool", [](const shell::Invocation& call) -> Answer {
        MURVEL_READ(session_id, CommandArgs(call).string("sessionId"));
        MURVEL_READ(folder, local_recordings_folder(call));
        return none_or_error(audio::recording_spools().discard(*folder, *session_id));
      }),
      sync("list_interrupted_recordings", [](const shell::Invocation& call) -> Answer {
        MURVEL_READ(folder, local_recordings_folder(call));
        auto list = nlohmann::ordered_json::array();
        // One element per interrupted spool found in the folder; none gives an empty array.
        for (const auto& found : audio::recording_spools().interrupted(*folder)) list.push_back(audio::to_json(found));
        return list;
      }),

      // Recorder drive. Polled every few seconds, so it only reads labels, never contents.
      sync("get_murvel_drive_locations", [](const shell::Invocation& call) -> Answer {
        // The volumes are listed afresh on every poll and narrowed to recorder roots.
        auto roots = recorder_roots(*system_volumes());
        // A recorder mounted where the configured mount places do not reach (another label
        // case, another mount folder) is still the drive the user plugged in: the file
        // plugin and our own commands may reach it for the rest of this run.
        if (auto session = call.app()->session_paths()) {
          // A root that cannot be added is ignored, so the poll still answers; without a session
          // the roots are returned but nothing is added.
          for (const auto& root : roots) (void)session->add_folder(root);
        }
        return nlohmann::ordered_json(roots);
      }),

      // Meeting detection and audio monitoring exist only on macOS.
      sync("start_meeting_detection", [](const shell::Invocation&) { return fails_with("Meeting detection is only supported on macOS"); }),
      sync("stop_meeting_detection", [](const shell::Invocation&) { return none(); }),
      sync("check_meeting_now", [](const shell::Invocation&) { return none(); }),
      sync("is_detecting_meetings", [](const shell::Invocation&) -> Answer { return nlohmann::ordered_json(false); }),
      sync("set_meeting_detection_debug", [](const shell::Invocation& call) -> Answer {
        // The flag is read only so that a missing or non-boolean `enabled` still rejects the call;
        // its value is then dropped.
        MURVEL_READ(enabled, CommandArgs(call).boolean("enabled"));
        return none();
      }),
      sync("is_meeting_detection_debug_enabled", [](const shell::Invocation&) -> Answer { return nlohmann::ordered_json(false); }),
      sync("get_automation_denied_browsers", [](const shell::Invocation&) -> Answer { return nlohmann::ordered_json::array(); }),
      sync("start_audio_monitoring", [](const shell::Invocation&) { return fails_with("Audio monitoring is only supported on macOS"); }),
      sync("stop_audio_monitoring", [](const shell::Invocation&) { return none(); }),
      sync("is_monitoring_audio", [](const shell::Invocation&) -> Answer { return nlohmann::ordered_json(false); }),

      // Satellite windows: the recording overlay, the prompt and popup cards, the main window.
      async("create_overlay_window", [](const shell::Invocation& call) { return none_or_error(overlay::create_overlay_window(*call.app())); }),
      async("show_overlay_window", [](const shell::Invocation& call) { return none_or_error(overlay::show_overlay_window(*call.app())); }),
      async("close_overlay_window", [](const shell::Invocation& call) { return none_or_error(overlay::close_overlay_window(*call.app())); }),
      async("set_overlay_size", [](const shell::Invocation& call) -> Answer {
        CommandArgs args(call);
        // Any JSON number is accepted and passed as a double; either dimension missing rejects
        // before the overlay is touched.
        MURVEL_READ(width, args.number("width"));
        MURVEL_READ(height, args.number("height"));
        return none_or_error(overlay::set_overlay_size(*call.app(), *width, *height));
      }),
      async("set_overlay_ignore_cursor", [](const shell::Invocation& call) -> Answer {
        MURVEL_READ(ignore, CommandArgs(call).boolean("ignore"));
        return none_or_error(overlay::set_overlay_ignore_cursor(*call.app(), *ignore));
      }),
      async("focus_main_window", [](const shell::Invocation& call) { return none_or_error(overlay::focus_main_window(*call.app())); }),
      async("hide_main_window", [](const shell::Invocation& call) { return none_or_error(overlay::hide_main_window(*call.app())); }),
      async("ensure_notification_window", [](const shell::Invocation& call) { return none_or_error(overlay::ensure_notification_window(*call.app())); }),
      async("create_notification_window", [](const shell::Invocation& call) { return none_or_error(overlay::create_notification_window(*call.app())); }),
      async("close_notification_window", [](const shell::Invocation& call) { return none_or_error(overlay::close_notification_window(*call.app())); }),
      async("set_notification_size", [](const shell::Invocation& call) -> Answer {
        CommandArgs args(call);
        MURVEL_READ(width, args.number("width"));
        MURVEL_READ(height, args.number("height"));
        return none_or_error(overlay::set_notification_size(*call.app(), *width, *height));
      }),
      async("create_popup_window", [](const shell::Invocation& call) { return none_or_error(overlay::create_popup_window(*call.app())); }),
      async("close_popup_window", [](const shell::Invocation& call) { return none_or_error(overlay::close_popup_window(*call.app())); }),
      async("set_popup_size", [](const shell::Invocation& call) -> Answer {
        CommandArgs args(call);
        MURVEL_READ(width, args.number("width"));
        MURVEL_READ(height, args.number("height"));
        return none_or_error(overlay::set_popup_size(*call.app(), *width, *height));
      }),
      async("create_auto_record_popup", [](const shell::Invocation& call) -> Answer {
        CommandArgs args(call);
        // Both names are required strings, handed to the popup as given.
        MURVEL_READ(platform, args.string("platform"));
        MURVEL_READ(display_name, args.string("platformDisplayName"));
        return none_or_error(overlay::create_auto_record_popup(*call.app(), *platform, *display_name));
      }),
      async("close_auto_record_popup", [](const shell::Invocation& call) { return none_or_error(overlay::close_auto_record_popup(*call.app())); }),

      // Cursor tracking: one joined thread at most.
      async("start_cursor_tracking", [](const shell::Invocation& call) { return none_or_error(cursor::cursor_tracker().start(call.app())); }),
      async("stop_cursor_tracking", [](const shell::Invocation&) {
        cursor::cursor_tracker().stop();
        return none();
      }),

      // Exports. Both run on the worker pool: an export of a long recording must not hold
      // the command thread, where the audio commands wait.
      async("download_audio_file", [](const shell::Invocation& call) -> Answer {
        CommandArgs args(call);
        MURVEL_READ(url, args.string("url"));
        MURVEL_READ(filename, args.string("filename"));
        MURVEL_READ(output_path, args.optional_string("outputPath"));
        // An absent or null outputPath reaches the download as an empty optional; the written path
        // is the answer.
        return path_or_error(download_audio_file({*url, *filename, *output_path}, output_path_rules(call)));
      }),
      async("export_recording_assets", [](const shell::Invocation& call) -> Answer {
        CommandArgs args(call);
        MURVEL_READ(zip_name, args.string("zipName"));
        // The entries are moved into the request, and their data still views this call's
        // arguments, so the request must not outlive the invocation.
        MURVEL_READ(entries, args.export_files("entries"));
        MURVEL_READ(output_path, args.optional_string("outputPath"));
        return path_or_error(export_recording_assets({*zip_name, std::move(*entries), *output_path}, output_path_rules(call)));
      }),

#ifdef SHELL_TEST_HOOKS
      // Lets tests hold the command thread busy and watch the UI thread keep painting.
      sync("__test_block_command_thread", [](const shell::Invocation& call) -> Answer {
        MURVEL_READ(ms, CommandArgs(call).number("ms"));
        // The double is truncated to whole milliseconds, e.g. 250.9 sleeps 250 ms; a negative
        // value returns at once.
        std::this_thread::sleep_for(std::chrono::milliseconds(static_cast<long>(*ms)));
        return none();
      }),
      // Picks a menu or tray item as the user would; the app builds no menu of its own.
      sync("__test_activate_menu_item", [](const shell::Invocation& call) -> Answer {
        MURVEL_READ(id, CommandArgs(call).string("id"));
        call.app()->activate_menu_item(*id);
        return none();
      }),
      // Opens a window the way the recording features will, so tests can close it with main.
      sync("__test_open_window", [](const shell::Invocation& call) -> Answer {
        MURVEL_READ(label, CommandArgs(call).string("label"));
        // A frameless, transparent, always-on-top 420 by 96 window showing overlay.html under the
        // given label, without focus, shadow or taskbar entry.
        shell::WindowOptions options;
        options.label = *label;
        options.page = "overlay.html";
        options.width = 420;
        options.height = 96;
        options.resizable = false;
        options.transparent = true;
        options.decorations = false;
        options.always_on_top = true;
        options.focused = false;
        options.skip_taskbar = true;
        options.shadow = false;
        auto window = call.app()->create_window(options);
        // Only a creation failure is reported; the window itself is not answered.
        if (!window) return shell::make_error(window.error());
        return none();
      }),
      // What each window's page was given: {label: {event: count}}.
      sync("__test_event_deliveries", [](const shell::Invocation& call) -> Answer {
        // The delivery counts live on the concrete shell core, so any other app implementation
        // answers "no shell core".
        auto* core = dynamic_cast<shell::core::AppCore*>(call.app().get());
        if (!core) return shell::make_error("no shell core");
        return nlohmann::ordered_json(core->events().delivered());
      }),
#endif
  };
  return table;
  // clang-format on
}

// Returns false only when no row has this name, leaving the invocation unanswered for other
// handlers; true means it was answered, queued or spawned.
bool invoke_handler(const shell::InvocationPtr& call) {
  for (const auto& entry : command_table()) {
    if (entry.name != call->command()) continue;
    // Captures the invocation pointer and a copy of the body by value, so the job stays valid
    // after this call returns and on whichever thread runs it.
    auto run = [call, body = entry.body] {
      auto answer = body(*call);
      // Each run ends in exactly one resolve or reject; resolve_ordered receives the ordered JSON
      // built by the body.
      if (answer)
        call->resolve_ordered(*answer);
      else
        call->reject(answer.error());
    };
    switch (entry.mode) {
      case Mode::Sync:
        // Runs before invoke_handler returns, so a slow sync body holds the calling thread for its
        // whole length.
        run();
        break;
      case Mode::Capture:
        // Once stop_capture_command_thread has run, the queue drops the job, so this invocation is
        // never answered.
        post_capture_command(std::move(run));
        break;
      case Mode::Async:
        // Handed to the app's spawn; the answer arrives whenever the body finishes, independent of
        // this thread.
        call->app()->spawn(std::move(run));
        break;
    }
    return true;
  }
  return false;
}

}  // namespace murvel
