// Key and signature files as the configuration and a release manifest carry them: the
// input both as the base64 text itself and as the file inside it.
#include <sodium.h>

#include <vector>

#include "fuzz_input.hpp"
#include "shell/base64.hpp"
#include "shell/plugins/updater/minisign.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace shell::updater::minisign;
  auto text = fuzzing::text_of(data, size);
  auto file = shell::base64_encode(std::vector<std::uint8_t>(data, data + size));
  const std::uint8_t content[] = {'p', 'r', 'o', 'g', 'r', 'a', 'm'};
  for (std::string_view encoded : {text, std::string_view(file)}) {
    (void)parse_public_key(encoded);
    if (auto signature = parse_signature(encoded)) {
      PublicKey key;
      key.key_id = signature->key_id;
      if (verify(key, *signature, content)) __builtin_trap();  // no key signs with zeros
    }
  }
  return 0;
}
