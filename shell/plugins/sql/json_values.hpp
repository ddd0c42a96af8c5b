#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "../../result.hpp"
#include "connection.hpp"

namespace shell::sql {

// The page's values as SQLite values: booleans as 0 or 1, arrays and objects as their
// JSON text. Fails when `values` is neither absent (null) nor an array.
Result<std::vector<Value>> values_from_json(const nlohmann::json& values);

// A row as an object keyed by column name, in the order of the columns; blobs become
// arrays of bytes.
nlohmann::ordered_json row_to_json(const Row& row);

}  // namespace shell::sql
