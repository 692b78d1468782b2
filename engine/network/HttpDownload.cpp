/*
 * Cancelling flags the thread to stop and clears the completion, so a result already queued is
 * ignored; it doesn't wait for the thread, which shares the transfer.
 */
#include "engine/network/HttpDownload.h"

#include "engine/network/HttpTransfer.h"

namespace engine {

HttpDownload& HttpDownload::operator=(HttpDownload&& other) noexcept {
  if (this != &other) {
    Cancel();
    _transfer = std::move(other._transfer);
  }
  return *this;
}

void HttpDownload::Cancel() {
  if (!_transfer) return;
  _transfer->cancelled = true;
  _transfer->done = nullptr;
  _transfer.reset();
}

bool HttpDownload::pending() const {
  return _transfer && _transfer->done;
}

}  // namespace engine
