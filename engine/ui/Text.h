#pragma once

#include <memory>
#include <string>

#include "engine/scene/AssetRef.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

// A text label: UTF-8 text in a TrueType font (DejaVu Sans, regular or bold, unless a font
// asset is given), aligned in its rectangle, wrapped at its width unless told not to. Sizes
// are canvas units; glyphs are rasterised at the canvas's pixel size so they stay sharp. An
// outline keeps a label legible over a bright sky or snow.
class Text : public Graphic {
  FLAGFALL_REFLECT(Text, Graphic, _text, _font, _fontSize, _alignment, _wrap, _lineSpacing,
                   _fontStyle, _outlineColor, _outlineWidth)

 public:
  // Which face of the default font; a text with its own font asset ignores it.
  enum class FontStyle { Normal, Bold };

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
  FontStyle fontStyle() const { return _fontStyle; }
  void SetFontStyle(FontStyle style);
  // Drawn behind the glyphs, `width` canvas units around them; 0 draws none. The outline's
  // alpha is multiplied by the text's own final alpha, so it fades with its canvas group.
  Color outlineColor() const { return _outlineColor; }
  float outlineWidth() const { return _outlineWidth; }
  void SetOutline(const Color& color, float width);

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
  FontStyle _fontStyle = FontStyle::Normal;
  Color _outlineColor{0, 0, 0, 0.6f};
  float _outlineWidth = 0;

  mutable std::shared_ptr<const Font> _defaultFont;
  mutable bool _fontFailed = false;
};

}  // namespace engine
