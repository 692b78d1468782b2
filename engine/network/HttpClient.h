#pragma once

#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "engine/network/HttpDownload.h"
#include "engine/network/HttpRequest.h"
#include "engine/scene/Subsystem.h"

namespace engine {

class TaskQueue;
struct HttpTransfer;

// HTTPS downloads into files, each on a background thread of its own so the frame loop never
// waits on the network; the completion comes back through the main thread's task queue.
class HttpClient : public Subsystem {
 public:
  using Completion = std::function<void(const HttpResult&)>;

  explicit HttpClient(TaskQueue& tasks);
  // Stops every transfer and waits for its thread.
  ~HttpClient() override;
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Starts the GET at once; `done` runs on the main thread unless the download is dropped first.
  HttpDownload Get(HttpRequest request, Completion done);

 private:
  void ReapFinished();

  TaskQueue& _tasks;
  struct Worker {
    std::shared_ptr<HttpTransfer> transfer;
    std::thread thread;
  };
  std::vector<Worker> _workers;
};

}  // namespace engine
