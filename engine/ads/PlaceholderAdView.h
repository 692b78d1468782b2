#pragma once

#include <functional>
#include <string>

#include "engine/ads/AdFormat.h"
#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {

class Button;
class Text;
class UiImage;
class World;

// The desktop's stand-in for a full-screen advertisement: a made-up advertiser over the whole
// screen, a countdown in real time and a close button. A rewarded one pays out when the
// countdown ends and may be closed at any time (early, for nothing); an interstitial may be
// closed once its countdown ends.
class PlaceholderAdView : public Behaviour {
  FLAGFALL_REFLECT(PlaceholderAdView, Behaviour)

 public:
  struct Creative {
    std::string headline;
    std::string body;
    Color color;
  };
  struct Callbacks {
    std::function<void()> paid;
    std::function<void(bool paid)> closed;
  };

  // A root object of its own, kept across scene loads, drawn over every other canvas.
  static PlaceholderAdView& Create(World& world, AdFormat format, const Creative& creative,
                                   float seconds, Callbacks callbacks);

  void Update() override;
  // What the close button does.
  void Close();

  bool paid() const { return _paid; }
  float secondsLeft() const { return _left; }

 private:
  void ShowLeft();

  AdFormat _format = AdFormat::Rewarded;
  float _seconds = 0;
  float _left = 0;
  int _shownSeconds = -1;
  bool _paid = false;
  bool _closed = false;
  Callbacks _callbacks;
  Ref<Text> _countdown;
  Ref<UiImage> _progress;
  Ref<Button> _close;
};

}  // namespace engine
