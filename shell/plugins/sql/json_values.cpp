/*
 * Converts between the page's JSON and SQLite values. A statement's bound values arrive as a JSON
 * array and become `Value`s. Each result row goes back as an ordered JSON object, with non-finite
 * doubles sent as null.
 */
#include "json_values.hpp"

#include <cmath>
#include <limits>

namespace shell::sql {

namespace {

Value to_value(const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::boolean:
      return std::int64_t{value.get<bool>() ? 1 : 0};
    case nlohmann::json::value_t::number_integer:
      return value.get<std::int64_t>();
    // Values above the int64 range, such as 2^63, become doubles and may lose exactness.
    case nlohmann::json::value_t::number_unsigned: {
      auto number = value.get<std::uint64_t>();
      if (number <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        return static_cast<std::int64_t>(number);
      }
      return static_cast<double>(number);
    }
    case nlohmann::json::value_t::number_float:
      return value.get<double>();
    case nlohmann::json::value_t::string:
      return value.get<std::string>();
    case nlohmann::json::value_t::array:
    case nlohmann::json::value_t::object:
      // Written as compact text, with invalid UTF-8 replaced rather than throwing.
      return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    default:
      // Null and every other JSON type bind as SQL NULL.
      return nullptr;
  }
}

}  // namespace

Result<std::vector<Value>> values_from_json(const nlohmann::json& values) {
  // A missing "values" key means a statement with no bound values.
  if (values.is_null()) return std::vector<Value>{};
  if (!values.is_array()) return make_error("invalid type for key values, expected an array");
  std::vector<Value> out;
  out.reserve(values.size());
  for (const auto& value : values) out.push_back(to_value(value));
  return out;
}

nlohmann::ordered_json row_to_json(const Row& row) {
  auto out = nlohmann::ordered_json::object();
  for (const auto& [name, value] : row) {
    out[name] = std::visit(
        [](const auto& v) -> nlohmann::ordered_json {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, double>) {
            // JSON has no NaN or infinity.
            return std::isfinite(v) ? nlohmann::ordered_json(v) : nlohmann::ordered_json(nullptr);
          } else {
            return v;
          }
        },
        value);
  }
  return out;
}

}  // namespace shell::sql
