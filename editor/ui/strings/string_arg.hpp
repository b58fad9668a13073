#pragma once
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zek::strings {

// One argument of a text-making entry: absent, a number, a text or a list of texts.
// Numbers print in their shortest text ("3", "2.5"); a list prints joined by the
// separator its placeholder names, else by ",".
class StringArg {
 public:
  struct Absent {};
  using Value = std::variant<Absent, double, std::string, std::vector<std::string>>;

  StringArg() = default;
  StringArg(int v) : value_(static_cast<double>(v)) {}
  StringArg(long v) : value_(static_cast<double>(v)) {}
  StringArg(long long v) : value_(static_cast<double>(v)) {}
  StringArg(unsigned v) : value_(static_cast<double>(v)) {}
  StringArg(unsigned long v) : value_(static_cast<double>(v)) {}
  StringArg(unsigned long long v) : value_(static_cast<double>(v)) {}
  StringArg(double v) : value_(v) {}
  StringArg(const char* v) : value_(std::string(v)) {}
  StringArg(std::string_view v) : value_(std::string(v)) {}
  StringArg(std::string v) : value_(std::move(v)) {}
  StringArg(std::vector<std::string> v) : value_(std::move(v)) {}

  static StringArg absent() { return {}; }

  const Value& value() const { return value_; }
  bool isAbsent() const { return std::holds_alternative<Absent>(value_); }
  const double* number() const { return std::get_if<double>(&value_); }

 private:
  Value value_;
};

}  // namespace zek::strings
