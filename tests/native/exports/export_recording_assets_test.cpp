/*
 * Tests export_recording_assets, which turns a name, a list of file names paired with base64 text,
 * and an optional output path into a zip archive. Results are judged by outside tools rather than
 * by the code under test. Python's zipfile reports per-entry metadata and content hashes,
 * sha256sum gives the expected hashes, and unzip, zipinfo and python -m zipfile test the archive
 * as a whole. Other cases cover an empty list going to the Desktop, and a bad base64 entry that
 * fails and leaves the previous file untouched with no temporary file. They also cover refused
 * outputs: a path outside the user's folders, a symlink, and a folder.
 */
#include "commands/export_recording_assets.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>

#include "export_folder.hpp"
#include "shell/base64.hpp"

namespace fs = std::filesystem;
using murvel::export_recording_assets;
using murvel::ExportFile;
using testing_support::read_file;

namespace {

std::string base64(const std::string& bytes) {
  return shell::base64_encode({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
}

// What a program answers on its standard output, and whether it exited with 0.
std::pair<bool, std::string> run(const std::string& command) {
  std::string output;
  // stderr is merged into the pipe so that a failing tool's message shows up in the assertion
  // output.
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return {false, ""};
  char buffer[4096];
  // The loop ends when fread returns 0, at end of output or on a read error.
  while (std::size_t count = std::fread(buffer, 1, sizeof buffer, pipe))
    output.append(buffer, count);
  // pclose returns the command's wait status, which is zero only when the command exited with 0.
  return {::pclose(pipe) == 0, output};
}

// The archive as Python's zipfile reads it: per entry its name, flags, system, mode,
// method, time and bytes' hex digest.
nlohmann::json inspect(const fs::path& archive) {
  // The archive path arrives as sys.argv[1]. "utf8" reads general-purpose flag bit 0x800, which
  // marks names stored as UTF-8. "mode" is the upper 16 bits of external_attr, which is where Unix
  // permissions are kept, printed in octal.
  auto [ok, output] =
      run("python3 -c 'import sys, json, zipfile, hashlib\n"
          "z = zipfile.ZipFile(sys.argv[1])\n"
          "print(json.dumps([{\"name\": i.filename, \"utf8\": bool(i.flag_bits & 0x800),"
          " \"system\": i.create_system, \"mode\": oct(i.external_attr >> 16), \"method\": "
          "i.compress_type,"
          " \"time\": list(i.date_time), \"sha\": hashlib.sha256(z.read(i)).hexdigest(), \"size\": "
          "i.file_size}"
          " for i in z.infolist()]))' '" +
          archive.string() + "'");
  // An object rather than an array, so the is_array assertion fails and dump() shows what the tool
  // printed.
  if (!ok) return {{"error", output}};
  return nlohmann::json::parse(output);
}

std::string sha256(const std::string& bytes) {
  testing_support::TempFolder scratch;
  testing_support::write_file(scratch.path() / "b", bytes);
  auto [ok, output] = run("sha256sum '" + (scratch.path() / "b").string() + "'");
  // sha256sum prints the 64-character hex digest before the file name, so the first 64 characters
  // are the digest; the exit status is not checked.
  return output.substr(0, 64);
}

class ExportRecordingAssetsTest : public ::testing::Test {
 protected:
  testing_support::ExportFolders folders;
  std::vector<std::string> texts;  // the base64 the entries view

  std::vector<ExportFile> entries(const std::vector<std::pair<std::string, std::string>>& files) {
    texts.clear();
    // Reserving up front means push_back never reallocates, so each entry's view of an earlier
    // string stays valid. Without it, short strings held inline would move and leave the views
    // dangling.
    texts.reserve(files.size());
    std::vector<ExportFile> list;
    for (const auto& [name, data] : files) {
      texts.push_back(data);
      list.push_back({name, texts.back()});
    }
    return list;
  }
};

TEST_F(ExportRecordingAssetsTest, WritesAnArchiveThatZipToolsAccept) {
  std::string large;
  // The result is at least 5,000,000 bytes of comma-separated numbers. The unsigned product wraps
  // modulo 2^32, so the digits vary instead of counting up.
  for (int i = 0; large.size() < 5'000'000; ++i) large += std::to_string(i * 2654435761u) + ",";
  std::string binary;
  for (int i = 0; i < 70000; ++i) binary.push_back(static_cast<char>((i * 131) ^ (i >> 3)));
  // The target has no .zip extension and the exact path is expected back, so an explicit path is
  // used as given and not renamed.
  auto target = folders.documents / "export-without-extension";
  std::time_t before = std::time(nullptr);
  // The name "ignored" plays no part once an output path is given. The backslash in
  // "folder\\bin.dat" must be stored as a forward slash, and the non-ASCII name must survive
  // unchanged.
  auto written = export_recording_assets({"ignored",
                                          entries({{"1_standup/summary.pdf", base64(large)},
                                                   {"empty.txt", ""},
                                                   {"folder\\bin.dat", base64(binary)},
                                                   {"會議/議事録 ü.md", base64("Grüße")}}),
                                          target.string()},
                                         folders.rules());
  ASSERT_TRUE(written) << written.error();
  EXPECT_EQ(*written, target.string());

  auto listed = inspect(target);
  ASSERT_TRUE(listed.is_array()) << listed.dump();
  ASSERT_EQ(listed.size(), 4u);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"1_standup/summary.pdf", large},
      {"empty.txt", ""},
      {"folder/bin.dat", binary},
      {"會議/議事録 ü.md", "Grüße"}};
  // Indexing listed by position also checks that entries keep the input order.
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const auto& entry = listed[i];
    EXPECT_EQ(entry["name"], expected[i].first);
    EXPECT_EQ(entry["size"], expected[i].second.size());
    EXPECT_EQ(entry["sha"], sha256(expected[i].second)) << entry["name"];
    EXPECT_EQ(entry["utf8"], true);
    EXPECT_EQ(entry["system"], 3);  // made on Unix
    // 0o100644 is a regular file with rw-r--r-- permissions, matching the zipinfo check below.
    EXPECT_EQ(entry["mode"], "0o100644");
    EXPECT_EQ(entry["method"], 8);  // Deflate
    // Stored in UTC, to the DOS clock's two seconds.
    std::tm utc{};
    std::time_t at = before;
    // Only the year and hour are compared against UTC taken just before the call; a stored local
    // time would show up as a different hour wherever the zone is not UTC.
    gmtime_r(&at, &utc);
    EXPECT_EQ(entry["time"][0], utc.tm_year + 1900);
    EXPECT_EQ(entry["time"][3], utc.tm_hour) << "an hour off means local time was stored";
  }
  EXPECT_TRUE(run("unzip -tq '" + target.string() + "'").first);
  EXPECT_TRUE(run("python3 -m zipfile -t '" + target.string() + "'").first);
  auto [listed_ok, zipinfo] = run("zipinfo '" + target.string() + "'");
  EXPECT_TRUE(listed_ok) << zipinfo;
  EXPECT_NE(zipinfo.find("-rw-r--r--  2.0 unx"), std::string::npos) << zipinfo;
  EXPECT_NE(zipinfo.find("defN"), std::string::npos) << zipinfo;
  // Documents holds only the archive, with no temporary file left behind.
  EXPECT_EQ(folders.names_in(folders.documents),
            (std::set<std::string>{"export-without-extension"}));
}

TEST_F(ExportRecordingAssetsTest, AnEmptyListIsAValidEmptyArchiveOnTheDesktop) {
  // The name "  notes  " is trimmed and given ".zip", and with no output path the archive goes to
  // the Desktop.
  auto written = export_recording_assets({"  notes  ", {}, std::nullopt}, folders.rules());
  ASSERT_TRUE(written) << written.error();
  EXPECT_EQ(*written, (folders.desktop / "notes.zip").string());
  EXPECT_EQ(inspect(folders.desktop / "notes.zip"), nlohmann::json::array());
  EXPECT_TRUE(run("python3 -m zipfile -t '" + *written + "'").first);
}

TEST_F(ExportRecordingAssetsTest, ABadEntryFailsAndLeavesNothingUnderTheTargetName) {
  auto target = folders.desktop / "export.zip";
  // Desktop is created here so that the previous export can be placed in it first.
  fs::create_directories(folders.desktop);
  testing_support::write_file(target, "the previous export");
  // A valid 300000-byte entry comes first, so the bad one fails after writing has begun. Each
  // message quotes the entry name with its original backslash, not the normalized one.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Zm9=", "Could not decode summary\\bad.pdf: Invalid last symbol 57, offset 2."},
      {"Zm9v\nYmFy", "Could not decode summary\\bad.pdf: Invalid symbol 10, offset 4."},
      {"Zm8", "Could not decode summary\\bad.pdf: Invalid padding"},
  };
  for (const auto& [data, expected] : cases) {
    auto written = export_recording_assets(
        {"x", entries({{"good.pdf", base64(std::string(300000, 'g'))}, {"summary\\bad.pdf", data}}),
         target.string()},
        folders.rules());
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error(), expected);
    EXPECT_EQ(read_file(target), "the previous export");
    EXPECT_EQ(folders.names_in(folders.desktop), (std::set<std::string>{"export.zip"}));
  }
}

TEST_F(ExportRecordingAssetsTest, RefusedPathsWriteNothing) {
  auto outside =
      export_recording_assets({"x", {}, (folders.outside / "x.zip").string()}, folders.rules());
  ASSERT_FALSE(outside);
  EXPECT_EQ(outside.error(),
            "Output path must be inside Desktop, Documents, or your home directory.");
  // The link points to a file that does not exist outside the user's folders; refusing it must
  // also leave the outside folder empty.
  fs::create_symlink(folders.outside / "planted.zip", folders.documents / "link.zip");
  auto linked = export_recording_assets({"x", {}, (folders.documents / "link.zip").string()},
                                        folders.rules());
  ASSERT_FALSE(linked);
  EXPECT_EQ(linked.error().rfind("Invalid path: ", 0), 0u);
  EXPECT_TRUE(folders.names_in(folders.outside).empty());

  // A folder passes the path check; it cannot become the archive.
  auto folder = export_recording_assets({"x", {}, folders.documents.string()}, folders.rules());
  ASSERT_FALSE(folder);
  // The folder's own path passes validation, so the refusal comes from the OS when the file is
  // created.
  EXPECT_EQ(folder.error(), "Failed to create zip file: Is a directory");
}

}  // namespace
