/*
 * Sends URL-encoded forms with libcurl, each on a thread of its own. PostForm encodes the fields
 * and fetches the world's mailbox on the calling thread; the worker runs the blocking Post and
 * hands the response to the mailbox, where the callback is run. Threads collect in a mutex-guarded
 * list until WaitForAll joins them.
 */
#include "engine/services/http_client.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>
#include <thread>

#include "engine/core/statics.h"
#include "engine/services/service_queue.h"

namespace engine {
namespace {

struct Workers {
  std::mutex mutex;
  std::vector<std::thread> threads;
};

Workers& workers() {
  static Workers instance;
  return instance;
}

// Called before a worker starts, so curl's global set-up doesn't first happen inside several
// threads at once.
void EnsureCurl() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// curl may call this several times per response; returning a different count from the one given
// would abort the transfer.
size_t Collect(char* data, size_t size, size_t count, void* body) {
  static_cast<std::string*>(body)->append(data, size * count);
  return size * count;
}

HttpResponse Post(const std::string& url, const std::string& form) {
  HttpResponse response;
  std::unique_ptr<CURL, void (*)(CURL*)> curl(curl_easy_init(), curl_easy_cleanup);
  if (!curl) {
    response.error = "cannot start an HTTP request";
    return response;
  }
  char error[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl.get(), CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  // curl keeps this pointer without copying the text, so the form must outlive curl_easy_perform.
  curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDS, form.c_str());
  curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDSIZE, static_cast<long>(form.size()));
  curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT, HttpClient::kTimeoutSeconds);
  curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl.get(), CURLOPT_ERRORBUFFER, error);
  curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, &Collect);
  curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &response.body);
  const CURLcode code = curl_easy_perform(curl.get());
  // Only transport failures land here. A 404 is still CURLE_OK and is reported through status.
  if (code != CURLE_OK) {
    response.error = error[0] ? error : curl_easy_strerror(code);
    return response;
  }
  curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &response.status);
  return response;
}

}  // namespace

ENGINE_STATICS(HttpClient);

std::string HttpClient::EncodeForm(const FormFields& fields) {
  EnsureCurl();
  std::string form;
  for (const auto& [name, value] : fields) {
    if (!form.empty()) form += '&';
    for (const std::string* part : {&name, &value}) {
      char* escaped = curl_easy_escape(nullptr, part->c_str(), static_cast<int>(part->size()));
      form += escaped ? escaped : "";
      curl_free(escaped);
      // Compares addresses, not text, so a field whose name equals its value still gets its '='
      // once.
      if (part == &name) form += '=';
    }
  }
  return form;
}

void HttpClient::PostForm(const std::string& url, const FormFields& fields,
                          std::function<void(const HttpResponse&)> done) {
  EnsureCurl();
  std::shared_ptr<ServiceQueue::Mailbox> mailbox = ServiceQueue::Of(World::current()).mailbox();
  std::thread worker([url, form = EncodeForm(fields), mailbox, done = std::move(done)] {
    HttpResponse response = Post(url, form);
    mailbox->Post(0.0, [response = std::move(response), done] {
      if (done) done(response);
    });
  });
  std::lock_guard lock(workers().mutex);
  workers().threads.push_back(std::move(worker));
}

void HttpClient::WaitForAll() {
  std::vector<std::thread> running;
  {
    std::lock_guard lock(workers().mutex);
    // Swapped out under the lock and joined outside it, so PostForm isn't held up while the joins
    // wait.
    running.swap(workers().threads);
  }
  for (std::thread& t : running) t.join();
}

void HttpClient::ResetStatics() { WaitForAll(); }

}  // namespace engine
