/*
 * Tests RecordingSpools, which is built on the microphone and system AudioEmitters and a frozen
 * clock and writes what they emit into a spool per session under a folder. `begin` attaches a
 * session, `finish` turns its spool into a WAV and removes it, `discard` deletes one, and
 * `interrupted` lists spools that still lie on disk but are not the running session. Rig feeds
 * each emitter as a capture thread would, in chunks of 160 samples, so one second is 100 chunks,
 * or 16000 samples.
 */
#include "audio/recording_spool.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "audio/audio_emitter.hpp"
#include "frozen_clock.hpp"
#include "temp_folder.hpp"

namespace {

using namespace murvel::audio;
namespace fs = std::filesystem;

struct Rig {
  testing_support::TempFolder temp;
  fs::path folder = temp.path() / "local_recordings";
  AudioEmitter mic{kMicAudioEvent};
  AudioEmitter system{kSystemAudioEvent};
  RecordingSpools spools{mic, system, &testing_support::frozen_clock};

  // `seconds` of a constant level on one capture, as its thread would emit it.
  static void feed(AudioEmitter& emitter, double seconds, float level) {
    std::vector<float> chunk(160, level);
    // feed(2.0, …) emits 200 chunks, 32000 samples.
    for (int i = 0; i < static_cast<int>(seconds * 100); ++i) emitter.emit(chunk);
  }
};

std::vector<std::uint8_t> bytes_of(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(RecordingSpools, BothCapturesBecomeOneMergedWav) {
  Rig rig;
  // Session id, start time and user id, as the manifest checks below read them back.
  ASSERT_TRUE(rig.spools.begin(rig.folder, {"session_1_abc", 1000, "user-1"}));
  Rig::feed(rig.mic, 2.0, 0.5f);
  Rig::feed(rig.system, 1.0, 0.25f);
  rig.spools.set_paused(true);
  Rig::feed(rig.mic, 1.0, 1.0f);  // dropped: paused
  rig.spools.set_paused(false);

  auto finished = rig.spools.finish(rig.folder, "session_1_abc");
  ASSERT_TRUE(finished) << finished.error();
  EXPECT_EQ(finished->path, rig.folder / "session_1_abc.wav");
  EXPECT_EQ(finished->wav.channels, 2);
  // 2000 ms: two seconds of microphone; the paused second is not counted and the system capture is
  // shorter.
  EXPECT_EQ(finished->duration_ms, 2000);
  EXPECT_EQ(finished->manifest.user_id, "user-1");
  EXPECT_EQ(finished->manifest.started_at, 1000);
  auto file = bytes_of(finished->path);
  // A 44-byte header, then 32000 frames of two 16-bit channels, four bytes each.
  ASSERT_EQ(file.size(), 44u + 32000u * 4);
  auto sample_at = [&](std::size_t frame) {
    // The little-endian first channel of a frame.
    return static_cast<std::int16_t>(file[44 + frame * 4] | (file[45 + frame * 4] << 8));
  };
  // At frame 100 both captures play: 0.5 becomes 16383 and 0.25 becomes 8191 (0.25 × 32767 =
  // 8191.75, truncated).
  EXPECT_EQ(sample_at(100), merge_sample(16383, 8191));
  // Frame 20000 lies past the system capture's 16000 samples, so it adds 0.
  EXPECT_EQ(sample_at(20000), merge_sample(16383, 0));
  EXPECT_FALSE(fs::exists(rig.folder / "session_1_abc.spool"));

  // Detached: further audio goes nowhere, and the same session cannot finish twice.
  Rig::feed(rig.mic, 0.5, 0.5f);
  EXPECT_FALSE(rig.spools.finish(rig.folder, "session_1_abc"));
}

TEST(RecordingSpools, AnInterruptedRecordingIsListedAndFinishedLater) {
  Rig rig;
  ASSERT_TRUE(rig.spools.begin(rig.folder, {"first", 5, std::nullopt}));
  Rig::feed(rig.mic, 3.0, 0.1f);
  // The running one is not interrupted.
  EXPECT_TRUE(rig.spools.interrupted(rig.folder).empty());

  // A page that reloads mid-recording starts again: the first spool stays on disk.
  ASSERT_TRUE(rig.spools.begin(rig.folder, {"second", 6, std::nullopt}));
  auto found = rig.spools.interrupted(rig.folder);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].manifest.session_id, "first");
  // 3 s of microphone, 300 chunks, is 3000 ms.
  EXPECT_EQ(found[0].duration_ms, 3000);

  auto finished = rig.spools.finish(rig.folder, "first");
  ASSERT_TRUE(finished);
  // Only the microphone was fed, so the WAV is mono.
  EXPECT_EQ(finished->wav.channels, 1);
  EXPECT_EQ(finished->duration_ms, 3000);
  EXPECT_TRUE(rig.spools.interrupted(rig.folder).empty());
}

TEST(RecordingSpools, DiscardRemovesOnlyThatSpool) {
  Rig rig;
  ASSERT_TRUE(rig.spools.begin(rig.folder, {"keep", 1, std::nullopt}));
  Rig::feed(rig.mic, 0.2, 0.1f);
  ASSERT_TRUE(rig.spools.begin(rig.folder, {"drop", 2, std::nullopt}));
  Rig::feed(rig.mic, 0.2, 0.1f);
  // "drop" is the running session; discarding it leaves "keep" as the one interrupted spool.
  ASSERT_TRUE(rig.spools.discard(rig.folder, "drop"));
  EXPECT_FALSE(fs::exists(rig.folder / "drop.spool"));
  auto found = rig.spools.interrupted(rig.folder);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].manifest.session_id, "keep");
}

TEST(RecordingSpools, RefusesIdsThatAreNotPlainNames) {
  Rig rig;
  // Empty, path separators, dots and spaces are all refused by begin, finish and discard alike.
  for (const char* id : {"", "../up", "a/b", "dot.dot", "space here"}) {
    EXPECT_FALSE(rig.spools.begin(rig.folder, {id, 0, std::nullopt})) << id;
    EXPECT_FALSE(rig.spools.finish(rig.folder, id)) << id;
    EXPECT_FALSE(rig.spools.discard(rig.folder, id)) << id;
  }
  ASSERT_TRUE(rig.spools.begin(rig.folder, {"same", 0, std::nullopt}));
  // A session with no audio still finishes and leaves no spool.
  ASSERT_TRUE(rig.spools.finish(rig.folder, "same"));
  EXPECT_FALSE(fs::exists(rig.folder / "same.spool"));
  // A spool folder without a readable manifest is not a recording.
  fs::create_directories(rig.folder / "stray.spool");
  EXPECT_TRUE(rig.spools.interrupted(rig.folder).empty());
}

}  // namespace
