// The X clipboard through SDL: text in, text out, converted between the desktop's UTF-8
// and the personality's strings as typed text is.
#include <SDL2/SDL.h>

#include "platform/host/sdl/sdl_host.h"
#include "platform/host/sdl/sdl_keys.h"

namespace host {

void SdlHost::SetClipboardText(const std::string& text) {
  SDL_SetClipboardText(Utf8FromLatin1(text).c_str());
}

std::string SdlHost::GetClipboardText() {
  if (!SDL_HasClipboardText()) return "";
  char* utf8 = SDL_GetClipboardText();
  if (!utf8) return "";
  std::string out = Latin1FromUtf8(utf8);
  SDL_free(utf8);
  return out;
}

}  // namespace host
