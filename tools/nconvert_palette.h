#pragma once
// Colour reduction for nconvert: a picture with at most N colours, one of
// which may be made fully transparent.

#include <QImage>
#include <QRgb>
#include <optional>

namespace pelix3 {

// picture with every pixel of the transparent colour (red, green, blue
// compared, alpha ignored) given alpha 0. With maxColours 2..256 the result
// is an indexed picture of at most maxColours entries: a picture that has no
// more colours keeps them exactly, otherwise a median cut chooses them; the
// transparent colour always keeps an entry of its own, so no other pixel
// turns transparent. With maxColours 0 every colour is kept (ARGB32).
QImage ReduceColours(const QImage& picture, int maxColours, std::optional<QRgb> transparent);

}  // namespace pelix3
