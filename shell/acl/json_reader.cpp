/*
 * JsonAt pairs a borrowed nlohmann::json value with its document name and RFC 6901 pointer. Each
 * accessor returns the typed value or throws ConfigError through fail as "document: pointer:
 * problem". member, optional_member and element build child JsonAt objects with a longer pointer,
 * so an error deep in a document names its exact place. A JsonAt stores only a pointer to its
 * value, so the parsed json must outlive every JsonAt made from it. parse_document limits nesting
 * depth before it parses.
 */
#include "shell/acl/json_reader.hpp"

#include <algorithm>

#include "shell/limited_json.hpp"

namespace shell::acl {

namespace {

// Escapes a member name as RFC 6901 asks, so pointers stay unambiguous.
std::string pointer_token(std::string_view key) {
  // For example, "a/b" becomes "a~1b" and "x~y" becomes "x~0y".
  std::string token;
  for (char c : key) {
    if (c == '~')
      token += "~0";
    else if (c == '/')
      token += "~1";
    else
      token += c;
  }
  return token;
}

}  // namespace

JsonAt::JsonAt(std::string_view document, const nlohmann::json& value, std::string pointer)
    : document_(document), value_(&value), pointer_(std::move(pointer)) {}

void JsonAt::fail(std::string_view problem) const {
  // The root has an empty pointer, which is shown as "/".
  throw ConfigError(document_ + ": " + (pointer_.empty() ? "/" : pointer_) + ": " +
                    std::string(problem));
}

const nlohmann::json::object_t& JsonAt::object() const {
  if (!value_->is_object()) fail("expected an object");
  return value_->get_ref<const nlohmann::json::object_t&>();
}

const nlohmann::json::array_t& JsonAt::array() const {
  if (!value_->is_array()) fail("expected an array");
  return value_->get_ref<const nlohmann::json::array_t&>();
}

JsonAt JsonAt::member(std::string_view key) const {
  auto found = optional_member(key);
  if (!found) fail("missing member \"" + std::string(key) + "\"");
  return *found;
}

std::optional<JsonAt> JsonAt::optional_member(std::string_view key) const {
  // Only the key's absence is optional: a value that is not an object still fails.
  const auto& members = object();
  auto it = members.find(std::string(key));
  if (it == members.end()) return std::nullopt;
  return JsonAt(document_, it->second, pointer_ + "/" + pointer_token(key));
}

JsonAt JsonAt::element(std::size_t index) const {
  const auto& items = array();
  // An index past the end fails at the array's own pointer.
  if (index >= items.size()) fail("missing element " + std::to_string(index));
  return JsonAt(document_, items[index], pointer_ + "/" + std::to_string(index));
}

std::string JsonAt::string() const {
  if (!value_->is_string()) fail("expected a string");
  return value_->get<std::string>();
}

double JsonAt::number() const {
  if (!value_->is_number()) fail("expected a number");
  // Integers are accepted too and come back converted to double.
  return value_->get<double>();
}

bool JsonAt::boolean() const {
  if (!value_->is_boolean()) fail("expected true or false");
  return value_->get<bool>();
}

std::uint64_t JsonAt::unsigned_integer() const {
  // Only non-negative integers pass; -1 and 3.5 both fail.
  if (!value_->is_number_unsigned()) fail("expected an unsigned integer");
  return value_->get<std::uint64_t>();
}

void JsonAt::only_members(std::initializer_list<std::string_view> known,
                          const std::vector<std::string>& also_known) const {
  // A name passes if it appears in either list; the first unknown name ends the check.
  for (const auto& [key, value] : object()) {
    if (std::find(known.begin(), known.end(), key) == known.end() &&
        std::find(also_known.begin(), also_known.end(), key) == also_known.end())
      fail("unknown member \"" + key + "\"");
  }
}

nlohmann::json parse_document(std::string_view document, std::string_view text) {
  // Deeper documents are no configuration, and reading them recurses once per level.
  constexpr std::size_t kMaxDepth = 64;
  // The depth is measured on the raw text, so input nested more than 64 levels deep never reaches
  // the recursive parser.
  if (json_nesting_depth(text, kMaxDepth) > kMaxDepth) {
    throw ConfigError(std::string(document) + ": not valid JSON: nested deeper than " +
                      std::to_string(kMaxDepth) + " levels");
  }
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& error) {
    // A parse error, or a number out of range ("1e400").
    throw ConfigError(std::string(document) + ": not valid JSON: " + error.what());
  }
}

}  // namespace shell::acl
