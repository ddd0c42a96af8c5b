/*
 * Runs the real PulseMicrophoneProbe inside the fake platform against sound servers started for
 * the test. Each case points PULSE_SERVER somewhere else. A server with a virtual microphone gives
 * granted. A server whose default source only monitors and an unreachable socket both give
 * notdetermined with one diagnostic, whose text after the prefix is also the status's reason.
 */
#include "permissions/linux/pulse_microphone_probe.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "fake_permission_platform.hpp"
#include "permissions/mod/permission_commands.hpp"

using namespace murvel::permissions;

namespace {

// The rigs' addresses come from ctest (cmake/PulseRig.cmake).
std::string rig_server(const char* variable) {
  const char* server = std::getenv(variable);
  // An unset variable gives an empty string, which makes the test skip.
  return server ? server : "";
}

struct Case {
  const char* name;
  std::string server;
  std::string status;
  std::string diagnostic_prefix;  // empty: no line
};

TEST(PulseMicrophoneProbe, AnswersFromARealServer) {
  auto with_microphone = rig_server("PULSE_RIG_SERVER");
  auto without_microphone = rig_server("PULSE_RIG_WITHOUT_MICROPHONE_SERVER");
  if (with_microphone.empty() || without_microphone.empty())
    GTEST_SKIP() << "run through ctest, which starts the rigs";

  const std::vector<Case> cases = {
      {"virtual microphone", with_microphone, "granted", ""},
      {"only monitors", without_microphone, "notdetermined",
       "Microphone check error: No input device available: the default source speakers.monitor "
       "only monitors"},
      {"no server", "unix:/nonexistent/murvel-test/native", "notdetermined",
       "Microphone check error: No input device available: no sound server is running ("},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    setenv("PULSE_SERVER", c.server.c_str(), 1);
    testing_support::PlatformScript script;
    testing_support::PlatformLog log;
    auto platform = testing_support::fake_platform(script, log);
    // Only the microphone hook is real; the other fakes still write to log.
    platform.microphone = std::make_unique<PulseMicrophoneProbe>("Murvel tests");
    auto status = check_permission(platform, PermissionType::Microphone);
    EXPECT_EQ(to_string(status.status), c.status);
    if (c.diagnostic_prefix.empty()) {
      // The streamed front() is evaluated only when the expectation fails, that is when the list
      // is not empty.
      EXPECT_TRUE(log.diagnostics.empty()) << log.diagnostics.front();
    } else {
      ASSERT_EQ(log.diagnostics.size(), 1u);
      // rfind at position 0 checks that the line starts with the prefix; the no-server text is
      // compared only up to its opening parenthesis.
      EXPECT_EQ(log.diagnostics[0].rfind(c.diagnostic_prefix, 0), 0u) << log.diagnostics[0];
      // Neither cause goes away by asking again, so the answer carries it.
      EXPECT_EQ("Microphone check error: " + status.reason.value_or(""), log.diagnostics[0]);
    }
  }
  // Left set, the variable would point later tests in this process at the last case's address.
  unsetenv("PULSE_SERVER");
}

}  // namespace
