#pragma once
// Posts HTML forms over HTTP(S) with libcurl. A post runs on a worker thread; its answer comes
// back on the game thread, in the frame after it arrived, through the posting world's service
// queue (dropped if that world has ended). Only http and https addresses are followed, and a post
// gives up after a few seconds.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

using FormFields = std::vector<std::pair<std::string, std::string>>;

struct HttpResponse {
  long status = 0;    // the HTTP status; 0 when there was no answer
  std::string body;
  std::string error;  // why there was no answer; empty when there was one
};

class HttpClient {
 public:
  static constexpr long kTimeoutSeconds = 5;

  // The fields percent-encoded in order: "a=1&b=x%20y".
  static std::string EncodeForm(const FormFields& fields);
  static void PostForm(const std::string& url, const FormFields& fields,
                       std::function<void(const HttpResponse&)> done);
  // Blocks until every post started so far has finished.
  static void WaitForAll();
  static void ResetStatics();
};

}  // namespace engine
