/*
 * Tests drive detection against a fake set of volumes and against the real Win32 calls. FakeDrives
 * reports a fixed letter mask and, for each labelled letter, a label padded with NULs to the
 * 256-character buffer GetVolumeInformationW fills. A letter in the mask without a label acts as a
 * drive with no medium. The volumes come out through LogicalDriveVolumes and recorder_roots, and
 * label_from_buffer is checked directly for its cut and UTF-16 rules.
 */
#include "logical_drives.hpp"

#include <gtest/gtest.h>

#include <map>

namespace {

using murvel::recorder_roots;

// A drive is present with a label buffer, or present without a medium (no entry).
class FakeDrives : public murvel::DriveQueries {
 public:
  FakeDrives(std::uint32_t mask, std::map<wchar_t, std::wstring> labels)
      : mask_(mask), labels_(std::move(labels)) {}
  std::uint32_t logical_drives() const override { return mask_; }
  std::optional<std::wstring> label_buffer(const std::wstring& root) const override {
    auto found = labels_.find(root[0]);
    if (found == labels_.end()) return std::nullopt;
    std::wstring buffer = found->second;
    // Padding to 256 characters mirrors the fixed buffer, so label_from_buffer has to cut at the
    // first NUL to get the label back.
    buffer.resize(256, L'\0');
    return buffer;
  }

 private:
  std::uint32_t mask_;
  std::map<wchar_t, std::wstring> labels_;
};

std::uint32_t letters(std::wstring_view present) {
  std::uint32_t mask = 0;
  // Bit n stands for letter 'A' + n; for example "CD" gives 1<<2 | 1<<3 = 12. Only capital letters
  // A to Z fit the 32-bit mask.
  for (wchar_t letter : present) mask |= 1u << (letter - L'A');
  return mask;
}

TEST(LogicalDrives, FindsRecorderLabelsInLetterOrderAndSkipsTheRest) {
  // A lone high surrogate is not valid UTF-16, so H: gets no label and is never taken for the
  // recorder.
  const std::wstring lone_surrogate{static_cast<wchar_t>(0xD800), L'U', L'R', L'V', L'E', L'L'};
  FakeDrives drives(letters(L"CDEFGHKZ"), {
                                              {L'C', L"Windows"},
                                              {L'D', L"murvel"},
                                              // E: is a card reader without a card.
                                              {L'F', L"MURVELS"},
                                              {L'G', L""},
                                              {L'H', lone_surrogate},
                                              {L'K', std::wstring(L"MURVEL\0junk", 11)},
                                              {L'Z', L"MuRvEl"},
                                          });
  murvel::LogicalDriveVolumes volumes(drives);
  // Labels that differ only in case match. C:, F: with its extra letter, E: without a medium, G:
  // with an empty label and H: are all left out, and K: matches once cut at its NUL.
  EXPECT_EQ(recorder_roots(volumes), (std::vector<std::string>{"D:\\", "K:\\", "Z:\\"}));
}

TEST(LogicalDrives, NoDrivesGiveAnEmptyList) {
  FakeDrives drives(0, {});
  EXPECT_TRUE(recorder_roots(murvel::LogicalDriveVolumes(drives)).empty());
}

TEST(LogicalDrives, LabelBufferIsCutAtItsFirstNulOrAfter256Characters) {
  EXPECT_EQ(murvel::label_from_buffer(std::wstring(L"AB\0CD", 5)), "AB");
  // 300 characters with no NUL are cut to 256, which gives 256 bytes of ASCII UTF-8.
  EXPECT_EQ(murvel::label_from_buffer(std::wstring(300, L'x'))->size(), 256u);
  EXPECT_EQ(murvel::label_from_buffer(L"\u00e9t\u00e9"), "\xc3\xa9t\xc3\xa9");
  // A lone low surrogate fails conversion, so the result is none.
  EXPECT_FALSE(murvel::label_from_buffer(std::wstring(1, static_cast<wchar_t>(0xDC00))));
}

// The real calls on whatever drives Wine maps: they must answer, whatever they find.
TEST(LogicalDrives, TheSystemQueriesAnswerWithoutFailing) {
  // Every root found has the form "X:\", which is three characters.
  for (const auto& root : recorder_roots(*murvel::system_volumes())) EXPECT_EQ(root.size(), 3u);
}

}  // namespace
