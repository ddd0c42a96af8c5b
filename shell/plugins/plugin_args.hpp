/*
 * Reads named arguments from a plugin call's JSON payload. Each reader first checks that the
 * payload is not raw bytes, is an object and holds the key, and only then looks at the value. The
 * required readers return a Result whose error names the key and says whether it is missing or has
 * the wrong type. The optional and JSON readers never fail: they hand back nullopt or JSON null
 * instead. reject_unknown gives every plugin the same rejection for a command it does not serve.
 */
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "../invocation.hpp"
#include "../result.hpp"

namespace shell::plugins {

// Reads named arguments of a plugin call. Failures name the key, so the page knows
// what it sent wrong.
inline Result<std::string> string_arg(const Invocation& call, const char* key) {
  const auto& args = call.payload().json;
  // A bytes payload or a non-object counts as missing every key, so the page gets the same
  // "missing" error either way.
  if (call.payload().is_bytes || !args.is_object() || !args.contains(key)) {
    return make_error("missing required key " + std::string(key));
  }
  if (!args[key].is_string())
    return make_error("invalid type for key " + std::string(key) + ", expected a string");
  return args[key].get<std::string>();
}

inline Result<bool> bool_arg(const Invocation& call, const char* key) {
  const auto& args = call.payload().json;
  if (call.payload().is_bytes || !args.is_object() || !args.contains(key)) {
    return make_error("missing required key " + std::string(key));
  }
  if (!args[key].is_boolean())
    return make_error("invalid type for key " + std::string(key) + ", expected a boolean");
  return args[key].get<bool>();
}

inline Result<double> number_arg(const Invocation& call, const char* key) {
  const auto& args = call.payload().json;
  if (call.payload().is_bytes || !args.is_object() || !args.contains(key)) {
    return make_error("missing required key " + std::string(key));
  }
  if (!args[key].is_number())
    return make_error("invalid type for key " + std::string(key) + ", expected a number");
  // Any JSON number, integer or floating, comes back as a double; callers that need an int
  // truncate it themselves.
  return args[key].get<double>();
}

inline std::optional<std::string> optional_string_arg(const Invocation& call, const char* key) {
  const auto& args = call.payload().json;
  // A key holding the wrong type is treated as absent, not as an error.
  if (call.payload().is_bytes || !args.is_object() || !args.contains(key) ||
      !args[key].is_string()) {
    return std::nullopt;
  }
  return args[key].get<std::string>();
}

inline nlohmann::json json_arg(const Invocation& call, const char* key) {
  const auto& args = call.payload().json;
  // A missing key and a key explicitly set to null both give JSON null, so callers cannot tell the
  // two apart.
  if (call.payload().is_bytes || !args.is_object() || !args.contains(key)) return nullptr;
  return args[key];
}

inline void reject_unknown(const InvocationPtr& call) {
  call->reject("Command " + call->command() + " not found");
}

}  // namespace shell::plugins
