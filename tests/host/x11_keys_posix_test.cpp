// Keys as Windows names them, from the keysyms an X layout gives: the keys that type no
// character, those that do on several layouts, a layout without Latin letters, and typed
// text in the personality's single bytes.
#include "platform/host/x11/x11_virtual_keys.h"

#include <gtest/gtest.h>
#include <xkbcommon/xkbcommon-keysyms.h>

namespace {

TEST(X11KeysTest, ControlKeysAsWindowsGivesThem) {
  struct Case {
    uint32_t sym;
    int vk;
  } cases[] = {
      {XKB_KEY_Return, 0x0D},     {XKB_KEY_KP_Enter, 0x0D},  {XKB_KEY_Escape, 0x1B},
      {XKB_KEY_BackSpace, 0x08},  {XKB_KEY_Tab, 0x09},       {XKB_KEY_ISO_Left_Tab, 0x09},
      {XKB_KEY_space, 0x20},      {XKB_KEY_Left, 0x25},      {XKB_KEY_Down, 0x28},
      {XKB_KEY_Delete, 0x2E},     {XKB_KEY_Insert, 0x2D},    {XKB_KEY_F1, 0x70},
      {XKB_KEY_F12, 0x7B},        {XKB_KEY_Shift_R, 0x10},   {XKB_KEY_Control_L, 0x11},
      {XKB_KEY_Alt_L, 0x12},      {XKB_KEY_Num_Lock, 0x90},
      // AltGr types characters: no Alt.
      {XKB_KEY_ISO_Level3_Shift, 0},
      // The keypad with Num Lock on: its digits and operators.
      {XKB_KEY_KP_0, 0x60},       {XKB_KEY_KP_7, 0x67},      {XKB_KEY_KP_9, 0x69},
      {XKB_KEY_KP_Multiply, 0x6A}, {XKB_KEY_KP_Add, 0x6B},   {XKB_KEY_KP_Subtract, 0x6D},
      {XKB_KEY_KP_Decimal, 0x6E}, {XKB_KEY_KP_Separator, 0x6E}, {XKB_KEY_KP_Divide, 0x6F},
      // And with Num Lock off: the cursor keys it carries.
      {XKB_KEY_KP_Home, 0x24},    {XKB_KEY_KP_Up, 0x26},     {XKB_KEY_KP_Next, 0x22},
      {XKB_KEY_KP_Begin, 0x0C},   {XKB_KEY_KP_Insert, 0x2D}, {XKB_KEY_KP_Delete, 0x2E},
      // Keys that type: not control keys.
      {'a', 0},                   {XKB_KEY_eacute, 0},       {XKB_KEY_dead_acute, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(host::ControlKeyVk(c.sym), c.vk) << std::hex << c.sym;
}

TEST(X11KeysTest, CharacterKeysByWhatTheyTypeOnTheirFirstTwoLevels) {
  struct Case {
    uint32_t level1, level2;
    int vk;
  } cases[] = {
      {'a', 'A', 'A'},            {'z', 'Z', 'Z'},  {'Q', 'q', 'Q'},
      {'1', '!', '1'},            {'0', ')', '0'},
      // French: the key of é types 2 with Shift, and Windows calls it '2'.
      {XKB_KEY_eacute, '2', '2'}, {XKB_KEY_ampersand, '1', '1'},
      // German: ü has no Latin letter of its own at either level: no letter, no punctuation.
      {XKB_KEY_udiaeresis, XKB_KEY_Udiaeresis, 0},
      // US punctuation.
      {';', ':', 0xBA},           {'=', '+', 0xBB}, {',', '<', 0xBC}, {'-', '_', 0xBD},
      {'.', '>', 0xBE},           {'/', '?', 0xBF}, {'`', '~', 0xC0}, {'[', '{', 0xDB},
      {'\\', '|', 0xDC},          {']', '}', 0xDD}, {'\'', '"', 0xDE}, {'<', '>', 0xE2},
      // Cyrillic: nothing of its own.
      {XKB_KEY_Cyrillic_ef, XKB_KEY_Cyrillic_EF, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(host::CharacterKeyVk(c.level1, c.level2), c.vk) << std::hex << c.level1;
}

TEST(X11KeysTest, UsPositionsNameTheLettersAndDigitsOfAnyLayout) {
  struct Case {
    uint32_t keycode;
    int vk;
  } cases[] = {
      {9, 0},    {10, '1'}, {19, '0'}, {20, 0},     // Escape, the digit row's ends, minus
      {23, 0},   {24, 'Q'}, {33, 'P'}, {34, 0},     // Tab, the first letter row, [
      {37, 0},   {38, 'A'}, {46, 'L'}, {47, 0},     // Control, the home row, ;
      {51, 0},   {52, 'Z'}, {58, 'M'}, {59, 0},     // backslash, the bottom row, comma
  };
  for (const Case& c : cases) EXPECT_EQ(host::UsPositionVk(c.keycode), c.vk) << c.keycode;
}

TEST(X11KeysTest, TypedTextIsLatin1WithoutControlCharacters) {
  struct Case {
    const char* utf8;
    const char* latin1;
  } cases[] = {
      {"a", "a"},
      {"\xC3\xA9", "\xE9"},          // é
      {"\xC3\xB1\xC3\xBC", "\xF1\xFC"},  // ñü
      {"\xE2\x82\xAC", ""},          // € is not Latin-1
      {"\r", ""},  {"\t", ""},  {"\x1B", ""},  {"\x7F", ""},
      {"\xC2\x85", ""},              // a C1 control
      {"\xC2\xA0", "\xA0"},          // no-break space is text
      {"\xC3", ""},                  // cut short
  };
  for (const Case& c : cases) EXPECT_EQ(host::TypedLatin1(c.utf8), c.latin1) << c.utf8;
}

TEST(X11KeysTest, ClipboardTextKeepsItsLineEnds) {
  EXPECT_EQ(host::Latin1FromUtf8("one\ntwo\t\xC3\xA9\xE2\x82\xAC"), "one\ntwo\t\xE9");
}

}  // namespace
