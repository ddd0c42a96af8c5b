/*
 * Fixes the string forms of device ids. An output id is a fixed prefix followed by an unsigned
 * 64-bit index. A mic id is either a name after a name prefix or a legacy index, and anything else
 * is an unknown form. Some device names count as virtual, and that match ignores letter case.
 */
#include "audio/device_ids.hpp"

#include <gtest/gtest.h>

namespace {

using namespace murvel::audio;

TEST(DeviceIds, OutputIds) {
  // The index allows one leading plus sign and leading zeros. There is no index for a value past
  // the largest 64-bit number, a bare or doubled sign, a minus, trailing letters, a space, or a
  // prefix in different case.
  const std::pair<const char*, std::optional<std::uint64_t>> cases[] = {
      {"windows_output_0", 0},
      {"windows_output_+2", 2},
      {"windows_output_007", 7},
      {"windows_output_18446744073709551615", 18446744073709551615ull},
      {"windows_output_18446744073709551616", std::nullopt},
      {"windows_output_", std::nullopt},
      {"windows_output_+", std::nullopt},
      {"windows_output_++1", std::nullopt},
      {"windows_output_-1", std::nullopt},
      {"windows_output_1a", std::nullopt},
      {"windows_output_ 1", std::nullopt},
      {"Windows_output_1", std::nullopt},
      {"Speakers", std::nullopt},
  };
  for (const auto& [id, index] : cases) EXPECT_EQ(parse_output_id(id), index) << id;
  EXPECT_EQ(output_id(12), "windows_output_12");
}

TEST(DeviceIds, MicIds) {
  struct Case {
    const char* id;
    int form;  // 0 name, 1 legacy index, 2 unknown
    std::string name;
    std::optional<std::uint64_t> index;
  };
  // The name prefix is checked first, so a name that looks like a legacy id stays a name. A
  // wrong-case name prefix or an index that overflows 64 bits still gives the index form, with no
  // index. Ids with neither prefix, including the empty one, give the unknown form.
  const Case cases[] = {
      {"windows_mic_name:USB Mic", 0, "USB Mic", {}},
      {"windows_mic_name:", 0, "", {}},
      {"windows_mic_name:windows_mic_3", 0, "windows_mic_3", {}},
      {"windows_mic_2", 1, "", 2},
      {"windows_mic_+2", 1, "", 2},
      {"windows_mic_", 1, "", std::nullopt},
      {"windows_mic_-1", 1, "", std::nullopt},
      {"windows_mic_99999999999999999999", 1, "", std::nullopt},
      {"windows_mic_Name:USB", 1, "", std::nullopt},
      {"usb-mic", 2, "", {}},
      {"", 2, "", {}},
  };
  for (const auto& c : cases) {
    auto request = parse_mic_id(c.id);
    // The form is compared with the variant's alternative index, so the request type's
    // alternatives must stay in the order name, index, unknown.
    ASSERT_EQ(static_cast<int>(request.index()), c.form) << c.id;
    if (auto* by_name = std::get_if<MicByName>(&request)) {
      EXPECT_EQ(by_name->name, c.name);
    }
    if (auto* by_index = std::get_if<MicByIndex>(&request)) {
      EXPECT_EQ(by_index->index, c.index) << c.id;
    }
  }
  EXPECT_EQ(mic_id("Headset (USB)"), "windows_mic_name:Headset (USB)");
}

TEST(DeviceIds, VirtualDevicesByName) {
  // Case is ignored even for non-ASCII letters whose lower case is an ASCII letter. A digit
  // written in place of a letter does not match.
  const std::pair<const char*, bool> cases[] = {
      {"CABLE Output (VB-Audio Virtual Cable)", true},
      {"BlackHole 2ch", true},
      {"Loopback Audio", true},
      {"Soundflower (64ch)", true},
      {"VoiceMeeter Output", true},
      {"LOOPBAC\xE2\x84\xAA", true},  // ends in the Kelvin sign, whose lower case is "k"
      {"Microphone (Realtek Audio)", false},
      {"Virtua1 Mic", false},
      {"Monitor of Null Output", false},
  };
  for (const auto& [name, hidden] : cases) EXPECT_EQ(is_virtual_device(name), hidden) << name;
}

}  // namespace
