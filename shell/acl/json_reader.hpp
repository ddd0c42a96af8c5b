#pragma once

#include <cstdint>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace shell::acl {

// Thrown only inside this library's parsers; the public parse functions turn it into an
// Error whose text names the document and the member, e.g.
// "config/app.json: /app/windows/0/width: expected a number".
class ConfigError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A value inside a configuration document together with where it sits.
class JsonAt {
 public:
  JsonAt(std::string_view document, const nlohmann::json& value, std::string pointer = "");

  const nlohmann::json& json() const { return *value_; }
  const std::string& pointer() const { return pointer_; }

  [[noreturn]] void fail(std::string_view problem) const;

  // A member of this object; fails when this is no object or the member is missing.
  JsonAt member(std::string_view key) const;
  std::optional<JsonAt> optional_member(std::string_view key) const;
  JsonAt element(std::size_t index) const;

  const nlohmann::json::object_t& object() const;
  const nlohmann::json::array_t& array() const;
  std::string string() const;
  double number() const;
  bool boolean() const;
  std::uint64_t unsigned_integer() const;

  // Unknown members are refused so that a misspelt setting fails the start instead of
  // silently keeping its default.
  void only_members(std::initializer_list<std::string_view> known,
                    const std::vector<std::string>& also_known = {}) const;

 private:
  std::string document_;
  const nlohmann::json* value_;
  std::string pointer_;
};

// Parses a whole document; ConfigError when it is not JSON.
nlohmann::json parse_document(std::string_view document, std::string_view text);

}  // namespace shell::acl
