#include "http_client.hpp"

#include <sys/socket.h>
#include <sys/time.h>

#include <algorithm>

#include "bridge/asio.hpp"

namespace zek::testing {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

struct HttpClient::Impl {
  asio::io_context io;
  tcp::socket socket{io};
  std::string buffer;

  bool fill() {
    char chunk[65536];
    boost::system::error_code ec;
    const std::size_t n = socket.read_some(asio::buffer(chunk), ec);
    if (ec || n == 0) return false;
    buffer.append(chunk, n);
    return true;
  }
};

HttpClient::HttpClient(std::uint16_t port) : impl_(std::make_unique<Impl>()), port_(port) {
  impl_->socket.connect(tcp::endpoint(asio::ip::make_address_v4("127.0.0.1"), port));
  impl_->socket.set_option(tcp::no_delay(true));
  // A server that stops answering fails the test instead of hanging it.
  timeval limit{20, 0};
  ::setsockopt(impl_->socket.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
}

HttpClient::~HttpClient() = default;

void HttpClient::write(std::string_view bytes) {
  boost::system::error_code ec;
  asio::write(impl_->socket, asio::buffer(bytes.data(), bytes.size()), ec);
}

HttpReply HttpClient::read(bool no_body) {
  HttpReply reply;
  auto& buf = impl_->buffer;
  std::size_t end;
  while ((end = buf.find("\r\n\r\n")) == std::string::npos) {
    if (!impl_->fill()) return reply;
  }
  const std::string head = buf.substr(0, end);
  buf.erase(0, end + 4);
  std::size_t line_end = head.find("\r\n");
  const std::string status_line = head.substr(0, line_end);
  reply.status = std::stoi(status_line.substr(status_line.find(' ') + 1, 3));
  while (line_end != std::string::npos) {
    const std::size_t start = line_end + 2;
    line_end = head.find("\r\n", start);
    const std::string line = head.substr(start, line_end - start);
    const auto colon = line.find(':');
    std::string name = line.substr(0, colon);
    std::transform(name.begin(), name.end(), name.begin(), ::tolower);
    std::string value = line.substr(colon + 1);
    value.erase(0, value.find_first_not_of(' '));
    reply.headers.emplace(name, value);
  }
  if (no_body || reply.status == 100) return reply;
  const std::size_t length =
      reply.has("content-length") ? std::stoul(reply.header("content-length")) : 0;
  while (buf.size() < length) {
    if (!impl_->fill()) break;
  }
  reply.body = buf.substr(0, length);
  buf.erase(0, std::min(length, buf.size()));
  return reply;
}

HttpReply HttpClient::post(std::string_view body, std::string_view headers) {
  return exchange(post_text(port_, body, headers));
}

std::string post_text(std::uint16_t port, std::string_view body, std::string_view headers) {
  std::string text =
      "POST /mcp HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
      "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
      "\r\n";
  text.append(headers);
  text.append("\r\n");
  text.append(body);
  return text;
}

}  // namespace zek::testing
