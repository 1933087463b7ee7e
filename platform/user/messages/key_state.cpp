// GetKeyState: which keys are down, as the key events handed to the queue left them.
// The modifiers come from every key event, so a Shift pressed while another window had
// the focus still counts.
#include <array>
#include <cctype>
#include <string>

#include "platform/user/control_messages.h"
#include "platform/user/windows/wm.h"

namespace user {

namespace {

std::array<bool, 256>& Down() {
  static std::array<bool, 256> down{};
  return down;
}

char g_swallow = 0;  // the character of a key that was used up, still to come as text

bool IsModifier(int vk) {
  return vk == static_cast<int>(win::VK_SHIFT) || vk == static_cast<int>(win::VK_CONTROL) ||
         vk == static_cast<int>(win::VK_MENU);
}

}  // namespace

void SwallowTypedChar(char letter) { g_swallow = letter; }

std::string TypedText(const host::Event& e) {
  std::string text = e.text;
  const char want = g_swallow;
  g_swallow = 0;
  if (want && !text.empty() &&
      std::toupper(static_cast<unsigned char>(text[0])) == std::toupper(static_cast<unsigned char>(want)))
    text.erase(0, 1);
  return text;
}

void NoteKeyEvent(const host::Event& e) {
  // Another key pressed first: the character to swallow is not coming.
  if (e.type == host::EventType::KeyDown && !IsModifier(e.key) &&
      std::toupper(e.key) != std::toupper(static_cast<unsigned char>(g_swallow)))
    g_swallow = 0;
  auto& d = Down();
  if (e.type == host::EventType::KeyDown || e.type == host::EventType::KeyUp) {
    if (e.key > 0 && e.key < 256) d[static_cast<size_t>(e.key)] = e.type == host::EventType::KeyDown;
  }
  if (e.type == host::EventType::Text) return;
  // A modifier's own release still reports it held: its key code decides.
  if (e.key != static_cast<int>(win::VK_SHIFT)) d[win::VK_SHIFT] = e.shift;
  if (e.key != static_cast<int>(win::VK_CONTROL)) d[win::VK_CONTROL] = e.ctrl;
  if (e.key != static_cast<int>(win::VK_MENU)) d[win::VK_MENU] = e.alt;
}

void ResetKeyState() {
  Down().fill(false);
  g_swallow = 0;
}

}  // namespace user

namespace win {

int GetKeyState(int vk) {
  if (vk <= 0 || vk >= 256) return 0;
  return user::Down()[static_cast<size_t>(vk)] ? static_cast<int16_t>(0x8000) : 0;
}

}  // namespace win
