#pragma once
#include <string>
#include <string_view>

namespace zek::bridge {

// A fresh bridge token: a random version-4 UUID as 32 lower-case hexadecimal digits.
std::string make_token();

// True when the query of `target` (the text after its first "?") has a piece, between "&"s,
// equal byte for byte to "token=" followed by `token`. Compared in constant time.
bool check_token(std::string_view target, std::string_view token);

}  // namespace zek::bridge
