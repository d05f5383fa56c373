#include "engine/web/CurlTransport.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "engine/log/Log.h"
#include "engine/util/AsciiText.h"
#include "engine/web/Url.h"

namespace engine {

namespace {

// libcurl's own process-wide set-up, done once before the first handle is made.
bool CurlReady() {
  static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  return ready;
}

// A setopt that failed names its reason; the first failure wins.
class OptionCheck {
 public:
  template <class T>
  void Set(CURL* easy, CURLoption option, T value) {
    if (code_ == CURLE_OK) code_ = curl_easy_setopt(easy, option, value);
  }
  CURLcode code() const { return code_; }

 private:
  CURLcode code_ = CURLE_OK;
};

}  // namespace

struct CurlTransport::Transfer {
  WebRequest* request = nullptr;  // valid while listed: a request going away cancels itself first
  std::weak_ptr<WebRequest> owner;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  bool added = false;          // in the multi handle
  bool lengthChecked = false;  // the announced length of the current response was read
  std::string startError;      // why it could not start; reported at the next pump
  char errorText[CURL_ERROR_SIZE] = {};

  ~Transfer() {
    if (easy) curl_easy_cleanup(easy);
    if (headers) curl_slist_free_all(headers);
  }
};

CurlTransport::CurlTransport() {
  if (CurlReady()) multi_ = curl_multi_init();
  if (!multi_) Log::Error("CurlTransport: libcurl could not be initialised; web requests will fail");
}

CurlTransport::~CurlTransport() {
  auto transfers = std::move(transfers_);
  transfers_.clear();
  for (auto& t : transfers) {
    Detach(*t->request);
    if (t->added) curl_multi_remove_handle(multi_, t->easy);
  }
  transfers.clear();
  if (multi_) curl_multi_cleanup(multi_);
}

void CurlTransport::Start(const std::shared_ptr<WebRequest>& request) {
  auto transfer = std::make_unique<Transfer>();
  transfer->request = request.get();
  transfer->owner = request;
  if (!multi_) {
    transfer->startError = "libcurl could not be initialised";
  } else if (!(transfer->easy = curl_easy_init())) {
    transfer->startError = "libcurl could not make a transfer handle";
  } else {
    Configure(*transfer);
    if (transfer->startError.empty()) {
      CURLMcode rc = curl_multi_add_handle(multi_, transfer->easy);
      if (rc == CURLM_OK)
        transfer->added = true;
      else
        transfer->startError = curl_multi_strerror(rc);
    }
  }
  transfers_.push_back(std::move(transfer));
}

void CurlTransport::Configure(Transfer& t) {
  const WebRequest& request = *t.request;
  const std::string& url = request.url();
  if (url.find('\0') != std::string::npos) {
    t.startError = curl_easy_strerror(CURLE_URL_MALFORMAT);
    return;
  }
  CURL* easy = t.easy;
  OptionCheck opt;
  opt.Set(easy, CURLOPT_URL, url.c_str());
  opt.Set(easy, CURLOPT_PRIVATE, static_cast<void*>(&t));
  opt.Set(easy, CURLOPT_ERRORBUFFER, t.errorText);
  opt.Set(easy, CURLOPT_NOSIGNAL, 1L);
  // curl's defaults, spelled out: peers and host names are always verified.
  opt.Set(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  opt.Set(easy, CURLOPT_SSL_VERIFYHOST, 2L);
#if LIBCURL_VERSION_NUM >= 0x075500
  opt.Set(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
  opt.Set(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
  opt.Set(easy, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS | CURLPROTO_FILE));
  opt.Set(easy, CURLOPT_REDIR_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
  opt.Set(easy, CURLOPT_FOLLOWLOCATION, 1L);
  opt.Set(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
  opt.Set(easy, CURLOPT_ACCEPT_ENCODING, "");  // whatever curl can decode; the limit counts decoded bytes
  opt.Set(easy, CURLOPT_WRITEFUNCTION, &CurlTransport::OnBody);
  opt.Set(easy, CURLOPT_WRITEDATA, static_cast<void*>(&t));
  opt.Set(easy, CURLOPT_HEADERFUNCTION, &CurlTransport::OnHeader);
  opt.Set(easy, CURLOPT_HEADERDATA, static_cast<void*>(&t));
  if (Url::IsLoopbackHost(Url::Host(url))) opt.Set(easy, CURLOPT_NOPROXY, "*");

  if (request.timeout() > 0) {
    const double ms = std::ceil(request.timeout() * 1000.0);
    opt.Set(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(std::min(ms, static_cast<double>(LONG_MAX))));
  }
  if (request.maxResponseBytes() > 0) {
    // Refuses at once a response whose announced length is too large; the body callback
    // enforces the limit on everything else.
    opt.Set(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxResponseBytes()));
  }

  const std::string& method = request.method();
  const std::string& body = request.body();
  if (method == "GET") {
    opt.Set(easy, CURLOPT_HTTPGET, 1L);
  } else if (method == "POST" || !body.empty()) {
    // Size first: COPYPOSTFIELDS copies that many bytes, so a body may hold NULs.
    opt.Set(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    opt.Set(easy, CURLOPT_COPYPOSTFIELDS, body.c_str());
    if (method != "POST") opt.Set(easy, CURLOPT_CUSTOMREQUEST, method.c_str());
  } else {
    opt.Set(easy, CURLOPT_CUSTOMREQUEST, method.c_str());
  }

  bool hasExpect = false;
  for (const auto& [name, value] : request.requestHeaders()) {
    // "Name;" is curl's way of sending a header with an empty value.
    std::string line = value.empty() ? name + ";" : name + ": " + value;
    if (AsciiText::EqualsIgnoreCase(name, "expect")) hasExpect = true;
    if (curl_slist* grown = curl_slist_append(t.headers, line.c_str()))
      t.headers = grown;
    else
      t.startError = "out of memory for request headers";
  }
  // No "Expect: 100-continue" round trip before larger bodies unless asked for.
  if (!hasExpect) {
    if (curl_slist* grown = curl_slist_append(t.headers, "Expect:")) t.headers = grown;
  }
  if (t.headers) opt.Set(easy, CURLOPT_HTTPHEADER, t.headers);

  if (opt.code() != CURLE_OK && t.startError.empty()) t.startError = curl_easy_strerror(opt.code());
}

std::size_t CurlTransport::OnBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  const std::size_t bytes = size * count;
  if (!t.lengthChecked) {
    t.lengthChecked = true;
    curl_off_t length = -1;
    if (curl_easy_getinfo(t.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) != CURLE_OK) length = -1;
    SetExpectedBytes(*t.request, length);
  }
  // Returning less than was given ends the transfer as a write error: the limit was passed.
  if (!ReceiveBody(*t.request, std::string_view(data, bytes))) return 0;
  return bytes;
}

std::size_t CurlTransport::OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  const std::size_t bytes = size * count;
  std::string_view line = AsciiText::Trim(std::string_view(data, bytes));
  if (line.starts_with("HTTP/")) {
    // A status line opens a new response: after a redirect only the last one counts.
    ResetResponse(*t.request);
    t.lengthChecked = false;
    return bytes;
  }
  const size_t colon = line.find(':');
  if (colon == std::string_view::npos || colon == 0) return bytes;
  std::string_view name = AsciiText::Trim(line.substr(0, colon));
  std::string_view value = AsciiText::Trim(line.substr(colon + 1));
  if (!name.empty()) AddResponseHeader(*t.request, std::string(name), std::string(value));
  return bytes;
}

void CurlTransport::Cancel(WebRequest& request) {
  auto it = std::find_if(transfers_.begin(), transfers_.end(),
                         [&request](const std::unique_ptr<Transfer>& t) { return t->request == &request; });
  if (it == transfers_.end()) return;
  Remove(**it);
}

void CurlTransport::Remove(Transfer& transfer) {
  if (transfer.added) curl_multi_remove_handle(multi_, transfer.easy);
  std::erase_if(transfers_, [&transfer](const std::unique_ptr<Transfer>& t) { return t.get() == &transfer; });
}

void CurlTransport::Pump() {
  // Outcomes are delivered after the bookkeeping: completion callbacks may send, abort or
  // drop other requests.
  struct Outcome {
    std::shared_ptr<WebRequest> request;
    std::optional<std::string> failure;  // empty: the response is complete
  };
  std::vector<Outcome> outcomes;

  for (size_t i = 0; i < transfers_.size();) {
    Transfer& t = *transfers_[i];
    if (t.added) {
      ++i;
      continue;
    }
    if (auto owner = t.owner.lock()) outcomes.push_back({std::move(owner), std::move(t.startError)});
    transfers_.erase(transfers_.begin() + static_cast<std::ptrdiff_t>(i));
  }

  if (multi_ && !transfers_.empty()) {
    int running = 0;
    CURLMcode rc = curl_multi_perform(multi_, &running);
    if (rc != CURLM_OK) Log::Error(std::string("CurlTransport: ") + curl_multi_strerror(rc));
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      void* privateData = nullptr;
      curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &privateData);
      auto* t = static_cast<Transfer*>(privateData);
      if (!t) continue;
      if (auto owner = t->owner.lock()) outcomes.push_back({std::move(owner), Settle(*t, message->data.result)});
      Remove(*t);
    }
  }

  for (auto& outcome : outcomes) {
    if (outcome.failure)
      FinishFailed(*outcome.request, std::move(*outcome.failure));
    else
      FinishResponse(*outcome.request);
  }
}

std::optional<std::string> CurlTransport::Settle(Transfer& t, CURLcode code) {
  WebRequest& request = *t.request;
  long status = 0;
  curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
  if (code == CURLE_OK && status == 0 && Url::Scheme(request.url()) == "file") status = 200;
  SetResponseCode(request, status);

  switch (code) {
    case CURLE_OK: return std::nullopt;  // FinishResponse tells success, protocol error and the limit apart
    case CURLE_FILESIZE_EXCEEDED: MarkOverLimit(request); return std::nullopt;
    case CURLE_WRITE_ERROR:
      if (IsOverLimit(request)) return std::nullopt;
      break;
    case CURLE_OPERATION_TIMEDOUT: return "Request timeout";
    default: break;
  }
  return t.errorText[0] ? std::string(t.errorText) : std::string(curl_easy_strerror(code));
}

bool CurlTransport::WaitForActivity(std::chrono::steady_clock::time_point deadline) {
  if (!multi_) return WebTransport::WaitForActivity(deadline);
  const auto now = std::chrono::steady_clock::now();
  if (deadline <= now) return false;
  const auto wait = std::chrono::ceil<std::chrono::milliseconds>(deadline - now).count();
  int ready = 0;
  curl_multi_poll(multi_, nullptr, 0, static_cast<int>(std::min<long long>(wait, INT_MAX)), &ready);
  return ready > 0;
}

}  // namespace engine
