#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {

// One GET whose body goes into a file. Whatever the server says is treated as hostile: the
// certificate is verified, redirects stay on HTTPS, and the body and the time it takes are
// capped.
struct HttpRequest {
  std::string url;
  std::filesystem::path file;
  // A certificate authority trusted besides the system's (a test's own server).
  std::filesystem::path extraCaFile;
  std::uint64_t maxBytes = 1 << 20;
  double timeoutSeconds = 30;
  double connectTimeoutSeconds = 10;
  long maxRedirects = 3;
};

// How a download ended. On failure the file is left as it was before the request.
struct HttpResult {
  bool ok = false;
  long status = 0;  // the HTTP status of the last response, 0 if none came
  std::uint64_t bytes = 0;
  std::string error;  // why it failed, for the log
};

}  // namespace engine
