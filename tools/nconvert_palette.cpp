#include "nconvert_palette.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <vector>

namespace pelix3 {
namespace {

struct ColourCount {
  QRgb colour;
  qint64 count;
};

// The four channels of a colour: alpha, red, green, blue.
int Channel(QRgb colour, int channel) {
  return static_cast<int>((colour >> (24 - 8 * channel)) & 0xFF);
}

struct Spread {
  int channel = 0;
  int range = 0;
};

// A run [begin, end) of the colour list that becomes one palette entry, and
// its widest channel.
struct Box {
  size_t begin;
  size_t end;
  Spread spread;
};

Box MakeBox(const std::vector<ColourCount>& colours, size_t begin, size_t end) {
  Box box{begin, end, {}};
  for (int channel = 0; channel < 4; ++channel) {
    int low = 255;
    int high = 0;
    for (size_t i = begin; i < end; ++i) {
      low = std::min(low, Channel(colours[i].colour, channel));
      high = std::max(high, Channel(colours[i].colour, channel));
    }
    if (high - low > box.spread.range) box.spread = {channel, high - low};
  }
  return box;
}

// Splits boxes until there are `budget` of them or none holds two colours:
// each time the box with the widest channel, at the median pixel along it.
std::vector<Box> MedianCut(std::vector<ColourCount>& colours, size_t budget) {
  std::vector<Box> boxes;
  if (colours.empty()) return boxes;
  boxes.push_back(MakeBox(colours, 0, colours.size()));
  while (boxes.size() < budget) {
    // Distinct colours differ in some channel, so a box of two or more has a
    // range above 0 and one colour alone has none.
    const auto widest = std::max_element(
        boxes.begin(), boxes.end(),
        [](const Box& a, const Box& b) { return a.spread.range < b.spread.range; });
    if (widest->spread.range == 0) break;

    const Box box = *widest;
    const int channel = box.spread.channel;
    std::sort(colours.begin() + box.begin, colours.begin() + box.end,
              [channel](const ColourCount& a, const ColourCount& b) {
                return Channel(a.colour, channel) < Channel(b.colour, channel);
              });
    qint64 total = 0;
    for (size_t i = box.begin; i < box.end; ++i) total += colours[i].count;
    size_t split = box.begin + 1;
    for (qint64 seen = colours[box.begin].count; split < box.end - 1 && seen * 2 < total; ++split) {
      seen += colours[split].count;
    }
    *widest = MakeBox(colours, box.begin, split);
    boxes.push_back(MakeBox(colours, split, box.end));
  }
  return boxes;
}

// The pixel-weighted mean colour of a box.
QRgb MeanColour(const std::vector<ColourCount>& colours, Box box) {
  std::array<qint64, 4> sums{};
  qint64 total = 0;
  for (size_t i = box.begin; i < box.end; ++i) {
    for (int channel = 0; channel < 4; ++channel)
      sums[channel] += Channel(colours[i].colour, channel) * colours[i].count;
    total += colours[i].count;
  }
  const auto mean = [&](int channel) {
    return static_cast<int>((sums[channel] + total / 2) / total);
  };
  return qRgba(mean(1), mean(2), mean(3), mean(0));
}

QImage WithTransparentColour(const QImage& picture, std::optional<QRgb> transparent) {
  QImage result = picture.convertToFormat(QImage::Format_ARGB32);
  if (!transparent) return result;
  const QRgb key = *transparent & RGB_MASK;
  for (int y = 0; y < result.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
    for (int x = 0; x < result.width(); ++x) {
      if ((line[x] & RGB_MASK) == key) line[x] = key;  // alpha 0
    }
  }
  return result;
}

}  // namespace

QImage ReduceColours(const QImage& picture, int maxColours, std::optional<QRgb> transparent) {
  const QImage full = WithTransparentColour(picture, transparent);
  if (maxColours <= 0 || full.isNull()) return full;

  QHash<QRgb, qint64> histogram;
  for (int y = 0; y < full.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(full.constScanLine(y));
    for (int x = 0; x < full.width(); ++x) ++histogram[line[x]];
  }

  // The transparent colour is set aside so that it keeps its own entry.
  QList<QRgb> palette;
  QHash<QRgb, int> indexOf;
  if (transparent && histogram.contains(*transparent & RGB_MASK)) {
    const QRgb key = *transparent & RGB_MASK;
    histogram.remove(key);
    indexOf.insert(key, 0);
    palette.append(key);
  }
  std::vector<ColourCount> colours;
  colours.reserve(histogram.size());
  for (auto it = histogram.cbegin(); it != histogram.cend(); ++it)
    colours.push_back({it.key(), it.value()});

  const size_t budget =
      static_cast<size_t>(std::max(1, maxColours - static_cast<int>(palette.size())));
  for (const Box& box : MedianCut(colours, budget)) {
    for (size_t i = box.begin; i < box.end; ++i)
      indexOf.insert(colours[i].colour, static_cast<int>(palette.size()));
    // A box of one colour keeps it exactly.
    palette.append(box.end - box.begin == 1 ? colours[box.begin].colour : MeanColour(colours, box));
  }

  QImage indexed(full.size(), QImage::Format_Indexed8);
  indexed.setColorTable(palette);
  for (int y = 0; y < full.height(); ++y) {
    const auto* source = reinterpret_cast<const QRgb*>(full.constScanLine(y));
    uchar* target = indexed.scanLine(y);
    for (int x = 0; x < full.width(); ++x) target[x] = static_cast<uchar>(indexOf.value(source[x]));
  }
  return indexed;
}

}  // namespace pelix3
