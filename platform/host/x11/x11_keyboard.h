// The X keyboard through xkbcommon: the user's layout as the server has it (followed when
// it changes), its state, dead keys and compose sequences. Loaded at the first key or
// focus, not before the first window is mapped; the compose table (half a megabyte) only
// at the first dead or compose key.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <string>

struct xkb_context;
struct xkb_keymap;
struct xkb_state;
struct xkb_compose_table;
struct xkb_compose_state;

namespace host {

class X11Keyboard {
 public:
  explicit X11Keyboard(xcb_connection_t* c) : connection_(c) {}
  ~X11Keyboard();
  X11Keyboard(const X11Keyboard&) = delete;
  X11Keyboard& operator=(const X11Keyboard&) = delete;

  // What one key press or release means.
  struct Key {
    int vk = 0;        // 0: none
    std::string text;  // typed on a press, Latin-1; empty for none
  };
  // A key event's key code, pressed or released.
  Key Translate(uint8_t keycode, bool press);

  // The XKB extension's first event code, once Load ran (0 before, or without XKB).
  uint8_t EventBase() const { return eventBase_; }
  // An XKB event: a new layout or a changed state.
  void Handle(const xcb_generic_event_t* e);
  // Makes sure the layout is loaded; false without XKB.
  bool Load();

 private:
  void LoadKeymap();
  void LoadCompose();
  int VkOf(uint8_t keycode, uint32_t sym) const;

  xcb_connection_t* connection_;
  bool tried_ = false;
  uint8_t eventBase_ = 0;
  int32_t device_ = -1;
  xkb_context* context_ = nullptr;
  xkb_keymap* keymap_ = nullptr;
  xkb_state* state_ = nullptr;
  xkb_compose_table* composeTable_ = nullptr;
  xkb_compose_state* compose_ = nullptr;
  bool composeTried_ = false;
};

}  // namespace host
