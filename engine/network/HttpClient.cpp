/*
 * Each download runs on a thread of its own, which streams the body into a ".part" file, renames
 * that to the requested name on success and posts the result to the task queue. The thread, the
 * posted task and the caller's handle share one transfer: the cancel flag travels to the thread,
 * the finished flag comes back. Finished threads are joined on the next Get or in the destructor,
 * so the task queue must outlive the client.
 */
#include "engine/network/HttpClient.h"

#include <curl/curl.h>

#include <cstdio>
#include <string>
#include <system_error>

#include "engine/core/TaskQueue.h"
#include "engine/network/HttpTransfer.h"

namespace engine {

namespace {

struct Sink {
  std::FILE* out = nullptr;
  std::uint64_t bytes = 0;
  std::uint64_t maxBytes = 0;
  bool tooLarge = false;
  bool writeFailed = false;
};

// Returning fewer bytes than curl handed over makes it abort the transfer; the two flags keep the
// reason, which curl would report only as a write error. With a cap of 1000 and 900 bytes stored,
// a chunk of 101 is refused whole and 100 still fits.
std::size_t Write(char* data, std::size_t size, std::size_t count, void* user) {
  Sink& sink = *static_cast<Sink*>(user);
  const std::size_t n = size * count;
  // A server that does not say how much it sends is cut off here, at the cap.
  if (sink.bytes + n > sink.maxBytes) {
    sink.tooLarge = true;
    return 0;
  }
  if (std::fwrite(data, 1, n, sink.out) != n) {
    sink.writeFailed = true;
    return 0;
  }
  sink.bytes += n;
  return n;
}

// A nonzero return makes curl abort, so a cancel takes effect at curl's next progress call.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<const std::atomic<bool>*>(user)->load() ? 1 : 0;
}

// Cuts off the fraction: 2.5 gives 2500, while anything under 0.001 gives 0, which curl doesn't
// take as an immediate timeout.
long Milliseconds(double seconds) {
  return static_cast<long>(seconds * 1000);
}

// Runs on the download's own thread: the whole transfer, then the file put in place or the
// partial one removed.
HttpResult Perform(const HttpTransfer& transfer) {
  const HttpRequest& request = transfer.request;
  HttpResult result;
  // Lies beside the target, so the final rename stays within one folder and an existing file is
  // untouched until the whole body has arrived.
  std::filesystem::path part = request.file;
  part += ".part";
  Sink sink;
  sink.maxBytes = request.maxBytes;
  sink.out = std::fopen(part.c_str(), "wb");
  if (!sink.out) {
    result.error = "cannot write " + part.string();
    return result;
  }
  CURL* curl = curl_easy_init();
  char message[CURL_ERROR_SIZE] = {};
  CURLcode code = CURLE_FAILED_INIT;
  if (curl) {
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, request.maxRedirects);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    // The system's authorities stay trusted through the certificate folder.
    if (!request.extraCaFile.empty())
      curl_easy_setopt(curl, CURLOPT_CAINFO, request.extraCaFile.c_str());
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, Milliseconds(request.timeoutSeconds));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(request.connectTimeoutSeconds));
    // Keeps curl's timeouts from using signals, which are unsuitable with several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // Turns statuses of 400 and above into failures, so an error page is not stored as the file.
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Write);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    // Without this curl never calls Progress, and cancelling would do nothing.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer.cancelled);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, message);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Flagfall/" FLAGFALL_VERSION);
    code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
    curl_easy_cleanup(curl);
  }
  // Closing flushes buffered data, so a full disk may show only here; success needs this as well
  // as curl's own result.
  const bool closed = std::fclose(sink.out) == 0;
  result.bytes = sink.bytes;
  if (code == CURLE_OK && closed) {
    std::error_code error;
    std::filesystem::rename(part, request.file, error);
    if (!error) {
      result.ok = true;
      return result;
    }
    result.error = "cannot store " + request.file.string() + ": " + error.message();
  } else if (sink.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    result.error = "the response is larger than " + std::to_string(request.maxBytes) + " bytes";
  } else if (transfer.cancelled) {
    result.error = "cancelled";
  } else if (sink.writeFailed || !closed) {
    result.error = "cannot write " + part.string();
  } else {
    result.error = message[0] ? message : curl_easy_strerror(code);
  }
  std::error_code ignored;
  std::filesystem::remove(part, ignored);
  return result;
}

}  // namespace

HttpClient::HttpClient(TaskQueue& tasks) : _tasks(tasks) {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

HttpClient::~HttpClient() {
  // All flags are set before the first join, so the transfers wind down together rather than one
  // after another.
  for (Worker& worker : _workers)
    worker.transfer->cancelled = true;
  for (Worker& worker : _workers)
    worker.thread.join();
}

void HttpClient::ReapFinished() {
  std::erase_if(_workers, [](Worker& worker) {
    // The flag is the last thing a thread sets, so the join hardly waits.
    if (!worker.transfer->finished) return false;
    worker.thread.join();
    return true;
  });
}

HttpDownload HttpClient::Get(HttpRequest request, Completion done) {
  auto transfer = std::make_shared<HttpTransfer>(std::move(request));
  transfer->done = std::move(done);
  ReapFinished();
  std::thread thread([transfer, &tasks = _tasks] {
    HttpResult result = Perform(*transfer);
    tasks.Post([transfer, result = std::move(result)] {
      // Dropped by its owner in the meantime: nobody is left to tell.
      if (!transfer->done) return;
      // Moved out and cleared before the call, so pending() is already false inside the
      // completion, which may also drop its own download.
      const auto complete = std::move(transfer->done);
      transfer->done = nullptr;
      complete(result);
    });
    transfer->finished = true;
  });
  _workers.push_back({transfer, std::move(thread)});
  return HttpDownload(std::move(transfer));
}

}  // namespace engine
