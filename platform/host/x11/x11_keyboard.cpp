/*
 * Turns X key codes into virtual-key numbers and typed Latin-1 text. The first Translate runs
 * Load, which sets up XKB, subscribes to its events and has LoadKeymap build the keymap and state
 * used by the other methods. Handle then keeps these in step with the server: a layout change
 * rebuilds both, a modifier or group change updates the state alone. On a press, Translate passes
 * the keysym through the compose state before falling back to the key's plain text.
 */
#include "platform/host/x11/x11_keyboard.h"

// The XKB header names a field "explicit", a word of C++.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit
#include <xkbcommon/xkbcommon-compose.h>
#include <xkbcommon/xkbcommon-keysyms.h>
#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdlib>

#include "platform/host/x11/x11_virtual_keys.h"

namespace host {
namespace {

// The locale whose compose sequences apply, as the C library would pick it.
const char* ComposeLocale() {
  // The first variable that is set and not empty wins: with LC_ALL="" and LANG=de_DE.UTF-8, LANG
  // decides.
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* v = std::getenv(name);
    if (v && *v) return v;
  }
  return "C";
}

bool StartsCompose(xkb_keysym_t sym) {
  return (sym >= XKB_KEY_dead_grave && sym <= XKB_KEY_dead_longsolidusoverlay) ||
         sym == XKB_KEY_Multi_key;
}

}  // namespace

// The unref calls accept null, so this also holds when Load stopped early or no compose table was
// loaded.
X11Keyboard::~X11Keyboard() {
  xkb_compose_state_unref(compose_);
  xkb_compose_table_unref(composeTable_);
  xkb_state_unref(state_);
  xkb_keymap_unref(keymap_);
  xkb_context_unref(context_);
}

// Tries once: later calls only report whether a state exists, so a server without XKB isn't asked
// again at every key.
bool X11Keyboard::Load() {
  if (tried_) return state_ != nullptr;
  tried_ = true;
  uint8_t firstEvent = 0;
  if (!xkb_x11_setup_xkb_extension(connection_, XKB_X11_MIN_MAJOR_XKB_VERSION,
                                   XKB_X11_MIN_MINOR_XKB_VERSION,
                                   XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr,
                                   &firstEvent, nullptr))
    return false;
  device_ = xkb_x11_get_core_keyboard_device_id(connection_);
  context_ = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
  if (device_ < 0 || !context_) return false;
  // Set only once the device and context exist, so EventBase stays 0 if either is lacking.
  eventBase_ = firstEvent;
  const auto device = static_cast<xcb_xkb_device_spec_t>(device_);
  // A held key repeats as presses alone, as on Windows, not as release-press pairs.
  xcb_discard_reply(connection_,
                    xcb_xkb_per_client_flags(connection_, device,
                                             XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT,
                                             XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT, 0, 0, 0)
                        .sequence);
  // A new keyboard or layout, and every change of modifiers and group.
  const uint16_t events = XCB_XKB_EVENT_TYPE_NEW_KEYBOARD_NOTIFY | XCB_XKB_EVENT_TYPE_MAP_NOTIFY |
                          XCB_XKB_EVENT_TYPE_STATE_NOTIFY;
  const uint16_t mapParts =
      XCB_XKB_MAP_PART_KEY_TYPES | XCB_XKB_MAP_PART_KEY_SYMS | XCB_XKB_MAP_PART_MODIFIER_MAP |
      XCB_XKB_MAP_PART_EXPLICIT_COMPONENTS | XCB_XKB_MAP_PART_KEY_ACTIONS |
      XCB_XKB_MAP_PART_VIRTUAL_MODS | XCB_XKB_MAP_PART_VIRTUAL_MOD_MAP;
  xcb_xkb_select_events_details_t details{};
  details.affectNewKeyboard = XCB_XKB_NKN_DETAIL_KEYCODES;
  details.newKeyboardDetails = XCB_XKB_NKN_DETAIL_KEYCODES;
  details.affectState = 0x3FFF;  // every part of the state
  details.stateDetails = 0x3FFF;
  xcb_xkb_select_events_aux(connection_, device, events, 0, 0, mapParts, mapParts, &details);
  // Read after the events are selected: a layout change during the reading is then still reported.
  LoadKeymap();
  return state_ != nullptr;
}

// Builds the new keymap and state before letting go of the old ones, so a failure leaves the
// previous layout working.
void X11Keyboard::LoadKeymap() {
  xkb_keymap* keymap =
      xkb_x11_keymap_new_from_device(context_, connection_, device_, XKB_KEYMAP_COMPILE_NO_FLAGS);
  if (!keymap) return;
  xkb_state* state = xkb_x11_state_new_from_device(keymap, connection_, device_);
  if (!state) {
    xkb_keymap_unref(keymap);
    return;
  }
  xkb_state_unref(state_);
  xkb_keymap_unref(keymap_);
  keymap_ = keymap;
  state_ = state;
  // A sequence begun under the old layout is dropped.
  if (compose_) xkb_compose_state_reset(compose_);
}

void X11Keyboard::LoadCompose() {
  if (composeTried_) return;
  composeTried_ = true;
  composeTable_ =
      xkb_compose_table_new_from_locale(context_, ComposeLocale(), XKB_COMPOSE_COMPILE_NO_FLAGS);
  // A locale without a table of its own (C, a made-up name) gets the common one.
  if (!composeTable_)
    composeTable_ = xkb_compose_table_new_from_locale(context_, "en_US.UTF-8",
                                                      XKB_COMPOSE_COMPILE_NO_FLAGS);
  if (composeTable_) compose_ = xkb_compose_state_new(composeTable_, XKB_COMPOSE_STATE_NO_FLAGS);
}

// XKB's events share one response code; byte 1 tells them apart and byte 8 holds the device.
void X11Keyboard::Handle(const xcb_generic_event_t* e) {
  if (!state_) return;
  const auto* any = reinterpret_cast<const uint8_t*>(e);
  const uint8_t type = any[1];
  const uint8_t device = any[8];
  if (device != static_cast<uint8_t>(device_)) return;
  switch (type) {
    case XCB_XKB_NEW_KEYBOARD_NOTIFY:
    case XCB_XKB_MAP_NOTIFY:
      LoadKeymap();
      break;
    case XCB_XKB_STATE_NOTIFY: {
      const auto* s = reinterpret_cast<const xcb_xkb_state_notify_event_t*>(e);
      // The server's masks replace the state whole, so Translate never feeds key presses into it.
      xkb_state_update_mask(state_, s->baseMods, s->latchedMods, s->lockedMods,
                            static_cast<xkb_layout_index_t>(s->baseGroup),
                            static_cast<xkb_layout_index_t>(s->latchedGroup), s->lockedGroup);
      break;
    }
    default:
      break;
  }
}

// Needs keymap_ and state_, which Translate ensures through Load.
int X11Keyboard::VkOf(uint8_t keycode, uint32_t sym) const {
  if (const int vk = ControlKeyVk(sym)) return vk;
  // A key that types: named by what it types in the layout in use, then in the user's other
  // layouts, then by its place on a US keyboard.
  const xkb_layout_index_t layouts = xkb_keymap_num_layouts_for_key(keymap_, keycode);
  const xkb_layout_index_t current = xkb_state_key_get_layout(state_, keycode);
  auto level = [&](xkb_layout_index_t layout, xkb_level_index_t l) -> uint32_t {
    const xkb_keysym_t* syms = nullptr;
    return xkb_keymap_key_get_syms_by_level(keymap_, keycode, layout, l, &syms) > 0 ? syms[0] : 0;
  };
  // A key without layouts gives an invalid index, larger than any count, and is skipped here.
  if (current < layouts) {
    if (const int vk = CharacterKeyVk(level(current, 0), level(current, 1))) return vk;
  }
  for (xkb_layout_index_t l = 0; l < layouts; ++l) {
    if (l == current) continue;
    const uint32_t first = level(l, 0), second = level(l, 1);
    // Only printable ASCII counts from other layouts. With Russian in use and US second, the C key
    // gives 0x6D3 first, then 0x63 ("c") passes here.
    if ((first < 0x80 && first > 0x20) || (second < 0x80 && second > 0x20)) {
      if (const int vk = CharacterKeyVk(first, second)) return vk;
    }
  }
  return UsPositionVk(keycode);
}

X11Keyboard::Key X11Keyboard::Translate(uint8_t keycode, bool press) {
  Key key;
  if (!Load()) return key;
  const xkb_keysym_t sym = xkb_state_key_get_one_sym(state_, keycode);
  // Taken before composing, so a composed letter keeps its own key: dead acute then e gives 0
  // without text, then the vk of E with "é".
  key.vk = VkOf(keycode, sym);
  if (!press) return key;
  if (StartsCompose(sym)) LoadCompose();
  // Modifier keysyms are ignored by the feed, so Shift between a dead key and its letter doesn't
  // break the sequence.
  if (compose_ && xkb_compose_state_feed(compose_, sym) == XKB_COMPOSE_FEED_ACCEPTED) {
    switch (xkb_compose_state_get_status(compose_)) {
      case XKB_COMPOSE_COMPOSING:
        key.vk = 0;  // a dead key types nothing yet
        return key;
      case XKB_COMPOSE_COMPOSED: {
        char utf8[64];
        xkb_compose_state_get_utf8(compose_, utf8, sizeof utf8);
        xkb_compose_state_reset(compose_);
        key.text = TypedLatin1(utf8);
        return key;
      }
      // The key that breaks a sequence keeps its vk but types nothing.
      case XKB_COMPOSE_CANCELLED:
        xkb_compose_state_reset(compose_);
        return key;
      case XKB_COMPOSE_NOTHING:
        break;
    }
  }
  // With Control held a key is a command (Ctrl+V), not typing.
  if (xkb_state_mod_name_is_active(state_, XKB_MOD_NAME_CTRL, XKB_STATE_MODS_EFFECTIVE) > 0)
    return key;
  char utf8[64];
  xkb_state_key_get_utf8(state_, keycode, utf8, sizeof utf8);
  key.text = TypedLatin1(utf8);
  return key;
}

}  // namespace host
