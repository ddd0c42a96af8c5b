// A page's message on the bridge, and the answer scripts built from what it carried.
#include "fuzz_input.hpp"
#include "shell/ipc_message.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto request = shell::parse_ipc_message(fuzzing::text_of(data, size), "k");
  if (!request) return 0;
  (void)shell::split_plugin_command(request->command);
  (void)shell::event_script(request->command, 1, request->payload.json);
  nlohmann::json copy = request->payload.json;
  if (copy != request->payload.json) __builtin_trap();
  return 0;
}
