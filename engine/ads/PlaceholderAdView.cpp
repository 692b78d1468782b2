/*
 * Builds the placeholder's object tree in code, then runs its countdown and reports the outcome
 * through two callbacks. Create lays out the card, the countdown with its bar and the close
 * button, and puts the view on the root last, once the parts it refers to exist. Update lowers the
 * time left and has ShowLeft redraw it; reaching zero pays the reward or reveals the button. Close
 * ends it all: it destroys the tree and tells the owner whether the reward was paid.
 */
#include "engine/ads/PlaceholderAdView.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace engine {

namespace {

// Over every canvas of the game.
constexpr int kSortOrder = 30000;
constexpr Color kBackdrop{0.043f, 0.059f, 0.078f, 1};
constexpr Color kSecondary{1, 1, 1, 0.72f};
constexpr Color kTrack{1, 1, 1, 0.18f};

// The pivot is the midpoint of the anchors, so a corner anchor gives a corner pivot: {0, 1} twice
// gives {0, 1}, while a stretch from {0, 0} to {1, 1} gives {0.5, 0.5}.
RectTransform& Place(World& world, const std::string& name, Transform& parent, Vector2 anchorMin,
                     Vector2 anchorMax, Vector2 position, Vector2 size) {
  GameObject& object = world.CreateGameObject(name, &parent);
  RectTransform& rect = object.AddComponent<RectTransform>();
  rect.SetAnchors(anchorMin, anchorMax);
  rect.SetPivot({(anchorMin.x + anchorMax.x) / 2, (anchorMin.y + anchorMax.y) / 2});
  rect.SetAnchoredPosition(position);
  rect.SetSizeDelta(size);
  return rect;
}

// Of the images here only the backdrop and the close button are raycast targets; the card and the
// bar leave presses to the backdrop.
UiImage& Fill(RectTransform& rect, const Color& color, bool raycast) {
  UiImage& image = rect.gameObject().AddComponent<UiImage>();
  image.SetColor(color);
  image.SetRaycastTarget(raycast);
  return image;
}

Text& Label(RectTransform& rect, const std::string& text, int size, const Color& color,
            bool bold = false) {
  Text& label = rect.gameObject().AddComponent<Text>();
  label.SetText(text);
  label.SetFontSize(size);
  label.SetColor(color);
  label.SetAlignment(TextAnchor::MiddleCenter);
  // Text takes no presses, so the word on the close button does not get in the way of the button
  // under it.
  label.SetRaycastTarget(false);
  if (bold) label.SetFontStyle(Text::FontStyle::Bold);
  return label;
}

}  // namespace

PlaceholderAdView& PlaceholderAdView::Create(World& world, AdFormat format,
                                             const Creative& creative, float seconds,
                                             Callbacks callbacks) {
  GameObject& root = world.CreateGameObject("AdvertisementPlaceholder");
  root.AddComponent<RectTransform>();
  Canvas& canvas = root.AddComponent<Canvas>();
  canvas.SetSortOrder(kSortOrder);
  // Without this a scene load during the advertisement would take the view away before it could
  // report being closed.
  world.DontDestroyOnLoad(root);
  Transform& top = root.transform();
  // The backdrop takes every press: nothing of the game behind reacts while it is up.
  Fill(Place(world, "Backdrop", top, {0, 0}, {1, 1}, {0, 0}, {0, 0}), kBackdrop, true);

  RectTransform& card = Place(world, "Card", top, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 56}, {1120, 520});
  Fill(card, creative.color, false);
  Label(Place(world, "Sponsor", card.transform(), {0, 1}, {0, 1}, {40, -32}, {288, 40}),
        "ADVERTISEMENT", 24, kSecondary)
      .SetAlignment(TextAnchor::MiddleLeft);
  Label(
      Place(world, "Headline", card.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 64}, {1040, 128}),
      creative.headline, 96, Color::white(), true);
  Text& body = Label(
      Place(world, "Body", card.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -88}, {960, 144}),
      creative.body, 36, Color::white());
  body.SetWrap(true);

  RectTransform& countdown =
      Place(world, "AdCountdown", top, {0.5f, 0}, {0.5f, 0}, {0, 152}, {800, 56});
  Text& countdownText = Label(countdown, "", 36, Color::white(), true);
  RectTransform& track = Place(world, "Track", top, {0.5f, 0}, {0.5f, 0}, {0, 96}, {800, 12});
  Fill(track, kTrack, false);
  RectTransform& bar = Place(world, "Progress", track.transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
  UiImage& progress = Fill(bar, creative.color, false);
  progress.SetType(UiImage::Type::Filled);
  progress.SetFillMethod(UiImage::FillMethod::Horizontal);
  progress.SetFillAmount(0);

  RectTransform& closeRect =
      Place(world, "AdCloseButton", top, {1, 1}, {1, 1}, {-64, -64}, {280, 96});
  UiImage& closeImage = Fill(closeRect, {0.17f, 0.21f, 0.27f, 1}, true);
  Button& close = closeRect.gameObject().AddComponent<Button>();
  close.SetTargetGraphic(&closeImage);
  Label(Place(world, "Label", closeRect.transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0}), "Close", 36,
        Color::white(), true);

  PlaceholderAdView& view = root.AddComponent<PlaceholderAdView>();
  view._format = format;
  // A negative duration counts as zero, which keeps the time left from starting below zero.
  view._seconds = std::max(seconds, 0.0f);
  view._left = view._seconds;
  view._callbacks = std::move(callbacks);
  view._countdown = &countdownText;
  view._progress = &progress;
  view._close = &close;
  close.onClick.Add(&view, &PlaceholderAdView::Close);
  // An interstitial cannot be closed before its countdown ends.
  closeRect.gameObject().SetActive(format == AdFormat::Rewarded || view._left <= 0);
  // Fills in the text and the bar now, so they are right before the first Update.
  view.ShowLeft();
  return view;
}

// Seconds are rounded up while the bar moves smoothly: with 3.2 of 5 seconds left the text says 4
// and the bar is filled to 1 - 3.2 / 5 = 0.36. A duration of zero skips the division and shows a
// full bar.
void PlaceholderAdView::ShowLeft() {
  const int whole = static_cast<int>(std::ceil(_left));
  if (UiImage* progress = _progress.get())
    progress->SetFillAmount(_seconds > 0 ? 1 - _left / _seconds : 1);
  // The text is set only when the whole second changes. The initial -1 never equals a real count,
  // so the first call gets past this test.
  if (whole == _shownSeconds) return;
  _shownSeconds = whole;
  Text* text = _countdown.get();
  if (!text) return;
  if (_format == AdFormat::Rewarded)
    text->SetText(whole > 0 ? "Reward in " + std::to_string(whole) : "Reward earned");
  else
    text->SetText(whole > 0 ? "Close in " + std::to_string(whole) : "");
}

void PlaceholderAdView::Update() {
  // Once the time has run out later frames stop here, so the step at the end of the countdown
  // happens once.
  if (_closed || _left <= 0) return;
  // Real time: a paused game does not stop an advertisement.
  _left = std::max(0.0f, _left - world().time().unscaledDeltaTime);
  ShowLeft();
  if (_left > 0) return;
  if (_format == AdFormat::Rewarded) {
    // Set before the callback runs, so a Close from this point on reports the reward as paid.
    _paid = true;
    if (_callbacks.paid) _callbacks.paid();
  } else if (Button* close = _close.get()) {
    close->gameObject().SetActive(true);
  }
}

void PlaceholderAdView::Close() {
  // A second press before the object is gone must not report the closing again.
  if (_closed) return;
  _closed = true;
  // Moved to a local because the next line empties both callbacks, dropping whatever they
  // captured.
  const auto closed = std::move(_callbacks.closed);
  _callbacks = {};
  world().Destroy(gameObject().transform().root().gameObject());
  // Runs last, with the view already marked closed and its tree given up. A rewarded advertisement
  // closed with 2 seconds left passes false here.
  if (closed) closed(_paid);
}

}  // namespace engine
