/*
 * The constructor binds and listens before it starts the thread, so a client may connect to
 * address() at once, even if Serve has not yet reached accept. Serve reads until Complete finds
 * the whole request in request_, then sends answer_ and closes. The two threads share request_
 * without a lock, which is why request() and body() are for use once the client has its answer.
 */
#pragma once
// A one-request HTTP server on 127.0.0.1 for tests: it takes the next connection on its own
// thread, keeps the whole request (head and body) and answers with a fixed status and body.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <thread>

namespace engine::testing {

class LoopbackServer {
 public:
  explicit LoopbackServer(std::string answer = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n"
                                               "Connection: close\r\n\r\nok")
      : answer_(std::move(answer)) {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;  // any free port
    bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(listener_, 1);
    // Port 0 let the system choose, so the real port has to be read back before address() can name
    // it.
    socklen_t length = sizeof address;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~LoopbackServer() {
    // On Linux this wakes a thread still blocked in accept, which then returns an error and lets
    // join finish even if no client ever came.
    shutdown(listener_, SHUT_RDWR);
    close(listener_);
    if (thread_.joinable()) thread_.join();
  }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  std::string address() const { return "http://127.0.0.1:" + std::to_string(port_); }
  // After the request was answered (the client saw the answer).
  const std::string& request() const { return request_; }
  std::string body() const {
    const size_t end = request_.find("\r\n\r\n");
    return end == std::string::npos ? std::string() : request_.substr(end + 4);
  }

 private:
  void Serve() {
    const int connection = accept(listener_, nullptr, nullptr);
    if (connection < 0) return;
    char buffer[4096];
    while (true) {
      const ssize_t n = recv(connection, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      request_.append(buffer, static_cast<size_t>(n));
      if (Complete()) break;
    }
    send(connection, answer_.data(), answer_.size(), 0);
    close(connection);
  }
  bool Complete() const {
    const size_t end = request_.find("\r\n\r\n");
    if (end == std::string::npos) return false;
    // A request without this header counts as having no body. Skipping the 16 characters of the
    // name lands on the digits: with the blank line at 50 and a length of 5, the request is whole
    // at 50 + 4 + 5 = 59 bytes.
    const size_t at = request_.find("Content-Length: ");
    const size_t length = at == std::string::npos ? 0 : std::strtoul(request_.c_str() + at + 16, nullptr, 10);
    return request_.size() >= end + 4 + length;
  }

  std::string answer_;
  int listener_ = -1;
  int port_ = 0;
  std::thread thread_;
  std::string request_;
};

}  // namespace engine::testing
