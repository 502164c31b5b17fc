// Every cut channel from field bits to stored value, through the decoder as a
// log reaches it. The positions, widths, conversions and calibrations below
// are written from the channel definitions themselves, not taken from the
// decoder's table, and the frames are encoded here too: a changed constant,
// position or conversion in any row shows as a wrong value.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "decoder/frame_table.h"
#include "decoder/log_decoder.h"

namespace pelix3 {
namespace {

struct ChannelRow {
  int channel;
  int start;  // first bit, counted from 1
  int width;
  uint32_t field;  // the field's bits as an unsigned number
  double expected;
};

// Calibrated values are the formula written out: the product first, then the
// addition, exactly as the decoder must evaluate it. The signed conversions
// subtract 65535 (16 bits) or 255 (8 bits, and channel 75's 10 bits) from a
// field of at least 32768 or 127.
const ChannelRow kRows[] = {
    // clang-format off
    // Frame 1: every channel.
    {0, 1, 32, 0x80000001u, -2147483647.0},
    {1, 33, 32, 0x12345678u, 305419896.0},
    {2, 65, 32, 0xFFFFFFFFu, -1.0},
    {3, 97, 16, 0xBEEF, 48879.0},
    {4, 113, 2, 2, 2.0},
    {5, 115, 14, 0x2A5B, 10843.0},
    {6, 129, 32, 0x7FFFFFFFu, 2147483647.0},
    {7, 161, 32, 0x00C0FFEEu, 12648430.0},
    {8, 193, 3, 5, 5.0},
    {9, 196, 1, 1, 1.0},
    {10, 197, 2, 3, 3.0},
    {11, 199, 4, 9, 9.0},
    {12, 203, 1, 1, 1.0},
    {13, 204, 1, 0, 0.0},
    {14, 205, 1, 1, 1.0},
    {15, 206, 1, 1, 1.0},
    {16, 207, 3, 6, 6.0},
    {17, 210, 3, 3, 3.0},
    {18, 213, 1, 1, 1.0},
    {19, 214, 8, 0xA7, 167.0},
    {20, 222, 8, 0x3C, 60.0},
    {21, 230, 1, 0, 0.0},
    {22, 231, 1, 1, 1.0},
    {23, 232, 1, 1, 1.0},
    {24, 233, 4, 13, 13.0},
    {25, 237, 4, 6, 6.0},
    {26, 241, 3, 7, 7.0},
    {27, 244, 16, 0x8001, 32769.0},
    {28, 260, 10, 1023, -4.55051 * 1023 + 4428.10071},
    {29, 270, 10, 517, -5.05619 * 517 + 4920.17964},
    {30, 280, 10, 300, -5.43482 * 300 + 5288.61871},
    {31, 290, 10, 777, -1.73336 * 777 + 1686.7318},
    {32, 300, 10, 513, -0.03584 * 513 + 32.09767},
    {33, 310, 10, 895, -0.03584 * 895 + 32.09767},
    {34, 320, 10, 640, -0.00912 * 640 + 8.72384},
    {35, 330, 10, 1, -0.03584 * 1 + 32.09767},
    {36, 340, 10, 700, -0.03584 * 700 + 32.09767},
    {37, 350, 10, 768, -0.03584 * 768 + 32.09767},
    {38, 360, 10, 100, -0.54312 * 100 + 555.61},
    {39, 370, 10, 200, -0.54312 * 200 + 555.61},
    {40, 380, 10, 1000, -0.54312 * 1000 + 555.61},
    {41, 390, 10, 401, -0.575 * 401 + 588.22},
    {42, 400, 10, 402, -0.575 * 402 + 588.22},
    {43, 410, 10, 403, -0.575 * 403 + 588.22},
    {44, 420, 10, 444, -0.54312 * 444 + 555.61},
    {45, 430, 10, 455, -0.54312 * 455 + 555.61},
    {46, 440, 10, 466, -0.54312 * 466 + 555.61},
    {47, 450, 10, 477, -0.575 * 477 + 588.22},
    {48, 460, 10, 488, -0.575 * 488 + 588.22},
    {49, 470, 10, 499, -0.575 * 499 + 588.22},
    {50, 480, 16, 0xF00D, 61453.0},
    {51, 496, 1, 1, 1.0},
    {52, 497, 1, 0, 0.0},
    {53, 498, 1, 1, 1.0},
    {54, 499, 10, 915, -3.2 * 915 + 2926},
    {55, 509, 10, 512, -3.2 * 512 + 2926},
    {56, 519, 10, 1022, -3.2 * 1022 + 2926},
    {57, 529, 10, 1000, -0.00947 * 1000 + 9.798896},
    {58, 539, 10, 600, -0.00947 * 600 + 9.798896},
    {59, 549, 10, 333, -0.00947 * 333 + 9.798896},
    {60, 559, 1, 1, 1.0},
    {61, 560, 1, 1, 1.0},
    {62, 561, 1, 0, 0.0},
    {63, 562, 10, 1000, 0.000239 * 1000000.0},
    {64, 572, 10, 777, 0.000239 * 603729.0},
    {65, 582, 10, 800, -1.2482 * 800 + 1088.7},
    {66, 592, 10, 1023, 0.0032258064516129 * 1023},
    {67, 602, 1, 1, 1.0},
    {68, 603, 1, 0, 0.0},
    {69, 604, 8, 0x81, 129.0},
    {70, 612, 16, 0xFFFF, 65535.0},
    {71, 628, 8, 200, 0.005 * std::pow(200.0, 2.0629)},
    {72, 636, 8, 255, 0.005 * std::pow(255.0, 2.0629)},
    {73, 644, 8, 0xC8, 200.0},
    {74, 652, 8, 0x7F, 127.0},
    {75, 660, 10, 1023, 0.29258 * 768 + 190.13},
    {76, 670, 16, 0x1234, 4660.0},
    {77, 686, 8, 0x81, 129.0},
    {78, 694, 8, 0x42, 66.0},
    {79, 702, 8, 0x24, 36.0},
    {80, 710, 8, 0x18, 24.0},
    {81, 718, 8, 0xF0, 240.0},
    {82, 726, 8, 0x0F, 15.0},
    {83, 734, 8, 0xAA, 170.0},
    {84, 742, 8, 0x55, 85.0},
    {85, 750, 10, 155, 0.32258064516129 * 155 - 50},
    {86, 760, 8, 150, -0.857 * 150 + 193.672},
    {87, 768, 8, 226, -0.857 * 226 + 193.672},
    {88, 776, 12, 4095, -0.024 * 4095 + 75.244},
    {89, 788, 12, 2048, -0.024 * 2048 + 74.75},
    {90, 800, 12, 1234, -0.024 * 1234 + 74.039},
    {91, 812, 12, 3001, -0.024 * 3001 + 75.987},
    {92, 824, 16, 0x5A5A, 23130.0},
    {93, 840, 3, 4, 4.0},
    {94, 843, 8, 0xFE, 254.0},
    {95, 851, 1, 1, 1.0},
    {96, 852, 1, 1, 1.0},
    {97, 853, 16, 0x8000, -32767.0},
    {98, 869, 16, 0x7FFF, 32767.0},
    {99, 885, 16, 0xFFFF, 0.0},
    {100, 901, 16, 3, 72.99 * 3},
    {101, 917, 16, 0xFFFB, 72.99 * -4},
    {102, 933, 16, 0x8123, 72.99 * -32476},
    {103, 949, 8, 126, 126.0},
    {104, 957, 8, 127, -128.0},
    {105, 965, 8, 128, -127.0},
    {106, 973, 8, 255, 0.0},
    {107, 981, 8, 0x90, -111.0},
    {108, 989, 8, 5, 5.0},
    {109, 997, 1, 1, 1.0},
    // Frame 2: the edges of the calibrations and conversions, and a field
    // whose magnitude depends on the order in which the squares are added.
    {28, 260, 10, 0, 4428.10071},
    {65, 582, 10, 0, 1088.7},
    {75, 660, 10, 126, 0.29258 * 126 + 190.13},
    {85, 750, 10, 0, -50.0},
    {97, 853, 16, 0xFFFE, -1.0},
    {100, 901, 16, 24103, 72.99 * 24103},
    {101, 917, 16, 55038, 72.99 * -10497},
    {102, 933, 16, 53335, 72.99 * -12200},
    {103, 949, 8, 128, -127.0},
    // Frame 3.
    {75, 660, 10, 127, 0.29258 * -128 + 190.13},
    {100, 901, 16, 8715, 72.99 * 8715},
    {101, 917, 16, 21733, 72.99 * 21733},
    {102, 933, 16, 31987, 72.99 * 31987},
    // clang-format on
};

// A frame line carrying fields: label, 21 filler digits, "F0", then 250 hex
// digits holding the bits, most significant first, fields at their places.
std::string FrameLine(const std::vector<const ChannelRow*>& rows) {
  std::string bits(1000, '0');
  for (const ChannelRow* row : rows) {
    for (int b = 0; b < row->width; ++b) {
      const bool set = (row->field >> (row->width - 1 - b)) & 1u;
      bits[static_cast<size_t>(row->start - 1 + b)] = set ? '1' : '0';
    }
  }
  std::string line = "TBL01000102030405060708090F0";
  for (size_t i = 0; i < bits.size(); i += 4) {
    line.push_back("0123456789ABCDEF"[std::stoi(bits.substr(i, 4), nullptr, 2)]);
  }
  return line;
}

TEST(ChannelValues, EveryCutChannelFromFieldBitsToStoredValue) {
  // The n-th row of a channel goes into frame n.
  std::vector<std::vector<const ChannelRow*>> frames;
  std::map<int, size_t> seen;
  for (const ChannelRow& row : kRows) {
    const size_t frame = seen[row.channel]++;
    if (frames.size() <= frame) frames.resize(frame + 1);
    frames[frame].push_back(&row);
  }
  ASSERT_EQ(frames[0].size(), static_cast<size_t>(kCutChannelCount));

  std::string log;
  for (const auto& rows : frames) log += FrameLine(rows) + "\n";
  FrameTable table;
  DecodeLogText(log, table);
  ASSERT_EQ(table.FrameCount(), static_cast<int32_t>(frames.size()));

  for (size_t f = 0; f < frames.size(); ++f) {
    const FrameRecord& entry = *table.Entry(static_cast<int32_t>(f + 1));
    double field[3] = {0.0, 0.0, 0.0};  // channels 100, 101, 102 as stored
    for (const ChannelRow* row : frames[f]) {
      EXPECT_EQ(entry.values[static_cast<size_t>(row->channel)], row->expected)
          << "frame " << f + 1 << " channel " << row->channel << " field " << row->field;
      if (row->channel >= 100 && row->channel <= 102) field[row->channel - 100] = row->expected;
    }
    const auto [x, y, z] = field;
    EXPECT_EQ(entry.values[110], std::sqrt((x * x + y * y) + z * z)) << "frame " << f + 1;
  }
}

}  // namespace
}  // namespace pelix3
