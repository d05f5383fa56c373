#pragma once
// A tiny HTTP/1.1 server for tests, so requests really cross the network stack. It listens on
// 127.0.0.1 on a port the system picks, answers from a thread of its own, and serves scripted
// routes keyed by path (the query is not part of the key). Unknown paths get a 404.
//
//   LoopbackHttpServer server;
//   server.Serve("/hello", LoopbackHttpServer::Response::Text("hi"));
//   auto req = engine::WebRequest::Get(server.Url("/hello"));
//
// Keep-alive is supported; request bodies need a Content-Length (no chunked uploads).

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace kivra::test {

class LoopbackHttpServer {
 public:
  using Headers = std::vector<std::pair<std::string, std::string>>;

  struct Request {
    std::string method;
    std::string target;  // as sent: path and query
    std::string path;
    std::string query;  // without the '?'
    Headers headers;
    std::string body;
    // The first header of that name (any case); "" when absent.
    std::string Header(std::string_view name) const;
  };

  struct Response {
    int status = 200;
    Headers headers;
    std::string body;
    bool hold = false;           // never answer; the connection stays open until the client leaves
    bool withoutLength = false;  // no Content-Length: the body ends when the connection closes
    long stallAfter = -1;        // when 0 or more: send only that many body bytes, then hold

    static Response Text(std::string body, int status = 200);
    static Response Redirect(std::string location, int status = 302);
    static Response Hold();
  };

  // Called on the server's thread.
  using Handler = std::function<Response(const Request&)>;

  LoopbackHttpServer();
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  // False when the socket could not be set up (error() says why); the tests should stop.
  bool ok() const { return listenFd_ >= 0; }
  const std::string& error() const { return error_; }
  std::uint16_t port() const { return port_; }
  // "http://127.0.0.1:<port>" followed by the path (and query).
  std::string Url(std::string_view pathAndQuery = "/") const;

  void Serve(std::string path, Response response);
  void Serve(std::string path, Handler handler);

  // Every complete request received so far, in order.
  std::vector<Request> Requests() const;
  // Connections accepted so far.
  int connections() const { return connections_.load(); }

 private:
  struct Connection;

  void Run();
  // Answers the requests complete in the connection's buffer.
  void Process(Connection& connection);
  Response Respond(const Request& request);

  int listenFd_ = -1;
  int wakeRead_ = -1;
  int wakeWrite_ = -1;
  std::uint16_t port_ = 0;
  std::string error_;
  std::atomic<int> connections_{0};

  mutable std::mutex mutex_;
  std::map<std::string, Handler> routes_;
  std::vector<Request> requests_;

  std::thread thread_;
};

}  // namespace kivra::test
