// Icon pictures as files carry them: device-independent bitmaps with an AND mask, or
// PNG; and the choice of the entry nearest the 32 x 32 that ExtractIcon returns.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/shell/byte_view.h"

namespace shell {

// One picture, row by row from the top: rgb 0x00RRGGBB and mask 1 where the screen
// shows through. Drawing ANDs the mask, then XORs the colour, so a masked pixel is
// normally black; a masked non-black pixel inverts the screen, as icons may ask.
struct IconPixels {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> rgb;
  std::vector<uint8_t> mask;
};

// The largest side a decoded picture may have; bigger ones are refused as damaged.
constexpr int kMaxIconSide = 1024;

// A DIB icon image (BITMAPINFOHEADER, colour bits, AND mask; 1, 4, 8, 24 or 32 bits a
// pixel) or a PNG. Nothing when the data is damaged or of a kind not handled.
std::optional<IconPixels> DecodeIconImage(ByteView data);
std::optional<IconPixels> DecodePng(ByteView data);

// Nearest-neighbour scaling to side x side, without smoothing.
IconPixels ScaleIcon(const IconPixels& in, int side);

// What an icon directory says of each entry.
struct IconEntryInfo {
  int width = 0;     // 0 in the file means 256
  int height = 0;
  int bitCount = 0;  // 0 when the directory does not say
};
// The index of the entry to take: 32 x 32 with the most colours, else the size nearest
// 32 (a larger one before a smaller at equal distance). -1 for an empty list.
int ChooseIconEntry(const std::vector<IconEntryInfo>& entries);

}  // namespace shell
