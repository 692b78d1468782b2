#pragma once

namespace engine {

enum class AdFormat { Rewarded, Interstitial };

}  // namespace engine
