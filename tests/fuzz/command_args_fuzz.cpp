// The named arguments of a call, read by the app's commands and the shell's plugins.
#include "fuzz_input.hpp"
#include "lib/command_args.hpp"
#include "shell/ipc_message.hpp"
#include "shell/plugins/plugin_args.hpp"
#include "shell/plugins/sql/json_values.hpp"

// Parses the input as a bridge message and runs every argument reader of both the app and the
// plugins on a few keys, only to catch crashes; results are discarded.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto request = shell::parse_ipc_message(fuzzing::text_of(data, size), "k");
  if (!request) return 0;
  // The reply callback ignores its arguments, since nothing is answered.
  shell::Invocation call(request->command, std::move(request->payload), {}, nullptr,
                         [](bool, std::string) {});
  murvel::CommandArgs args(call);
  for (const char* key : {"a", "path", "values", "permission"}) {
    (void)args.string(key);
    (void)args.optional_string(key);
    (void)args.boolean(key);
    (void)args.number(key);
    (void)args.permission(key);
    (void)shell::plugins::string_arg(call, key);
    (void)shell::plugins::bool_arg(call, key);
    (void)shell::plugins::number_arg(call, key);
    (void)shell::plugins::optional_string_arg(call, key);
    // Parsing SQL values from whatever JSON sits under the key, then touching each value's index,
    // exercises each element that was built.
    if (auto values = shell::sql::values_from_json(shell::plugins::json_arg(call, key))) {
      for (const auto& value : *values) (void)value.index();
    }
  }
  return 0;
}
