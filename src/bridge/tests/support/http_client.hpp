#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace zek::testing {

struct HttpReply {
  int status = 0;                              // 0: the connection ended before an answer
  std::map<std::string, std::string> headers;  // names in lower case
  std::string body;
  std::string header(const std::string& name) const {
    auto it = headers.find(name);
    return it == headers.end() ? std::string() : it->second;
  }
  bool has(const std::string& name) const { return headers.count(name) != 0; }
};

// A blocking HTTP/1.1 client on one loopback connection, reading answers with a length.
class HttpClient {
 public:
  explicit HttpClient(std::uint16_t port);
  ~HttpClient();
  void write(std::string_view bytes);
  // The next answer on the connection; `no_body` for answers to HEAD.
  HttpReply read(bool no_body = false);
  HttpReply exchange(std::string_view request, bool no_body = false) {
    write(request);
    return read(no_body);
  }
  // A POST to /mcp with the given body; `headers` are extra lines, each ending in "\r\n".
  HttpReply post(std::string_view body, std::string_view headers = "");
  std::uint16_t port() const { return port_; }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::uint16_t port_;
};

std::string post_text(std::uint16_t port, std::string_view body, std::string_view headers = "");

}  // namespace zek::testing
