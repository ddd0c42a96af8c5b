/*
 * Covers how recorder volumes are found on Linux. is_recorder_label matches volume labels,
 * parse_mountinfo and decode_udev_name read the kernel mount table and udev's label link names,
 * and read_fat_label reads a FAT boot sector. MountedVolumes and recorder_roots combine these into
 * a list of recorder mount points. make_fat_image builds real FAT images with mkfs.vfat, skipping
 * tests when it is absent, and mount_line writes mountinfo lines pointing at them. The last test
 * goes end to end: get_murvel_drive_locations reads the table named by MURVEL_TEST_MOUNTINFO, and
 * its answer widens what the own-command guard admits.
 */
#include "commands/recorder_drives.hpp"

#include <gtest/gtest.h>
#include <sys/mount.h>

#include <cstdlib>
#include <fstream>

#include "app/call.hpp"
#include "commands/fat_label.hpp"
#include "commands/linux/mounted_volumes.hpp"
#include "lib/own_command_checks.hpp"
#include "temp_folder.hpp"

namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;
using namespace std::string_literals;

// A FAT image as a card formatter writes it; empty label for none.
fs::path make_fat_image(const TempFolder& dir, const std::string& name, const std::string& label,
                        const std::string& fat_size = "12") {
  auto image = dir.path() / name;
  // -C creates the image file itself; FAT32 gets a larger block count (40000) than the 1440 used
  // otherwise, and all tool output is discarded.
  std::string command = "mkfs.vfat -C -F " + fat_size + (label.empty() ? "" : " -n " + label) +
                        " '" + image.string() + "' " + (fat_size == "32" ? "40000" : "1440") +
                        " >/dev/null 2>&1";
  // An empty path signals that mkfs.vfat failed or is missing, and callers treat it as a reason to
  // skip.
  if (std::system(command.c_str()) != 0) return {};
  return image;
}

std::string mount_line(int id, const fs::path& point, const std::string& type,
                       const fs::path& source) {
  // The fields follow /proc/self/mountinfo order: id, parent, major:minor, root, mount point,
  // options, one optional field, "-", type, source and superblock options. For example,
  // mount_line(3, "/mnt", "vfat", "/x.img") gives "3 1 8:1 / /mnt rw,nosuid shared:1 - vfat /x.img
  // rw".
  return std::to_string(id) + " 1 8:1 / " + point.string() + " rw,nosuid shared:1 - " + type + " " +
         source.string() + " rw\n";
}

// A label must equal the six letters, ignoring ASCII case only; padding, a trailing NUL, a missing
// or extra letter, or a non-ASCII byte sequence in place of a letter all fail.
TEST(RecorderLabel, OnlyTheSixLettersInAnyAsciiCaseMatch) {
  const std::pair<std::string, bool> cases[] = {
      {"MURVEL", true},     {"murvel", true},         {"MuRvEl", true},   {"MURVEL ", false},
      {" MURVEL", false},   {"MURVE", false},         {"MURVELS", false}, {"", false},
      {"MURVEL\0"s, false}, {"MURV\xc3\x89L", false}, {"NO NAME", false},
  };
  for (const auto& [label, expected] : cases)
    EXPECT_EQ(murvel::is_recorder_label(label), expected) << label;
}

TEST(MountInfo, ReadsMountPointTypeAndSourceWithTheirEscapes) {
  // The garbage line is dropped, leaving three entries, and the optional fields before "-" are
  // skipped. Octal escapes in mount points are undone, so \040 becomes a space and \134 a
  // backslash.
  auto entries = murvel::parse_mountinfo(
      "22 1 0:21 / /proc rw - proc proc rw\n"
      "40 22 8:17 / /media/u/My\\040Card rw,nosuid shared:5 master:2 - vfat /dev/sdb1 rw\n"
      "garbage line\n"
      "41 22 8:18 / /mnt/back\\134slash rw - ext4 /dev/sdb2 rw\n");
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[1].mount_point, "/media/u/My Card");
  EXPECT_EQ(entries[1].fs_type, "vfat");
  EXPECT_EQ(entries[1].source, "/dev/sdb1");
  EXPECT_EQ(entries[2].mount_point, "/mnt/back\\slash");
}

TEST(MountInfo, UdevLabelNamesAreDecoded) {
  // udev writes some characters as \xHH; valid escapes decode, with \x20 giving a space and \x2f a
  // slash, while the malformed \xzz is kept as written.
  EXPECT_EQ(murvel::decode_udev_name("MY\\x20CARD"), "MY CARD");
  EXPECT_EQ(murvel::decode_udev_name("a\\x2fb\\xzz"), "a/b\\xzz");
}

TEST(FatLabel, ReadsTheLabelFormattersWrite) {
  TempFolder dir;
  auto fat12 = make_fat_image(dir, "a.img", "MURVEL");
  if (fat12.empty()) GTEST_SKIP() << "mkfs.vfat (dosfstools) is not installed";
  // The label comes back in the case it was written; an unlabelled FAT image, a non-FAT file and a
  // missing file all read as no label.
  EXPECT_EQ(murvel::read_fat_label(fat12), "MURVEL");
  EXPECT_EQ(murvel::read_fat_label(make_fat_image(dir, "b.img", "murvel", "32")), "murvel");
  EXPECT_EQ(murvel::read_fat_label(make_fat_image(dir, "c.img", "")), std::nullopt);
  EXPECT_EQ(murvel::read_fat_label(dir.file("not-fat.bin")), std::nullopt);
  EXPECT_EQ(murvel::read_fat_label(dir.path() / "missing"), std::nullopt);
}

// What the user's session sees: udev's label links for most volumes, the boot sector of a
// FAT volume whose link is missing, and volumes of every other kind.
TEST(MountedVolumes, FindsRecorderVolumesByLabelInMountPointOrder) {
  TempFolder dir;
  auto recorder_image = make_fat_image(dir, "recorder.img", "Murvel");
  if (recorder_image.empty()) GTEST_SKIP() << "mkfs.vfat (dosfstools) is not installed";
  auto other_image = make_fat_image(dir, "other.img", "CAMERA");
  auto labelled_device = dir.file("dev/sdc1");
  auto plain_device = dir.file("dev/sdd1");
  auto by_label = dir.folder("by-label");
  // Link targets are relative to the by-label folder; the second link name decodes to "MURVEL
  // OLD", which is not a recorder label.
  fs::create_symlink("../dev/sdc1", by_label / "murvel");
  fs::create_symlink("../dev/sdd1", by_label / "MURVEL\\x20OLD");
  std::ofstream(dir.path() / "mountinfo")
      << mount_line(1, "/", "ext4", "/dev/nvme0n1p2") << mount_line(2, "/proc", "proc", "proc")
      << mount_line(3, "/run/media/u/zeta", "vfat", recorder_image)
      << mount_line(4, "/media/u/murvel", "exfat", labelled_device)
      << mount_line(5, "/media/u/old", "ext4", plain_device)
      << mount_line(6, "/media/u/CAMERA", "vfat", other_image)
      << mount_line(7, "/media/u/murvel", "exfat", labelled_device);
  murvel::MountedVolumes volumes(dir.path() / "mountinfo", by_label);
  // Entry 3 has no link, so its label comes from the FAT boot sector ("Murvel" matches), and entry
  // 4 matches through its link. Entry 5 decodes to "MURVEL OLD", entry 6 is "CAMERA", and entry 7
  // repeats entry 4 and is counted once. The result is ordered by mount point, so /media sorts
  // before /run.
  EXPECT_EQ(murvel::recorder_roots(volumes),
            (std::vector<std::string>{"/media/u/murvel", "/run/media/u/zeta"}));
  // A missing mountinfo file yields no roots rather than an error.
  EXPECT_TRUE(
      murvel::recorder_roots(murvel::MountedVolumes(dir.path() / "absent", by_label)).empty());
}

// The real kernel table with a loop-mounted recorder image, where this machine allows mounting.
TEST(MountedVolumes, LoopMountedRecorderImageIsFound) {
  TempFolder dir;
  auto image = make_fat_image(dir, "recorder.img", "MURVEL");
  if (image.empty()) GTEST_SKIP() << "mkfs.vfat (dosfstools) is not installed";
  auto point = dir.folder("MURVEL-mount");
  std::string mount =
      "mount -o loop,ro '" + image.string() + "' '" + point.string() + "' >/dev/null 2>&1";
  if (std::system(mount.c_str()) != 0) GTEST_SKIP() << "this machine does not allow loop mounts";
  // This reads the live kernel table and the system's label links, and unmounts before any
  // expectation so a failure does not leave the mount behind.
  auto roots =
      murvel::recorder_roots(murvel::MountedVolumes("/proc/self/mountinfo", "/dev/disk/by-label"));
  ::umount(point.c_str());
  EXPECT_NE(std::find(roots.begin(), roots.end(), point.string()), roots.end());
}

TEST(GetMurvelDriveLocations, AnswersTheRootsAndLetsOwnCommandsReachThem) {
  TempFolder dir;
  auto image = make_fat_image(dir, "recorder.img", "MURVEL");
  if (image.empty()) GTEST_SKIP() << "mkfs.vfat (dosfstools) is not installed";
  auto drive = dir.folder("media/user/murvel-1");
  auto recording = dir.file("media/user/murvel-1/RECORD/REC20250101120000.wav");
  std::ofstream(dir.path() / "mountinfo") << mount_line(3, drive, "vfat", image);
  ::setenv("MURVEL_TEST_MOUNTINFO", (dir.path() / "mountinfo").c_str(), 1);
  auto app = std::make_shared<testing_support::FakeApp>();
  auto guard = murvel::own_command_guard(*app);
  // Before detection runs, the guard refuses the recording on the drive.
  EXPECT_FALSE(guard.check_path(recording)) << "not reachable before detection";

  auto answer = testing_support::call_command(app, "get_murvel_drive_locations");
  ::unsetenv("MURVEL_TEST_MOUNTINFO");
  ASSERT_TRUE(answer.ok) << answer.value;
  EXPECT_EQ(answer.value, nlohmann::json::array({drive.string()}));
  // Detection registers each root with the guard, so the recording is now reachable, while the
  // image file, outside that root, is still refused.
  EXPECT_TRUE(guard.check_path(recording));
  EXPECT_FALSE(guard.check_path(dir.path() / "recorder.img"));
}

}  // namespace
