#pragma once
// The window's geometry is designed in twips; at 96 dots per inch 15 twips
// make one pixel.

#include <QRect>

namespace pelix3 {

constexpr int TwipsToPixels(int twips) {
  return twips / 15;
}

inline QRect TwipsRect(int left, int top, int width, int height) {
  return {TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height)};
}

}  // namespace pelix3
