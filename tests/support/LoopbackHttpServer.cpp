/*
 * Runs a scripted HTTP server on one thread. Run polls a wake-up pipe, the listening socket and
 * the open connections, appends what arrives to a connection's input buffer and lets Process cut
 * requests out of it. Process asks Respond for the route's answer and queues the serialized bytes,
 * which Run sends as the socket takes them. Routes and recorded requests are shared with the
 * test's thread under mutex_, while the buffers belong to the server thread alone. The destructor
 * writes to the pipe and joins the thread before it closes the descriptors.
 */
#include "support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>

#include "engine/util/AsciiText.h"
#include "engine/web/HttpStatus.h"

namespace kivra::test {

namespace {

constexpr std::size_t kMaxHeaderBytes = std::size_t{64} * 1024;
constexpr std::size_t kMaxBodyBytes = std::size_t{16} * 1024 * 1024;

std::string Serialize(const LoopbackHttpServer::Response& r, bool close) {
  std::string reason = engine::HttpStatus::ReasonPhrase(r.status);
  // With an empty reason phrase the line ends right after the number, with no trailing space.
  std::string out = "HTTP/1.1 " + std::to_string(r.status) + (reason.empty() ? "" : " " + reason) + "\r\n";
  for (const auto& [name, value] : r.headers) out += name + ": " + value + "\r\n";
  if (!r.withoutLength) out += "Content-Length: " + std::to_string(r.body.size()) + "\r\n";
  if (close) out += "Connection: close\r\n";
  out += "\r\n";
  // The body goes last, which Process relies on when it cuts a stalled response by length.
  out += r.body;
  return out;
}

}  // namespace

// One accepted socket and its buffers. Run owns these through unique_ptr, so erasing one from its
// list, or leaving Run, closes the socket.
struct LoopbackHttpServer::Connection {
  int fd = -1;
  std::string in;
  std::string out;
  // Bytes of out already sent. It never exceeds out.size(), and both go back to zero once they
  // meet.
  std::size_t written = 0;
  bool closeAfterWrite = false;
  // Once set, Process parses nothing more here, but bytes already in out are still sent.
  bool held = false;

  ~Connection() {
    if (fd >= 0) ::close(fd);
  }
};

std::string LoopbackHttpServer::Request::Header(std::string_view name) const {
  for (const auto& [n, v] : headers)
    if (engine::AsciiText::EqualsIgnoreCase(n, name)) return v;
  return {};
}

LoopbackHttpServer::Response LoopbackHttpServer::Response::Text(std::string body, int status) {
  Response r;
  r.status = status;
  r.headers.emplace_back("Content-Type", "text/plain; charset=utf-8");
  r.body = std::move(body);
  return r;
}

LoopbackHttpServer::Response LoopbackHttpServer::Response::Redirect(std::string location, int status) {
  Response r;
  r.status = status;
  r.headers.emplace_back("Location", std::move(location));
  r.body = "moved";
  return r;
}

// Process checks hold before serializing, so the status, headers and body of this response go
// unused.
LoopbackHttpServer::Response LoopbackHttpServer::Response::Hold() {
  Response r;
  r.hold = true;
  return r;
}

// Each failure returns early with listenFd_ still -1 and no thread running. The object is
// constructed all the same, so its destructor closes whatever pipe ends were opened.
LoopbackHttpServer::LoopbackHttpServer() {
  int pipeFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0) {
    error_ = std::string("pipe: ") + std::strerror(errno);
    return;
  }
  wakeRead_ = pipeFds[0];
  wakeWrite_ = pipeFds[1];

  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) {
    error_ = std::string("socket: ") + std::strerror(errno);
    return;
  }
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system choose; getsockname below then writes the chosen port back into addr.
  addr.sin_port = 0;
  socklen_t length = sizeof addr;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 64) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length) != 0) {
    error_ = std::string("bind/listen: ") + std::strerror(errno);
    ::close(fd);
    return;
  }
  port_ = ntohs(addr.sin_port);
  listenFd_ = fd;
  // Started last, because Run reads the descriptors without a lock. Clients that connect before
  // its first poll wait in the listen queue.
  thread_ = std::thread([this] { Run(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
  // Not joinable when the setup failed. Otherwise the byte ends the endless poll, and the join
  // must come before the closes because the thread still uses these descriptors.
  if (thread_.joinable()) {
    const char stop = 1;
    [[maybe_unused]] auto n = ::write(wakeWrite_, &stop, 1);
    thread_.join();
  }
  if (listenFd_ >= 0) ::close(listenFd_);
  if (wakeRead_ >= 0) ::close(wakeRead_);
  if (wakeWrite_ >= 0) ::close(wakeWrite_);
}

std::string LoopbackHttpServer::Url(std::string_view pathAndQuery) const {
  return "http://127.0.0.1:" + std::to_string(port_) + std::string(pathAndQuery);
}

void LoopbackHttpServer::Serve(std::string path, Response response) {
  // The handler keeps its own copy of the response and returns a fresh copy for each request.
  Serve(std::move(path), Handler([response = std::move(response)](const Request&) { return response; }));
}

void LoopbackHttpServer::Serve(std::string path, Handler handler) {
  std::lock_guard lock(mutex_);
  // Serving a path again replaces its handler, and requests answered from then on get the new one.
  routes_[std::move(path)] = std::move(handler);
}

std::vector<LoopbackHttpServer::Request> LoopbackHttpServer::Requests() const {
  std::lock_guard lock(mutex_);
  // Returned as a copy, since the server thread may append to the list as soon as the lock is
  // released.
  return requests_;
}

LoopbackHttpServer::Response LoopbackHttpServer::Respond(const Request& request) {
  // The handler is copied out and called after the lock is released, so it may itself call Serve
  // or Requests; with the mutex held that would deadlock.
  Handler handler;
  {
    std::lock_guard lock(mutex_);
    // Recorded before the handler runs and whether or not a route exists, so requests answered
    // with 404 are listed too.
    requests_.push_back(request);
    auto it = routes_.find(request.path);
    if (it != routes_.end()) handler = it->second;
  }
  if (!handler) return Response::Text("no route for " + request.path, 404);
  return handler(request);
}

void LoopbackHttpServer::Process(Connection& c) {
  // Loops because one read can bring several requests. Each pass takes one off the front of c.in,
  // and an incomplete one stays there until Run has read more.
  while (!c.held && !c.closeAfterWrite) {
    // Not HTTP at all (a TLS hello, say): refuse at once rather than wait for a blank line.
    if (!c.in.empty() && !(c.in[0] >= 'A' && c.in[0] <= 'Z')) {
      c.out += Serialize(Response::Text("not HTTP", 400), true);
      c.closeAfterWrite = true;
      return;
    }
    const std::size_t headerEnd = c.in.find("\r\n\r\n");
    if (headerEnd == std::string::npos) {
      if (c.in.size() > kMaxHeaderBytes) {
        c.out += Serialize(Response::Text("header too large", 431), true);
        c.closeAfterWrite = true;
      }
      return;
    }

    Request request;
    // These views point into c.in, so it must not change until the erase below; what the request
    // keeps is copied into strings first.
    std::string_view head(c.in.data(), headerEnd);
    const std::size_t lineEnd = head.find("\r\n");
    std::string_view requestLine = head.substr(0, lineEnd);
    const std::size_t sp1 = requestLine.find(' ');
    // For "GET /a?b=1 HTTP/1.1" the spaces are at 3 and 10, so the target is the 6 characters from
    // 4, the path "/a" and the query "b=1". With fewer than two spaces sp2 is npos and the line is
    // refused.
    const std::size_t sp2 = sp1 == std::string_view::npos ? sp1 : requestLine.find(' ', sp1 + 1);
    if (sp2 == std::string_view::npos || !requestLine.substr(sp2 + 1).starts_with("HTTP/1.")) {
      c.out += Serialize(Response::Text("bad request line", 400), true);
      c.closeAfterWrite = true;
      return;
    }
    request.method = std::string(requestLine.substr(0, sp1));
    request.target = std::string(requestLine.substr(sp1 + 1, sp2 - sp1 - 1));
    const std::size_t q = request.target.find('?');
    request.path = request.target.substr(0, q);
    request.query = q == std::string::npos ? "" : request.target.substr(q + 1);

    std::size_t contentLength = 0;
    bool close = false;
    std::string_view rest = lineEnd == std::string_view::npos ? std::string_view() : head.substr(lineEnd + 2);
    while (!rest.empty()) {
      const std::size_t end = rest.find("\r\n");
      std::string_view line = rest.substr(0, end);
      rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 2);
      const std::size_t colon = line.find(':');
      if (colon == std::string_view::npos) continue;
      std::string name(engine::AsciiText::Trim(line.substr(0, colon)));
      std::string value(engine::AsciiText::Trim(line.substr(colon + 1)));
      if (engine::AsciiText::EqualsIgnoreCase(name, "content-length")) {
        contentLength = 0;
        for (char d : value) {
          // The limit is tested before each multiplication, so the number can't overflow: it stays
          // at or below 16777216 * 10 + 9. A non-digit also sets it past the limit, so "12a" ends
          // in the 413 below.
          if (d < '0' || d > '9' || contentLength > kMaxBodyBytes) {
            contentLength = kMaxBodyBytes + 1;
            break;
          }
          contentLength = contentLength * 10 + static_cast<std::size_t>(d - '0');
        }
      } else if (engine::AsciiText::EqualsIgnoreCase(name, "transfer-encoding")) {
        c.out += Serialize(Response::Text("chunked uploads are not supported", 501), true);
        c.closeAfterWrite = true;
        return;
      } else if (engine::AsciiText::EqualsIgnoreCase(name, "connection") &&
                 engine::AsciiText::EqualsIgnoreCase(value, "close")) {
        close = true;
      }
      request.headers.emplace_back(std::move(name), std::move(value));
    }
    if (contentLength > kMaxBodyBytes) {
      c.out += Serialize(Response::Text("body too large", 413), true);
      c.closeAfterWrite = true;
      return;
    }
    const std::size_t bodyStart = headerEnd + 4;
    // Nothing has been consumed yet, so the headers are simply parsed again when more bytes
    // arrive.
    if (c.in.size() < bodyStart + contentLength) return;  // the rest of the body is on its way
    request.body = c.in.substr(bodyStart, contentLength);
    c.in.erase(0, bodyStart + contentLength);

    Response response = Respond(request);
    if (response.hold) {
      c.held = true;
      return;
    }
    // Without a length only the end of the connection marks the end of the body, so such a
    // response forces a close.
    close = close || response.withoutLength;
    std::string bytes = Serialize(response, close);
    if (response.stallAfter >= 0) {
      // Content-Length was written for the full body, so the client goes on waiting for the rest:
      // with a 10-byte body and stallAfter 4 it is promised 10 and gets 4. The min keeps resize
      // from padding a shorter body.
      const std::size_t headLength = bytes.size() - response.body.size();
      bytes.resize(headLength + std::min(response.body.size(), static_cast<std::size_t>(response.stallAfter)));
      c.held = true;
    }
    c.out += bytes;
    // A stalled connection must stay open, even if the client asked for a close.
    c.closeAfterWrite = close && !c.held;
  }
}

void LoopbackHttpServer::Run() {
  std::vector<std::unique_ptr<Connection>> connections;
  while (true) {
    std::vector<pollfd> fds;
    fds.push_back({wakeRead_, POLLIN, 0});
    fds.push_back({listenFd_, POLLIN, 0});
    for (auto& c : connections) {
      short events = POLLIN;
      // POLLOUT is requested only with bytes pending; an idle socket is nearly always writable and
      // would make poll return at once, over and over.
      if (c->written < c->out.size()) events |= POLLOUT;
      fds.push_back({c->fd, events, 0});
    }
    if (::poll(fds.data(), fds.size(), -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (fds[0].revents) return;  // asked to stop

    std::vector<bool> drop(connections.size(), false);
    for (std::size_t i = 0; i < connections.size(); ++i) {
      Connection& c = *connections[i];
      // Entries 0 and 1 are the pipe and the listener, so connection i is at i + 2. This holds
      // because connections are added and erased only after this loop.
      const short revents = fds[i + 2].revents;
      if (revents & (POLLIN | POLLHUP | POLLERR)) {
        char buffer[16 * 1024];
        const ssize_t n = ::recv(c.fd, buffer, sizeof buffer, 0);
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
          drop[i] = true;
          continue;
        }
        // A held connection keeps reading only to notice the client leaving.
        if (n > 0 && !c.held) {
          c.in.append(buffer, static_cast<std::size_t>(n));
          Process(c);
        }
      }
      if (c.written < c.out.size()) {
        // Tried straight after Process without waiting for POLLOUT. A full socket buffer leaves
        // the rest for a later round, and MSG_NOSIGNAL turns a departed client into an error
        // instead of a SIGPIPE that would end the process.
        const ssize_t n = ::send(c.fd, c.out.data() + c.written, c.out.size() - c.written, MSG_NOSIGNAL);
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
          drop[i] = true;
          continue;
        }
        if (n > 0) c.written += static_cast<std::size_t>(n);
      }
      if (c.written == c.out.size()) {
        c.out.clear();
        c.written = 0;
        if (c.closeAfterWrite) drop[i] = true;
      }
    }
    // Goes from the back so that an erase doesn't shift the indexes still to be checked.
    for (std::size_t i = connections.size(); i-- > 0;)
      if (drop[i]) connections.erase(connections.begin() + static_cast<std::ptrdiff_t>(i));

    if (fds[1].revents & POLLIN) {
      // Takes all waiting clients; the listener is non-blocking, so accept4 fails instead of
      // waiting when the queue is empty.
      while (true) {
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) break;
        connections_.fetch_add(1);
        auto c = std::make_unique<Connection>();
        c->fd = fd;
        connections.push_back(std::move(c));
      }
    }
  }
}

}  // namespace kivra::test
