#pragma once

#include "Source/Scripts/Game/Control Points/Flagstock.h"
#include "engine/math/Color.h"

// The colour that shows a control point's owner, of the three a marker or mark was given.
inline const engine::Color& OwnerColor(Flagstock::FlagstockType owner, const engine::Color& white,
                                       const engine::Color& blue, const engine::Color& red) {
  switch (owner) {
    case Flagstock::FlagstockType::Blue:
      return blue;
    case Flagstock::FlagstockType::Red:
      return red;
    case Flagstock::FlagstockType::White:
      break;
  }
  return white;
}
