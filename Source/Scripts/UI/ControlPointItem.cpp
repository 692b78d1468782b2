/*
 * Paints one mark in the colour OwnerColor picks, if an image is set.
 */
#include "Source/Scripts/UI/ControlPointItem.h"

#include "Source/Scripts/UI/OwnerColor.h"

void ControlPointItem::ChangeColor(Flagstock::FlagstockType type) {
  if (engine::UiImage* image = _image.get()) image->SetColor(OwnerColor(type, _white, _blue, _red));
}
