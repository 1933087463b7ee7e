/*
 * Translates keyboard input between SDL's terms and the program's: keycodes become Windows virtual
 * keys, and text passes between SDL's UTF-8 and one-byte Latin-1.
 */
#include "platform/host/sdl/sdl_keys.h"

#include <SDL2/SDL.h>

#include "platform/kernel/latin1.h"
#include "platform/win_types.h"

namespace host {

int VirtualKeyOf(int k) {
  // The range offsets rely on consecutive codes on both sides: SDLK_c is 2 past SDLK_a, giving
  // 'C'.
  if (k >= SDLK_a && k <= SDLK_z) return 'A' + (k - SDLK_a);
  if (k >= SDLK_0 && k <= SDLK_9) return '0' + (k - SDLK_0);
  if (k >= SDLK_F1 && k <= SDLK_F12) return win::VK_F1 + (k - SDLK_F1);
  switch (k) {
    case SDLK_BACKSPACE: return win::VK_BACK;
    case SDLK_TAB: return win::VK_TAB;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return win::VK_RETURN;
    case SDLK_ESCAPE: return win::VK_ESCAPE;
    case SDLK_SPACE: return win::VK_SPACE;
    case SDLK_PAGEUP: return win::VK_PRIOR;
    case SDLK_PAGEDOWN: return win::VK_NEXT;
    case SDLK_END: return win::VK_END;
    case SDLK_HOME: return win::VK_HOME;
    case SDLK_LEFT: return win::VK_LEFT;
    case SDLK_UP: return win::VK_UP;
    case SDLK_RIGHT: return win::VK_RIGHT;
    case SDLK_DOWN: return win::VK_DOWN;
    case SDLK_INSERT: return 0x2D;  // VK_INSERT
    case SDLK_DELETE: return 0x2E;  // VK_DELETE
    // Left and right modifiers share one virtual key, so the side is lost here.
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return win::VK_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return win::VK_CONTROL;
    case SDLK_LALT:
    case SDLK_RALT: return win::VK_MENU;
    // 0 means no virtual key, as for the keypad digits.
    default: return 0;
  }
}

// Needs a non-null, zero-terminated string; characters beyond Latin-1 are dropped without a
// substitute.
std::string Latin1FromUtf8(const char* s) {
  std::string out;
  const auto* p = reinterpret_cast<const unsigned char*>(s);
  while (*p) {
    unsigned c = *p++;
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if ((c & 0xE0) == 0xC0 && (*p & 0xC0) == 0x80) {
      // For bytes C3 A9, 3 << 6 is 0xC0, and OR with 0x29 gives 0xE9.
      unsigned code = ((c & 0x1F) << 6) | (*p++ & 0x3F);
      if (code < 0x100) out.push_back(static_cast<char>(code));
    } else {
      // A longer sequence: skip its continuation bytes.
      while ((*p & 0xC0) == 0x80) ++p;
    }
  }
  return out;
}

std::string Utf8FromLatin1(const std::string& text) { return kernel::Utf8FromLatin1(text); }

}  // namespace host
