/*
 * Carries either a value or an error message between modules, so failures travel as returned
 * values instead of exceptions. Result<T> keeps one std::variant holding one or the other.
 * Result<void> keeps only the message and a flag. Calling value() on a failed Result<T>, or
 * error() on a successful one, throws std::bad_variant_access from std::get.
 */
#pragma once

#include <string>
#include <utility>
#include <variant>

namespace shell {

// Errors cross module borders as values; the text is what the page sees.
struct Error {
  std::string message;
};

template <typename T>
class [[nodiscard]] Result {
 public:
  Result(T value) : state_(std::move(value)) {}
  Result(Error error) : state_(std::move(error)) {}

  bool ok() const { return std::holds_alternative<T>(state_); }
  explicit operator bool() const { return ok(); }

  T& value() & { return std::get<T>(state_); }
  const T& value() const& { return std::get<T>(state_); }
  // On an rvalue Result the value is moved out of the variant, so std::move(result).value() avoids
  // a copy.
  T&& value() && { return std::get<T>(std::move(state_)); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }

  const std::string& error() const { return std::get<Error>(state_).message; }

 private:
  std::variant<T, Error> state_;
};

template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(Error error) : error_(std::move(error.message)), failed_(true) {}

  bool ok() const { return !failed_; }
  explicit operator bool() const { return ok(); }
  const std::string& error() const { return error_; }

 private:
  std::string error_;
  bool failed_ = false;
};

inline Error make_error(std::string message) {
  return Error{std::move(message)};
}

}  // namespace shell
