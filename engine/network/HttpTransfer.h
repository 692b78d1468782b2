#pragma once

#include <atomic>
#include <functional>

#include "engine/network/HttpRequest.h"

namespace engine {

// What a download's thread and its owner share. The thread reads the request and the cancel
// flag; `done` belongs to the main thread, which clears it once called or abandoned.
struct HttpTransfer {
  explicit HttpTransfer(HttpRequest r) : request(std::move(r)) {}

  const HttpRequest request;
  std::atomic<bool> cancelled{false};
  std::atomic<bool> finished{false};
  std::function<void(const HttpResult&)> done;
};

}  // namespace engine
