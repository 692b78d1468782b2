/*
 * Replaces the global operator new and delete to count allocations and, on request, gather the
 * call stacks behind them. Each operator new here goes through Count, which raises the counter
 * and, while recording is on, lets Record park the stack in gFrame. EndAllocationFrame then moves
 * the parked stacks to gSites through Add, or drops them. PrintSites reads gSites alone at exit,
 * so RecordAllocationSites(false) has to come first to move over what still waits.
 */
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
#include <string_view>

namespace {

std::atomic<long> gAllocations{0};

constexpr int kDepth = 12;
constexpr std::size_t kSites = 4096;

struct Site {
  // Unused entries stay null, so two stacks of equal depth can be compared as whole arrays.
  std::array<void*, kDepth> frames{};
  int depth = 0;
  // Zero marks a free slot of gSites.
  long count = 0;
};

// Fixed storage: recording a site must not allocate. The stacks of the current frame wait
// in `gFrame` until the frame is kept or dropped.
std::array<Site, kSites> gSites;
std::array<Site, kSites> gFrame;
std::size_t gFrameSites = 0;
std::atomic<bool> gRecording{false};
bool gQuietOnly = false;
// Keeps an allocation made while a stack is being taken from entering Record again on the same
// thread.
thread_local bool tInHook = false;

// Merges a stack into gSites by linear probing from its hash. Slots are never freed, so the first
// empty one proves the stack is new; after slot 4095 the search goes on at 0. When other stacks
// hold all the slots, the new one is dropped.
void Add(const Site& stack) {
  std::uint64_t hash = 1469598103934665603ull;
  for (int i = 0; i < stack.depth; ++i)
    hash = (hash ^ reinterpret_cast<std::uintptr_t>(stack.frames[i])) * 1099511628211ull;
  for (std::size_t probe = 0; probe < kSites; ++probe) {
    Site& site = gSites[(hash + probe) % kSites];
    if (site.count == 0) {
      site.frames = stack.frames;
      site.depth = stack.depth;
    } else if (site.depth != stack.depth || site.frames != stack.frames) {
      continue;
    }
    site.count += stack.count;
    return;
  }
}

void Record() {
  void* frames[kDepth + 2];
  // The first two frames are this function and operator new.
  const int n = backtrace(frames, kDepth + 2) - 2;
  if (n <= 0) return;
  Site stack;
  std::copy(frames + 2, frames + 2 + n, stack.frames.begin());
  stack.depth = n;
  stack.count = 1;
  if (gFrameSites < gFrame.size())
    gFrame[gFrameSites++] = stack;
  else
    Add(stack);  // a frame too busy to hold back is kept whole
}

void KeepFrame(bool keep) {
  if (keep)
    for (std::size_t i = 0; i < gFrameSites; ++i)
      Add(gFrame[i]);
  // The old entries need no clearing, because Record overwrites a slot as a whole.
  gFrameSites = 0;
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
  // Runs on the first call only, so PrintSites is registered once and later changes to the
  // environment have no effect.
  static const bool enabled = [] {
    const char* mode = std::getenv("FLAGFALL_ALLOC_SITES");
    if (!mode) return false;
    gQuietOnly = std::string_view(mode) == "quiet";
    void* warm[1];
    backtrace(warm, 1);  // loads the unwinder now, not inside a counted region
    std::atexit(PrintSites);
    return true;
  }();
  if (!on) KeepFrame(true);
  gRecording.store(enabled && on, std::memory_order_relaxed);
}

void EndAllocationFrame(bool quiet) {
  if (gRecording.load(std::memory_order_relaxed)) KeepFrame(quiet || !gQuietOnly);
}

void* operator new(std::size_t size) {
  Count();
  // malloc(0) may return null, which would be taken for a failure here.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, std::align_val_t align) {
  Count();
  const auto a = static_cast<std::size_t>(align);
  // Rounds the size up to a multiple of the alignment: with 64, a request for 65 bytes takes 128
  // and one for 0 takes 64.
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
