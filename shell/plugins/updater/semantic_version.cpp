/*
 * Parses strict semantic versions and orders them. Parsing validates and drops build metadata
 * first, then reads the pre-release identifiers, then requires exactly three numeric core parts
 * without leading zeros. Ordering compares the core numerically, then compares the pre-release
 * identifiers one by one.
 */
#include "semantic_version.hpp"

#include <algorithm>
#include <charconv>
#include <tuple>

namespace shell::updater {

namespace {

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

bool is_numeric(std::string_view part) {
  return !part.empty() && std::all_of(part.begin(), part.end(), is_digit);
}

bool is_identifier(std::string_view part) {
  return !part.empty() && std::all_of(part.begin(), part.end(), [](char c) {
    return is_digit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
  });
}

std::optional<std::uint64_t> number(std::string_view part) {
  // "0" passes but "01" does not. from_chars fails on values above 2^64 - 1, so those are refused
  // too.
  if (!is_numeric(part) || (part.size() > 1 && part[0] == '0')) return std::nullopt;
  std::uint64_t value = 0;
  auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
  if (error != std::errc() || end != part.data() + part.size()) return std::nullopt;
  return value;
}

std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    std::size_t end = text.find(separator, start);
    // Empty pieces are kept: "1..2" gives "1", "" and "2", and "" gives one empty part. The
    // identifier and number checks reject all such pieces.
    parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// Numeric identifiers compare as numbers and sort before alphanumeric ones.
std::strong_ordering compare_identifiers(const std::string& a, const std::string& b) {
  bool a_numeric = is_numeric(a);
  bool b_numeric = is_numeric(b);
  if (a_numeric && b_numeric) {
    // Parsed numeric identifiers have no leading zeros, so the shorter one is the smaller: "9" <
    // "10". Equal lengths compare digit by digit.
    if (a.size() != b.size()) return a.size() <=> b.size();
    return a.compare(b) <=> 0;
  }
  if (a_numeric != b_numeric)
    return a_numeric ? std::strong_ordering::less : std::strong_ordering::greater;
  return a.compare(b) <=> 0;
}

}  // namespace

std::strong_ordering SemanticVersion::operator<=>(const SemanticVersion& other) const {
  if (auto order =
          std::tie(major, minor, patch) <=> std::tie(other.major, other.minor, other.patch);
      order != 0)
    return order;
  if (prerelease.empty() || other.prerelease.empty()) {
    // A bool orders true above false, so the version without a pre-release is the greater: 1.0.0 >
    // 1.0.0-beta.
    return prerelease.empty() <=> other.prerelease.empty();
  }
  std::size_t common = std::min(prerelease.size(), other.prerelease.size());
  for (std::size_t i = 0; i < common; ++i) {
    if (auto order = compare_identifiers(prerelease[i], other.prerelease[i]); order != 0)
      return order;
  }
  // When every shared identifier matches, the longer list sorts later: 1.0.0-alpha <
  // 1.0.0-alpha.1.
  return prerelease.size() <=> other.prerelease.size();
}

std::optional<SemanticVersion> parse_semantic_version(std::string_view text) {
  // The plus is handled first, so a hyphen in build metadata, as in "1.0.0+build-7", is not taken
  // for a pre-release.
  if (auto plus = text.find('+'); plus != std::string_view::npos) {
    for (auto part : split(text.substr(plus + 1), '.')) {
      if (!is_identifier(part)) return std::nullopt;
    }
    text = text.substr(0, plus);
  }
  SemanticVersion version;
  // The first hyphen starts the pre-release, since core parts hold only digits. Later hyphens stay
  // inside identifiers, as in "1.0.0-x-y".
  if (auto dash = text.find('-'); dash != std::string_view::npos) {
    for (auto part : split(text.substr(dash + 1), '.')) {
      if (!is_identifier(part) || (is_numeric(part) && part.size() > 1 && part[0] == '0'))
        return std::nullopt;
      version.prerelease.emplace_back(part);
    }
    text = text.substr(0, dash);
  }
  auto core = split(text, '.');
  if (core.size() != 3) return std::nullopt;
  auto major = number(core[0]);
  auto minor = number(core[1]);
  auto patch = number(core[2]);
  if (!major || !minor || !patch) return std::nullopt;
  version.major = *major;
  version.minor = *minor;
  version.patch = *patch;
  return version;
}

}  // namespace shell::updater
