#pragma once
// One connection to the MCP endpoint, in two halves: session_read.cpp reads a request
// (its header, its body in pieces, the limits) and hands it on; session_answer.cpp waits for
// the editor and writes the answer. Only those two files include this header.
#include <chrono>
#include <optional>

#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include "mcp_http/rpc.hpp"
#include "mcp_http/session.hpp"

namespace zek::mcp_http {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

class Session final : public std::enable_shared_from_this<Session>, public Sheddable {
 public:
  // A body is read into storage that is handed back to the system when it is let go.
  using Body = http::basic_string_body<char, std::char_traits<char>, BodyAllocator<char>>;

  Session(tcp::socket socket, std::shared_ptr<const SessionSettings> settings)
      : socket_(std::move(socket)),
        timer_(socket_.get_executor()),
        settings_(std::move(settings)) {}
  ~Session();

  void run();
  // Ends the connection to make room for another one.
  void shed() override { drop(); }

 private:
  using Parser = http::request_parser<Body>;

  using Clock = std::chrono::steady_clock;

  // The connection's one deadline (session_read.cpp). A deadline moved later costs no timer
  // call: the timer wakes at the earlier time and sleeps on to the new one. When it passes,
  // the socket is closed, and the operation waiting on it fails.
  void expire_after(std::chrono::milliseconds after);
  void expire_never() { deadline_ = Clock::time_point::max(); }
  void arm_timer();
  void on_timer();

  // Reading (session_read.cpp).
  void wait_request();
  void read_header();
  void on_header(beast::error_code ec);
  void read_body();
  void wait_for_room(std::size_t bytes);
  void read_body_part();
  void body_done();
  void body_failed(beast::error_code ec);
  void too_large();
  void on_body();

  // Answering (session_answer.cpp).
  void send_continue();
  void watch();
  void answered(const mcp::RelayCall& asked, nlohmann::json envelope);
  void send(mcp::HttpAnswer answer);
  void linger();
  void after_large();
  void drop();
  void enter(SessionTable::Phase phase) {
    if (entry_) settings_->table->set(*entry_, phase);
  }

  tcp::socket socket_;
  asio::steady_timer timer_;
  Clock::time_point deadline_ = Clock::time_point::max();
  Clock::time_point armed_ = Clock::time_point::max();  // when the timer wakes; max: it does not
  bool timed_out_ = false;
  std::shared_ptr<const SessionSettings> settings_;
  std::optional<SessionTable::Handle> entry_;  // in settings_->table from run() on
  beast::flat_buffer buffer_;
  std::optional<Parser> parser_;
  BodyBudget::Ticket room_;  // the large body's share of what bodies may take at once
  bool large_ = false;       // the request now answered had a large body
  unsigned version_ = 11;
  bool keep_alive_ = true;
  bool head_ = false;
  bool close_after_ = false;
  bool waiting_ = false;  // a request is with the editor
};

}  // namespace zek::mcp_http
