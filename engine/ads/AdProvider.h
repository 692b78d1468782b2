#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/ads/AdError.h"
#include "engine/ads/AdFormat.h"
#include "engine/ads/AdListener.h"
#include "engine/ads/AdRequestConfiguration.h"
#include "engine/core/Event.h"
#include "engine/scene/Subsystem.h"

namespace engine {

// The advertising network behind the loaders and advertisements: the vendor's SDK on a
// phone, a placeholder on the desktop. Everything it reports arrives on the main thread, on a
// later turn of the main loop than the call that caused it.
class AdProvider : public Subsystem {
 public:
  using AdId = std::uint64_t;
  using Loaded = std::function<void(AdId)>;
  using Failed = std::function<void(const AdError&)>;

  virtual void SetAgeRestrictedUser(bool restricted) = 0;
  // Exactly one of the two callbacks runs, later.
  virtual void Load(AdFormat format, const AdRequestConfiguration& request, Loaded loaded,
                    Failed failed) = 0;
  // Shows a loaded advertisement; its events go to `listener` for as long as it lives and the
  // advertisement is not released.
  virtual void Show(AdId ad, std::weak_ptr<AdListener> listener) = 0;
  // Done with: nothing more of it is reported.
  virtual void Release(AdId ad) = 0;

  // An advertisement of that format went on screen (a run's summary counts them).
  Event<AdFormat> onAdShown;
};

}  // namespace engine
