#pragma once
#include <string>
#include <utility>
#include <vector>

namespace zek::mcp {

// One HTTP answer of the MCP endpoint, independent of the HTTP library.
struct HttpAnswer {
  unsigned status = 200;
  std::string content_type;  // empty: no content type (and an empty body)
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;
};

HttpAnswer plain_text(unsigned status, std::string body);

}  // namespace zek::mcp
