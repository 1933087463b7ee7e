#include "platform/gdi/text_decode.h"

#include <cstdint>

#include "platform/gdi/font.h"

namespace gdi {
namespace {

// The length of the sequence a lead byte opens, 0 for a byte that opens none.
int SequenceLength(uint8_t lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// Decodes the sequence at bytes[i]; -1 when it is malformed.
int DecodeAt(std::string_view bytes, size_t i, char32_t& cp) {
  const auto lead = static_cast<uint8_t>(bytes[i]);
  const int length = SequenceLength(lead);
  if (length == 0 || i + static_cast<size_t>(length) > bytes.size()) return -1;
  if (length == 1) {
    cp = lead;
    return 1;
  }
  cp = lead & (0x7F >> length);
  for (int k = 1; k < length; ++k) {
    const auto b = static_cast<uint8_t>(bytes[i + static_cast<size_t>(k)]);
    if ((b & 0xC0) != 0x80) return -1;
    cp = (cp << 6) | (b & 0x3F);
  }
  static constexpr char32_t kSmallest[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kSmallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return -1;
  return length;
}

}  // namespace

bool IsValidUtf8(std::string_view bytes) {
  char32_t cp;
  for (size_t i = 0; i < bytes.size();) {
    const int n = DecodeAt(bytes, i, cp);
    if (n < 0) return false;
    i += static_cast<size_t>(n);
  }
  return true;
}

void DecodeText(std::string_view bytes, std::vector<char32_t>& out) {
  // Plain ASCII, the dashboard's figures and times, is the same in both readings: it is
  // copied as it is looked at.
  out.resize(bytes.size());
  size_t i = 0;
  for (; i < bytes.size(); ++i) {
    const auto c = static_cast<uint8_t>(bytes[i]);
    if (c >= 0x80) break;
    out[i] = c;
  }
  if (i == bytes.size()) return;
  out.clear();
  if (IsValidUtf8(bytes)) {
    char32_t cp = 0;
    for (size_t i = 0; i < bytes.size();) {
      i += static_cast<size_t>(DecodeAt(bytes, i, cp));  // cannot fail: the text was checked
      out.push_back(cp);
    }
    return;
  }
  for (char c : bytes) out.push_back(Cp1252ToUnicode(static_cast<uint8_t>(c)));
}

}  // namespace gdi
