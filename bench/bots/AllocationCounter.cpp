#include "AllocationCounter.h"

#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long> gAllocations{0};

constexpr int kDepth = 12;
constexpr std::size_t kSites = 4096;

struct Site {
  std::array<void*, kDepth> frames{};
  int depth = 0;
  long count = 0;
};

// Fixed storage: recording a site must not allocate.
std::array<Site, kSites> gSites;
std::atomic<bool> gRecording{false};
thread_local bool tInHook = false;

void Record() {
  void* frames[kDepth + 2];
  // The first two frames are this function and operator new.
  const int n = backtrace(frames, kDepth + 2) - 2;
  if (n <= 0) return;
  std::uint64_t hash = 1469598103934665603ull;
  for (int i = 0; i < n; ++i)
    hash = (hash ^ reinterpret_cast<std::uintptr_t>(frames[i + 2])) * 1099511628211ull;
  for (std::size_t probe = 0; probe < kSites; ++probe) {
    Site& site = gSites[(hash + probe) % kSites];
    if (site.count == 0) {
      std::copy(frames + 2, frames + 2 + n, site.frames.begin());
      site.depth = n;
    } else if (site.depth != n || !std::equal(frames + 2, frames + 2 + n, site.frames.begin())) {
      continue;
    }
    ++site.count;
    return;
  }
}

void PrintSites() {
  std::array<Site*, kSites> order{};
  std::size_t used = 0;
  long total = 0;
  for (Site& site : gSites)
    if (site.count > 0) {
      order[used++] = &site;
      total += site.count;
    }
  std::sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(used),
            [](const Site* a, const Site* b) { return a->count > b->count; });
  std::fprintf(stderr, "allocation sites: %ld allocations from %zu stacks\n", total, used);
  for (std::size_t i = 0; i < used; ++i) {
    std::fprintf(stderr, "== %ld\n", order[i]->count);
    for (int f = 0; f < order[i]->depth; ++f) {
      Dl_info info{};
      if (dladdr(order[i]->frames[f], &info) && info.dli_fname)
        // One byte back: the return address may already be the next line.
        std::fprintf(stderr, "  %s 0x%lx\n", info.dli_fname,
                     static_cast<unsigned long>(static_cast<char*>(order[i]->frames[f]) -
                                                static_cast<char*>(info.dli_fbase) - 1));
    }
  }
}

void Count() {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (gRecording.load(std::memory_order_relaxed) && !tInHook) {
    tInHook = true;
    Record();
    tInHook = false;
  }
}

}  // namespace

long AllocationCount() {
  return gAllocations.load(std::memory_order_relaxed);
}

void RecordAllocationSites(bool on) {
  static const bool enabled = [] {
    if (!std::getenv("FLAGFALL_ALLOC_SITES")) return false;
    void* warm[1];
    backtrace(warm, 1);  // loads the unwinder now, not inside a counted region
    std::atexit(PrintSites);
    return true;
  }();
  gRecording.store(enabled && on, std::memory_order_relaxed);
}

void* operator new(std::size_t size) {
  Count();
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, std::align_val_t align) {
  Count();
  const auto a = static_cast<std::size_t>(align);
  if (void* p = std::aligned_alloc(a, (std::max<std::size_t>(size, 1) + a - 1) / a * a)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
