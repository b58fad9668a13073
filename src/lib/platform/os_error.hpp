#pragma once
#include <string>
#include <system_error>

namespace zek::host {

// The operating system's description of an error followed by " (os error <n>)", e.g.
// "No such file or directory (os error 2)".
std::string osErrorText(int error);
std::string osErrorText(const std::error_code& error);

}  // namespace zek::host
