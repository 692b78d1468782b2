#pragma once

#include <string>

#include "engine/scene/Reflect.h"

// Where the remote advertising switch lives: the settings asset "Ads" (settings/Ads.json),
// whose fields the command line may override (--ads-site, --ads-ca).
struct AdsSettings {
  FLAGFALL_REFLECT(AdsSettings, void, GLOBAL_SITE_LINK, CertificateAuthority)

  static constexpr const char* kAsset = "Ads";

  // The HTTPS root of the game's web site, ending in "/".
  std::string GLOBAL_SITE_LINK;
  // A certificate authority trusted besides the system's; empty for none.
  std::string CertificateAuthority;
};
