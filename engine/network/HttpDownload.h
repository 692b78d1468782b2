#pragma once

#include <memory>

namespace engine {

struct HttpTransfer;

// A download under way, owned by whoever asked for it. Dropping it (or Cancel) stops the
// transfer and guarantees that its completion is never called.
class HttpDownload {
 public:
  HttpDownload() = default;
  explicit HttpDownload(std::shared_ptr<HttpTransfer> transfer) : _transfer(std::move(transfer)) {}
  HttpDownload(HttpDownload&&) noexcept = default;
  HttpDownload& operator=(HttpDownload&& other) noexcept;
  HttpDownload(const HttpDownload&) = delete;
  HttpDownload& operator=(const HttpDownload&) = delete;
  ~HttpDownload() { Cancel(); }

  // Main thread only.
  void Cancel();
  // Started and its completion not yet called.
  bool pending() const;

 private:
  std::shared_ptr<HttpTransfer> _transfer;
};

}  // namespace engine
