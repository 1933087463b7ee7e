// Bounds-checked little-endian reads from a block of bytes. Every read says whether it
// fitted, so parsers of untrusted files never step outside the block.
#pragma once

#include <cstddef>
#include <cstdint>

namespace shell {

class ByteView {
 public:
  ByteView() = default;
  ByteView(const uint8_t* data, size_t size) : data_(data), size_(data ? size : 0) {}

  const uint8_t* data() const { return data_; }
  size_t size() const { return size_; }
  bool Has(size_t offset, size_t length) const {
    return offset <= size_ && length <= size_ - offset;
  }
  // The bytes [offset, offset + length), or an empty view when they do not all exist.
  ByteView Sub(size_t offset, size_t length) const {
    return Has(offset, length) ? ByteView(data_ + offset, length) : ByteView();
  }
  bool U8(size_t offset, uint8_t& out) const {
    if (!Has(offset, 1)) return false;
    out = data_[offset];
    return true;
  }
  bool U16(size_t offset, uint16_t& out) const {
    if (!Has(offset, 2)) return false;
    out = static_cast<uint16_t>(data_[offset] | (data_[offset + 1] << 8));
    return true;
  }
  bool U32(size_t offset, uint32_t& out) const {
    if (!Has(offset, 4)) return false;
    out = static_cast<uint32_t>(data_[offset]) | (static_cast<uint32_t>(data_[offset + 1]) << 8) |
          (static_cast<uint32_t>(data_[offset + 2]) << 16) |
          (static_cast<uint32_t>(data_[offset + 3]) << 24);
    return true;
  }
  bool StartsWith(const char* magic, size_t length) const {
    if (!Has(0, length)) return false;
    for (size_t i = 0; i < length; ++i)
      if (data_[i] != static_cast<uint8_t>(magic[i])) return false;
    return true;
  }

 private:
  const uint8_t* data_ = nullptr;
  size_t size_ = 0;
};

}  // namespace shell
