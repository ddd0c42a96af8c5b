/*
 * Checks `parse_semantic_version` against tables: each ordering pair must compare strictly less,
 * greater and unequal, build metadata after "+" must not change equality, and near misses must be
 * refused: leading zeros, missing or extra parts, empty or invalid identifiers, surrounding
 * spaces, and a number too large.
 */
#include "shell/plugins/updater/semantic_version.hpp"

#include <gtest/gtest.h>

using shell::updater::parse_semantic_version;

namespace {

struct Ordering {
  const char* older;
  const char* newer;
};

// Each pair is strictly ordered; the list follows semver.org's precedence rules.
const Ordering kOrderings[] = {
    {"0.3.33", "0.3.34"},
    {"0.3.33", "0.4.0"},
    {"0.3.33", "1.0.0"},
    {"0.3.9", "0.3.10"},  // numbers, not text
    {"0.9.0", "0.10.0"},
    {"1.0.0-alpha", "1.0.0"},
    {"1.0.0-alpha", "1.0.0-alpha.1"},
    {"1.0.0-alpha.1", "1.0.0-alpha.beta"},
    {"1.0.0-alpha.beta", "1.0.0-beta"},
    {"1.0.0-beta.2", "1.0.0-beta.11"},
    {"1.0.0-beta.11", "1.0.0-rc.1"},
    {"1.0.0-rc.1", "1.0.0"},
    {"0.3.33", "0.3.34-beta.1"},
};

TEST(SemanticVersion, OrdersStrictly) {
  for (const auto& [older, newer] : kOrderings) {
    auto a = parse_semantic_version(older);
    auto b = parse_semantic_version(newer);
    ASSERT_TRUE(a && b) << older << " / " << newer;
    // Both `<` and `>` are checked, so neither operator can pass by leaning on the other.
    EXPECT_LT(*a, *b) << older << " < " << newer;
    EXPECT_GT(*b, *a) << newer << " > " << older;
    EXPECT_NE(*a, *b);
  }
}

TEST(SemanticVersion, BuildMetadataDoesNotCount) {
  for (const char* same : {"0.3.33+build.7", "0.3.33+20240101", "0.3.33"}) {
    auto version = parse_semantic_version(same);
    ASSERT_TRUE(version) << same;
    // Each form must equal the version parsed without metadata.
    EXPECT_EQ(*version, *parse_semantic_version("0.3.33")) << same;
  }
}

TEST(SemanticVersion, RefusesWhatIsNotOne) {
  // The last entry's major number is larger than a 64-bit unsigned integer can hold, so it must be
  // refused rather than wrapped.
  for (const char* text : {"", "0.3", "0.3.33.1", "v0.3.33", "00.3.33", "0.03.33", "0.3.033",
                           "0.3.x", "0.3.-1", "0.3.33-", "0.3.33-beta..1", "0.3.33-01", "0.3.33+",
                           "0.3.33-beta_1", " 0.3.33", "0.3.33 ", "99999999999999999999.0.0"}) {
    EXPECT_FALSE(parse_semantic_version(text)) << '"' << text << '"';
  }
}

}  // namespace
