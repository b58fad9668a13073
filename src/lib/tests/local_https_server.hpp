#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "local_http_server.hpp"

namespace zek::host::testing {

struct HttpsAnswer {
  std::string statusLine = "200 OK";
  std::string body;
  bool stall = false;  // send the head, then nothing until the server stops
};

// An HTTPS server on 127.0.0.1 with a self-signed certificate it makes with the openssl
// command in `folder` (cert.pem is the file a client must trust). Answers GET requests from a
// table of paths, 404 for others; one connection at a time, until destroyed.
class LocalHttpsServer {
 public:
  LocalHttpsServer(const std::filesystem::path& folder, std::map<std::string, HttpsAnswer> answers)
      : answers_(std::move(answers)) {
    certFile = (folder / "cert.pem").string();
    const std::string key = (folder / "key.pem").string();
    const std::string make =
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes "
        "-days 2 -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout '" +
        key + "' -out '" + certFile + "' >/dev/null 2>&1";
    made = std::system(make.c_str()) == 0;
    ctx_ = SSL_CTX_new(TLS_server_method());
    made = made && SSL_CTX_use_certificate_file(ctx_, certFile.c_str(), SSL_FILETYPE_PEM) == 1 &&
           SSL_CTX_use_PrivateKey_file(ctx_, key.c_str(), SSL_FILETYPE_PEM) == 1;
    fd_ = listenOnLoopback(&port_);
    thread_ = std::thread([this] { serve(); });
  }
  ~LocalHttpsServer() {
    stop_ = true;
    ::shutdown(fd_, SHUT_RDWR);
    ::close(fd_);
    thread_.join();
    SSL_CTX_free(ctx_);
  }
  // Answers the path with `answer` from now on (a body may name the server's own address).
  void set(const std::string& path, HttpsAnswer answer) {
    std::lock_guard lock(mutex_);
    answers_[path] = std::move(answer);
  }
  std::string origin() const { return "https://127.0.0.1:" + std::to_string(port_); }
  std::string plainOrigin() const { return "http://127.0.0.1:" + std::to_string(port_); }

  std::string certFile;
  bool made = false;

 private:
  void serve() {
    while (!stop_) {
      int client = ::accept(fd_, nullptr, nullptr);
      if (client < 0) return;
      SSL* ssl = SSL_new(ctx_);
      SSL_set_fd(ssl, client);
      if (SSL_accept(ssl) == 1) answer(ssl);
      SSL_shutdown(ssl);
      SSL_free(ssl);
      ::close(client);
    }
  }

  void answer(SSL* ssl) {
    std::string request;
    char buffer[1024];
    while (request.find("\r\n\r\n") == std::string::npos) {
      const int n = SSL_read(ssl, buffer, sizeof buffer);
      if (n <= 0) return;
      request.append(buffer, static_cast<size_t>(n));
    }
    const auto start = request.find(' ') + 1;
    const std::string path = request.substr(start, request.find(' ', start) - start);
    HttpsAnswer found{"404 Not Found", "no such palette"};
    {
      std::lock_guard lock(mutex_);
      auto it = answers_.find(path);
      if (it != answers_.end()) found = it->second;
    }
    const std::string head =
        "HTTP/1.1 " + found.statusLine + "\r\nConnection: close\r\nContent-Length: " +
        std::to_string(found.body.size() + (found.stall ? 100 : 0)) + "\r\n\r\n";
    const std::string response = head + found.body;
    SSL_write(ssl, response.data(), static_cast<int>(response.size()));
    while (found.stall && !stop_) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }

  std::mutex mutex_;
  std::map<std::string, HttpsAnswer> answers_;
  SSL_CTX* ctx_ = nullptr;
  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace zek::host::testing
