/*
 * Turns X key symbols and key codes into Windows virtual key numbers, and UTF-8 text into Latin-1.
 * The key lookups go by a key's function, by the characters on its first two levels, or by its
 * place on a US keyboard; each returns 0 for a key it does not know, so a caller can tell a miss
 * and try another. The two text functions share one decoder and differ only in which characters
 * they let through. Nothing here keeps state.
 */
#include "platform/host/x11/x11_virtual_keys.h"

#include <xkbcommon/xkbcommon-keysyms.h>

#include "platform/win_types.h"

namespace host {
namespace {

// Virtual keys the personality's header does not name.
constexpr int kVkClear = 0x0C, kVkPause = 0x13, kVkCapital = 0x14, kVkInsert = 0x2D,
              kVkDelete = 0x2E, kVkNumpad0 = 0x60, kVkMultiply = 0x6A, kVkAdd = 0x6B,
              kVkSubtract = 0x6D, kVkDecimal = 0x6E, kVkDivide = 0x6F, kVkNumLock = 0x90,
              kVkScroll = 0x91, kVkSnapshot = 0x2C;

// Key symbols of ASCII characters equal their codes, and the virtual key of a letter is its
// capital's code, so 'q' and 'Q' both give 0x51.
int LetterOrDigit(uint32_t sym) {
  if (sym >= 'a' && sym <= 'z') return static_cast<int>('A' + (sym - 'a'));
  if (sym >= 'A' && sym <= 'Z') return static_cast<int>(sym);
  if (sym >= '0' && sym <= '9') return static_cast<int>(sym);
  return 0;
}

}  // namespace

int ControlKeyVk(uint32_t k) {
  // Both ranges run without gaps on either side, so an offset is enough: F5 is VK_F1 + 4, and
  // keypad 7 is 0x60 + 7 = 0x67.
  if (k >= XKB_KEY_F1 && k <= XKB_KEY_F24) return static_cast<int>(win::VK_F1 + (k - XKB_KEY_F1));
  if (k >= XKB_KEY_KP_0 && k <= XKB_KEY_KP_9) return static_cast<int>(kVkNumpad0 + (k - XKB_KEY_KP_0));
  switch (k) {
    case XKB_KEY_BackSpace: return win::VK_BACK;
    case XKB_KEY_Tab:
    // Shift+Tab arrives as this symbol, not as Tab.
    case XKB_KEY_ISO_Left_Tab: return win::VK_TAB;
    case XKB_KEY_Return:
    case XKB_KEY_KP_Enter: return win::VK_RETURN;
    case XKB_KEY_Escape: return win::VK_ESCAPE;
    case XKB_KEY_space:
    case XKB_KEY_KP_Space: return win::VK_SPACE;
    case XKB_KEY_Prior:
    case XKB_KEY_KP_Prior: return win::VK_PRIOR;
    case XKB_KEY_Next:
    case XKB_KEY_KP_Next: return win::VK_NEXT;
    case XKB_KEY_End:
    case XKB_KEY_KP_End: return win::VK_END;
    case XKB_KEY_Home:
    case XKB_KEY_KP_Home: return win::VK_HOME;
    case XKB_KEY_Left:
    case XKB_KEY_KP_Left: return win::VK_LEFT;
    case XKB_KEY_Up:
    case XKB_KEY_KP_Up: return win::VK_UP;
    case XKB_KEY_Right:
    case XKB_KEY_KP_Right: return win::VK_RIGHT;
    case XKB_KEY_Down:
    case XKB_KEY_KP_Down: return win::VK_DOWN;
    case XKB_KEY_Insert:
    case XKB_KEY_KP_Insert: return kVkInsert;
    case XKB_KEY_Delete:
    case XKB_KEY_KP_Delete: return kVkDelete;
    case XKB_KEY_KP_Begin: return kVkClear;  // the keypad's 5 without Num Lock
    case XKB_KEY_KP_Multiply: return kVkMultiply;
    case XKB_KEY_KP_Add: return kVkAdd;
    case XKB_KEY_KP_Subtract: return kVkSubtract;
    case XKB_KEY_KP_Decimal:
    case XKB_KEY_KP_Separator: return kVkDecimal;  // the keypad's comma on German layouts
    case XKB_KEY_KP_Divide: return kVkDivide;
    case XKB_KEY_Num_Lock: return kVkNumLock;
    case XKB_KEY_Scroll_Lock: return kVkScroll;
    case XKB_KEY_Caps_Lock: return kVkCapital;
    case XKB_KEY_Pause: return kVkPause;
    case XKB_KEY_Print: return kVkSnapshot;
    case XKB_KEY_Shift_L:
    case XKB_KEY_Shift_R: return win::VK_SHIFT;
    case XKB_KEY_Control_L:
    case XKB_KEY_Control_R: return win::VK_CONTROL;
    // AltGr (ISO_Level3_Shift) is no Alt: it types characters.
    case XKB_KEY_Alt_L:
    case XKB_KEY_Alt_R:
    // Common layouts give Meta for the Alt key while Shift is held.
    case XKB_KEY_Meta_L:
    case XKB_KEY_Meta_R: return win::VK_MENU;
    default: return 0;
  }
}

int CharacterKeyVk(uint32_t level1, uint32_t level2) {
  if (const int vk = LetterOrDigit(level1)) return vk;
  // This comes before the punctuation below, so a digit on the shifted level wins: a French key
  // with '-' and '6' gives 0x36, not 0xBD.
  if (const int vk = LetterOrDigit(level2)) return vk;
  switch (level1) {
    case ';': return 0xBA;  // VK_OEM_1
    case '=': return 0xBB;  // VK_OEM_PLUS
    case ',': return 0xBC;  // VK_OEM_COMMA
    case '-': return 0xBD;  // VK_OEM_MINUS
    case '.': return 0xBE;  // VK_OEM_PERIOD
    case '/': return 0xBF;  // VK_OEM_2
    case '`': return 0xC0;  // VK_OEM_3
    case '[': return 0xDB;  // VK_OEM_4
    case '\\': return 0xDC;  // VK_OEM_5
    case ']': return 0xDD;  // VK_OEM_6
    case '\'': return 0xDE;  // VK_OEM_7
    case '<': return 0xE2;  // VK_OEM_102, the extra key of ISO keyboards
    default: return 0;
  }
}

// Ignores the active layout: key code 29 is 24 + 5 in the second row and gives 'Y', even where
// that key types Z. The capitals and digits in the table are themselves the virtual key numbers.
int UsPositionVk(uint32_t keycode) {
  // Rows of a US keyboard by evdev key code (X key code = evdev + 8).
  static constexpr struct {
    uint32_t first;
    const char* keys;
  } kRows[] = {{10, "1234567890"}, {24, "QWERTYUIOP"}, {38, "ASDFGHJKL"}, {52, "ZXCVBNM"}};
  for (const auto& row : kRows) {
    for (uint32_t i = 0; row.keys[i]; ++i)
      if (keycode == row.first + i) return row.keys[i];
  }
  return 0;
}

namespace {

// Calls keep with each character of one or two bytes in a zero-terminated string; longer ones are
// dropped whole.
template <typename Keep>
void EachCharacter(const char* s, Keep keep) {
  const auto* p = reinterpret_cast<const unsigned char*>(s);
  while (*p) {
    const unsigned c = *p++;
    if (c < 0x80) {
      keep(c);
    } else if ((c & 0xE0) == 0xC0 && (*p & 0xC0) == 0x80) {
      // For "é", bytes C3 A9, this is (3 << 6) | 0x29 = 0xE9. The terminating zero is no
      // continuation byte, so a cut-off sequence does not carry p past the end.
      keep(((c & 0x1F) << 6) | (*p++ & 0x3F));
    } else {
      // A longer sequence, or a broken one: skip its continuation bytes.
      while ((*p & 0xC0) == 0x80) ++p;
    }
  }
}

}  // namespace

// Control characters are left out, both below 0x20 and from 0x7F to 0x9F, so a key such as Return
// or Escape yields an empty string.
std::string TypedLatin1(const char* s) {
  std::string out;
  EachCharacter(s, [&](unsigned code) {
    if (code >= 0x20 && code != 0x7F && (code < 0x80 || code >= 0xA0) && code < 0x100)
      out.push_back(static_cast<char>(code));
  });
  return out;
}

// Unlike TypedLatin1, this keeps tabs and line breaks. Characters beyond Latin-1 vanish without a
// substitute, so "a€b" becomes "ab".
std::string Latin1FromUtf8(const std::string& utf8) {
  std::string out;
  EachCharacter(utf8.c_str(), [&](unsigned code) {
    if (code < 0x100) out.push_back(static_cast<char>(code));
  });
  return out;
}

}  // namespace host
