#pragma once

#include <memory>
#include <string>

#include "engine/scene/AssetRef.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

// A text label: UTF-8 text in a TrueType font (DejaVu Sans unless a font asset is given),
// aligned in its rectangle, wrapped at its width unless told not to. Sizes are canvas units;
// glyphs are rasterised at the canvas's pixel size so they stay sharp.
class Text : public Graphic {
  FLAGFALL_REFLECT(Text, Graphic, _text, _font, _fontSize, _alignment, _wrap, _lineSpacing)

 public:
  const std::string& text() const { return _text; }
  void SetText(std::string text);
  int fontSize() const { return _fontSize; }
  void SetFontSize(int size);
  TextAnchor alignment() const { return _alignment; }
  void SetAlignment(TextAnchor a);
  bool wrap() const { return _wrap; }
  void SetWrap(bool wrap);
  float lineSpacing() const { return _lineSpacing; }
  void SetLineSpacing(float spacing);
  void SetFont(AssetRef<Font> font);

  // The size the text needs, in canvas units: the widest line without wrapping, and the
  // height of all lines wrapped at the current width (when wrapping). 0 without a font.
  float preferredWidth() const;
  float preferredHeight() const;

  // The font in use: the field's, or the default one; null (after logging once) when the
  // default font file is missing.
  const Font* font() const;

  void Populate(UiMeshBuilder& builder, const Rect& pixels, const Color& color,
                float pixelsPerUnit) const override;

 private:
  std::string _text;
  AssetRef<Font> _font;
  int _fontSize = 14;
  TextAnchor _alignment = TextAnchor::UpperLeft;
  bool _wrap = true;
  float _lineSpacing = 1;

  mutable std::shared_ptr<const Font> _defaultFont;
  mutable bool _fontFailed = false;
};

}  // namespace engine
