#pragma once
// A calculation's result or the message box it must show instead.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace plenvora {

// The program's own message for a refused calculation, file or entry: exactly the
// text and title of the message box the screen shows.
struct Failure {
  std::string text;
  std::string title;
  friend bool operator==(const Failure&, const Failure&) = default;
};

// The failure with the system's reason for it on a line of its own ("Permission denied"),
// as a message box shows it.
inline Failure WithReason(const Failure& failure, std::string_view why) {
  return {failure.text + "\r\n" + std::string(why), failure.title};
}

template <typename T>
class Outcome {
 public:
  Outcome(T value) : state_(std::move(value)) {}        // NOLINT: implicit by design
  Outcome(Failure failure) : state_(std::move(failure)) {}  // NOLINT
  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }
  T& value() { return std::get<0>(state_); }
  const T& value() const { return std::get<0>(state_); }
  T& operator*() { return value(); }
  const T& operator*() const { return value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  const Failure& failure() const { return std::get<1>(state_); }

 private:
  std::variant<T, Failure> state_;
};

}  // namespace plenvora
