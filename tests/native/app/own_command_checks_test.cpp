#include "lib/own_command_checks.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "acl/test_support.hpp"

namespace {

// The recorder's drive as the real scopes document names it: reachable by our own commands
// wherever it is mounted, and named in the refusal of any other path.
TEST(RecorderDriveScope, OwnCommandsReachTheRecorderDriveOnly) {
  auto config = acl_test::load_real(false);
  shell::acl::OwnCommandGuard guard(
      {"/nonexistent-app-data"},
      {murvel::recorder_drive_scope(config.app.scope_lists), "the recorder drive"},
      std::make_shared<shell::acl::SessionPaths>());
  struct Case {
    std::string path;
    bool allowed;
  };
  const std::vector<Case> cases = {
      {"/media/alice/MURVEL/RECORD/a.wav", true},
      {"/run/media/alice/MURVEL/RECORD/a.wav", true},
      {"/mnt/MURVEL/RECORD/a.wav", true},
      {"/media/alice/USB/RECORD/a.wav", false},
      {"/media/alice/MURVEL2/a.wav", false},
      {"E:\\RECORD\\a.wav", false},  // drive letters mean nothing on Linux
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(guard.check_path(c.path).ok(), c.allowed);
  }
  EXPECT_EQ(guard.check_path("/media/alice/USB/a.wav").error(),
            "path not allowed: /media/alice/USB/a.wav is outside the app's folders, the recorder "
            "drive and the files you chose");
}

}  // namespace
