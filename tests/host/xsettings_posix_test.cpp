// The desktop's XSETTINGS as its settings manager publishes them, in either byte order.
#include "platform/host/x11/xsettings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Builds the property's bytes: integers, strings and colours in the given byte order.
class Property {
 public:
  explicit Property(bool msbFirst) : msb_(msbFirst) {
    bytes_ += static_cast<char>(msbFirst ? 1 : 0);
    bytes_.append(3, '\0');
    Number(4, 7);  // serial
    // One order byte, three unused bytes and a 4-byte serial put the count at offset 8; Counted()
    // replaces this zero after each setting.
    countAt_ = bytes_.size();
    Number(4, 0);
  }
  Property& String(const std::string& name, const std::string& value) {
    Header(1, name);
    Number(4, static_cast<uint32_t>(value.size()));
    Padded(value);
    return Counted();
  }
  Property& Integer(const std::string& name, uint32_t value) {
    Header(0, name);
    Number(4, value);
    return Counted();
  }
  Property& Colour(const std::string& name) {
    Header(2, name);
    // Four 16-bit channels with no length before them: a reader that skips any other number of
    // bytes loses the settings that follow.
    bytes_.append(8, '\x7f');
    return Counted();
  }
  std::string bytes() const { return bytes_; }

 private:
  void Number(int width, uint32_t v) {
    for (int i = 0; i < width; ++i) {
      // For 0x0102 in two bytes the shifts are 8 then 0 with msb_ set, giving 01 02, and 0 then 8
      // without it, giving 02 01.
      const int shift = msb_ ? 8 * (width - 1 - i) : 8 * i;
      bytes_ += static_cast<char>((v >> shift) & 0xFF);
    }
  }
  void Padded(const std::string& s) {
    bytes_ += s;
    // The outer remainder turns 4 into 0, so a 12-byte name gets no padding while a 7-byte one
    // gets 1 byte.
    bytes_.append((4 - s.size() % 4) % 4, '\0');
  }
  void Header(uint8_t type, const std::string& name) {
    bytes_ += static_cast<char>(type);
    bytes_ += '\0';
    Number(2, static_cast<uint32_t>(name.size()));
    Padded(name);
    Number(4, 3);  // last change serial
  }
  Property& Counted() {
    ++count_;
    std::string n;
    // Number() can only append, so the bytes are taken apart: head, the new count, then what
    // followed the old four count bytes.
    std::swap(n, bytes_);
    const std::string head = n.substr(0, countAt_);
    const std::string tail = n.substr(countAt_ + 4);
    bytes_ = head;
    Number(4, count_);
    bytes_ += tail;
    return *this;
  }

  bool msb_;
  std::string bytes_;
  size_t countAt_ = 0;
  uint32_t count_ = 0;
};

TEST(XSettings, StringSettingsInEitherByteOrderBesideOtherKinds) {
  for (bool msb : {false, true}) {
    SCOPED_TRACE(msb ? "most significant byte first" : "least significant byte first");
    const std::string bytes = Property(msb)
                                  .Integer("Net/DoubleClickTime", 400)
                                  .String("Net/IconThemeName", "Papirus-Dark")
                                  .Colour("Gtk/Colour")
                                  .String("Gtk/FontName", "Sans 10")
                                  .String("Net/ThemeName", "")
                                  .bytes();
    const auto all = host::ParseXSettings(bytes);
    EXPECT_EQ(all.size(), 3u);
    EXPECT_EQ(all.at("Net/IconThemeName"), "Papirus-Dark");
    EXPECT_EQ(all.at("Gtk/FontName"), "Sans 10");
    EXPECT_EQ(all.at("Net/ThemeName"), "");
  }
}

TEST(XSettings, DamagedDataGivesWhatCameBeforeTheDamage) {
  const std::string whole =
      Property(false).String("Net/IconThemeName", "Adwaita").String("Gtk/FontName", "Sans").bytes();
  // The last value, "Sans", needs no padding, so losing even one byte damages the second setting
  // and at most the first can remain.
  for (size_t cut = 0; cut < whole.size(); ++cut) {
    const auto some = host::ParseXSettings(whole.substr(0, cut));
    EXPECT_LE(some.size(), 1u) << "cut at " << cut;
    if (!some.empty()) {
      EXPECT_EQ(some.begin()->second, "Adwaita");
    }
  }
  std::string badOrder = whole;
  badOrder[0] = 2;
  EXPECT_TRUE(host::ParseXSettings(badOrder).empty());
  // A count far beyond the data, and a name longer than what follows.
  std::string huge = whole;
  // Least significant byte first, the count 2 becomes 0xFFFF, or 65535: both real settings are
  // still given before the data runs out.
  huge[8] = '\xff';
  huge[9] = '\xff';
  EXPECT_EQ(host::ParseXSettings(huge).size(), 2u);
  std::string longName = whole;
  // Offset 14 is the low byte of the first name's length, which goes from 17 to 127 with only 64
  // bytes left after it.
  longName[14] = '\x7f';
  EXPECT_TRUE(host::ParseXSettings(longName).empty());
}

}  // namespace
