// What any process of the user can write to the single-instance socket.
#include "fuzz_input.hpp"
#include "shell/plugins/single_instance/instance_message.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace shell::plugins;
  auto message = parse_instance_message(fuzzing::text_of(data, size));
  if (!message) return 0;
  // What a second start sends must read back as it was.
  auto again = parse_instance_message(instance_message_text(*message));
  if (!again || again->args != message->args || again->cwd != message->cwd) __builtin_trap();
  return 0;
}
