#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace zek {

// The engine's UTF-8 text as Qt text.
inline QString qs(const std::string& s) {
  return QString::fromStdString(s);
}
inline QString qs(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<int>(s.size()));
}

}  // namespace zek
