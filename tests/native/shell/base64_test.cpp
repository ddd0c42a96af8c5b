/*
 * Round-trips bytes through shell::base64_encode and base64_decode for lengths 0 to 4 and for
 * bytes outside ASCII, a zero byte among them, then checks that decode refuses short or excess
 * padding, padding before the end, characters outside the alphabet and a leading '='.
 */
#include "shell/base64.hpp"

#include <gtest/gtest.h>

namespace {

TEST(Base64, RoundTripsEveryLengthAndRejectsJunk) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},        {"f", "Zg=="},        {"fo", "Zm8="},
      {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {std::string("\xff\x00\x80", 3), "/wCA"},
  };
  for (const auto& [plain, encoded] : cases) {
    std::vector<std::uint8_t> bytes(plain.begin(), plain.end());
    EXPECT_EQ(shell::base64_encode(bytes), encoded);
    EXPECT_EQ(shell::base64_decode(encoded), bytes);
  }
  for (const char* bad : {"Zg=", "Z===", "Zg==Zg==", "Zm9v!", "=Zm9"}) {
    EXPECT_FALSE(shell::base64_decode(bad)) << bad;
  }
}

}  // namespace
