#include "platform/host/x11/xsettings.h"

namespace host {
namespace {

// Reads the property's numbers in the byte order its first byte names.
class Reader {
 public:
  Reader(std::string_view bytes, bool msbFirst) : bytes_(bytes), msb_(msbFirst) {}

  bool Skip(size_t n) {
    if (bytes_.size() - pos_ < n) return false;
    pos_ += n;
    return true;
  }
  bool Number(size_t width, uint32_t& out) {
    if (bytes_.size() - pos_ < width) return false;
    out = 0;
    for (size_t i = 0; i < width; ++i) {
      const auto b = static_cast<uint8_t>(bytes_[pos_ + (msb_ ? i : width - 1 - i)]);
      out = (out << 8) | b;
    }
    pos_ += width;
    return true;
  }
  // A run of bytes padded to a multiple of four.
  bool Padded(uint32_t length, std::string& out) {
    const size_t padded = (static_cast<size_t>(length) + 3) & ~static_cast<size_t>(3);
    if (bytes_.size() - pos_ < padded) return false;
    out.assign(bytes_.substr(pos_, length));
    pos_ += padded;
    return true;
  }

 private:
  std::string_view bytes_;
  bool msb_;
  size_t pos_ = 0;
};

enum SettingType : uint32_t { kInteger = 0, kString = 1, kColor = 2 };

}  // namespace

std::map<std::string, std::string> ParseXSettings(std::string_view bytes) {
  std::map<std::string, std::string> out;
  if (bytes.empty() || (bytes[0] != 0 && bytes[0] != 1)) return out;
  Reader r(bytes, bytes[0] == 1);
  uint32_t serial = 0, count = 0;
  if (!r.Skip(4) || !r.Number(4, serial) || !r.Number(4, count)) return out;
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t type = 0, nameLength = 0, changed = 0;
    std::string name;
    if (!r.Number(1, type) || !r.Skip(1) || !r.Number(2, nameLength) ||
        !r.Padded(nameLength, name) || !r.Number(4, changed)) {
      return out;
    }
    if (type == kInteger) {
      if (!r.Skip(4)) return out;
    } else if (type == kColor) {
      if (!r.Skip(8)) return out;
    } else if (type == kString) {
      uint32_t length = 0;
      std::string value;
      if (!r.Number(4, length) || !r.Padded(length, value)) return out;
      out.emplace(std::move(name), std::move(value));
    } else {
      return out;  // an unknown type: its size is unknown too
    }
  }
  return out;
}

}  // namespace host
