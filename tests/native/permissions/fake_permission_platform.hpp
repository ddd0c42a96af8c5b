/*
 * Test doubles for each permission platform hook, built together by fake_platform. Every fake
 * takes its answer from one shared PlatformScript and appends what it was asked to one shared
 * PlatformLog, so a test sets the script, runs a command, then compares whole log fields. The
 * fakes hold references rather than copies, so both objects must outlive the platform, and a
 * script changed after construction is seen by the next call.
 */
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "permissions/mod/permission_platform.hpp"

namespace testing_support {

using murvel::permissions::PermissionState;
using murvel::permissions::SettingsPage;

// Everything the fakes were asked, for the tests to compare whole.
struct PlatformLog {
  // A nullopt entry is a record() call with no state, which the request path writes before the
  // probed state.
  std::vector<std::optional<PermissionState>> consent;  // each record() in order
  std::vector<SettingsPage> pages;                      // each page opening tried
  std::vector<std::string> start_at_login;              // "enable", "disable"
  std::vector<std::string> diagnostics;                 // stderr lines
  int microphone_probes = 0;
  int screen_probes = 0;
};

// What the fakes answer.
struct PlatformScript {
  shell::Result<PermissionState> microphone = PermissionState::Granted;
  bool screen = true;
  shell::Result<bool> autostart_enabled = false;
  shell::Result<void> autostart_change = {};
  // A page missing from the map opens; any listed page fails with its code, whether that code is
  // positive, zero or negative.
  std::map<SettingsPage, std::int64_t> failing_pages;  // page -> failure code
};

class FakeMicrophone final : public murvel::permissions::MicrophoneProbe {
 public:
  FakeMicrophone(const PlatformScript& script, PlatformLog& log) : script_(script), log_(log) {}
  shell::Result<PermissionState> probe() override {
    ++log_.microphone_probes;
    return script_.microphone;
  }

 private:
  const PlatformScript& script_;
  PlatformLog& log_;
};

class FakeConsentStore final : public murvel::permissions::ConsentStore {
 public:
  explicit FakeConsentStore(PlatformLog& log) : log_(log) {}
  void record(std::optional<PermissionState> state) override { log_.consent.push_back(state); }

 private:
  PlatformLog& log_;
};

class FakeSettingsOpener final : public murvel::permissions::SettingsOpener {
 public:
  FakeSettingsOpener(const PlatformScript& script, PlatformLog& log) : script_(script), log_(log) {}
  // The page is logged before the lookup, so failed attempts are recorded too; nullopt means the
  // page opened.
  std::optional<std::int64_t> open(SettingsPage page) override {
    log_.pages.push_back(page);
    auto failing = script_.failing_pages.find(page);
    if (failing == script_.failing_pages.end()) return std::nullopt;
    return failing->second;
  }

 private:
  const PlatformScript& script_;
  PlatformLog& log_;
};

class FakeScreen final : public murvel::permissions::ScreenProbe {
 public:
  FakeScreen(const PlatformScript& script, PlatformLog& log) : script_(script), log_(log) {}
  bool can_capture() override {
    ++log_.screen_probes;
    return script_.screen;
  }

 private:
  const PlatformScript& script_;
  PlatformLog& log_;
};

class FakeStartAtLogin final : public murvel::permissions::StartAtLogin {
 public:
  FakeStartAtLogin(const PlatformScript& script, PlatformLog& log) : script_(script), log_(log) {}
  // Reading the state is not logged; only the two changes are.
  shell::Result<bool> is_enabled() override { return script_.autostart_enabled; }
  shell::Result<void> enable() override {
    log_.start_at_login.push_back("enable");
    // Enable and disable share one scripted result, so a test cannot make one succeed while the
    // other fails.
    return script_.autostart_change;
  }
  shell::Result<void> disable() override {
    log_.start_at_login.push_back("disable");
    return script_.autostart_change;
  }

 private:
  const PlatformScript& script_;
  PlatformLog& log_;
};

// A platform of fakes that answer from `script` and write to `log`; both must outlive it.
inline murvel::permissions::PermissionPlatform fake_platform(const PlatformScript& script,
                                                             PlatformLog& log) {
  murvel::permissions::PermissionPlatform platform;
  platform.microphone = std::make_unique<FakeMicrophone>(script, log);
  platform.consent = std::make_unique<FakeConsentStore>(log);
  platform.settings = std::make_unique<FakeSettingsOpener>(script, log);
  platform.screen = std::make_unique<FakeScreen>(script, log);
  platform.start_at_login = std::make_unique<FakeStartAtLogin>(script, log);
  // The lambda captures log by reference, which is another reason the log must outlive the
  // platform.
  platform.diagnostic = [&log](const std::string& line) { log.diagnostics.push_back(line); };
  return platform;
}

}  // namespace testing_support
