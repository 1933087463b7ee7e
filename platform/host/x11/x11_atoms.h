// The atoms the host speaks in. They are interned in two batches of requests, each
// answered in one round trip: what a plain window needs before it is mapped, and the rest
// (states, the clipboard's, drag and drop's) sent just after the first map, collected when
// first needed.
#pragma once

#include <xcb/xcb.h>

#include <array>
#include <cstddef>

namespace host {

// X(name, "X name"). The early batch first; kFirstLate marks where the late one begins.
#define TRELVIO_EARLY_ATOMS(X)                                   \
  X(WM_PROTOCOLS, "WM_PROTOCOLS")                                \
  X(WM_DELETE_WINDOW, "WM_DELETE_WINDOW")                        \
  X(WM_TAKE_FOCUS, "WM_TAKE_FOCUS")                              \
  X(UTF8_STRING, "UTF8_STRING")                                  \
  X(NET_WM_NAME, "_NET_WM_NAME")                                 \
  X(NET_WM_ICON_NAME, "_NET_WM_ICON_NAME")                       \
  X(NET_WM_ICON, "_NET_WM_ICON")                                 \
  X(NET_WM_PID, "_NET_WM_PID")                                   \
  X(NET_WM_PING, "_NET_WM_PING")                                 \
  X(NET_WM_WINDOW_TYPE, "_NET_WM_WINDOW_TYPE")                   \
  X(NET_WM_WINDOW_TYPE_NORMAL, "_NET_WM_WINDOW_TYPE_NORMAL")     \
  X(MOTIF_WM_HINTS, "_MOTIF_WM_HINTS")

#define TRELVIO_LATE_ATOMS(X)                                    \
  X(WM_STATE, "WM_STATE")                                        \
  X(WM_CHANGE_STATE, "WM_CHANGE_STATE")                          \
  X(NET_WM_STATE, "_NET_WM_STATE")                               \
  X(NET_WM_STATE_ABOVE, "_NET_WM_STATE_ABOVE")                   \
  X(NET_WM_STATE_HIDDEN, "_NET_WM_STATE_HIDDEN")                 \
  X(NET_WM_STATE_SKIP_TASKBAR, "_NET_WM_STATE_SKIP_TASKBAR")     \
  X(NET_WM_STATE_SKIP_PAGER, "_NET_WM_STATE_SKIP_PAGER")         \
  X(NET_WM_WINDOW_TYPE_POPUP_MENU, "_NET_WM_WINDOW_TYPE_POPUP_MENU") \
  X(NET_WM_USER_TIME, "_NET_WM_USER_TIME")                       \
  X(NET_SUPPORTED, "_NET_SUPPORTED")                             \
  X(NET_ACTIVE_WINDOW, "_NET_ACTIVE_WINDOW")                     \
  X(NET_WM_MOVERESIZE, "_NET_WM_MOVERESIZE")                     \
  X(CLIPBOARD, "CLIPBOARD")                                      \
  X(TARGETS, "TARGETS")                                          \
  X(TIMESTAMP, "TIMESTAMP")                                      \
  X(TEXT, "TEXT")                                                \
  X(INCR, "INCR")                                                \
  X(TEXT_PLAIN_UTF8, "text/plain;charset=utf-8")                 \
  X(TEXT_PLAIN, "text/plain")                                    \
  X(TRELVIO_SELECTION, "TRELVIO_SELECTION")                      \
  X(XdndAware, "XdndAware")                                      \
  X(XdndEnter, "XdndEnter")                                      \
  X(XdndPosition, "XdndPosition")                                \
  X(XdndStatus, "XdndStatus")                                    \
  X(XdndLeave, "XdndLeave")                                      \
  X(XdndDrop, "XdndDrop")                                        \
  X(XdndFinished, "XdndFinished")                                \
  X(XdndSelection, "XdndSelection")                              \
  X(XdndTypeList, "XdndTypeList")                                \
  X(XdndActionCopy, "XdndActionCopy")                            \
  X(TEXT_URI_LIST, "text/uri-list")                              \
  X(TRELVIO_XDND, "TRELVIO_XDND")

enum class Atom : size_t {
#define TRELVIO_ATOM_ENUM(id, name) id,
  TRELVIO_EARLY_ATOMS(TRELVIO_ATOM_ENUM)
  kFirstLate,
  TRELVIO_LATE_ATOMS(TRELVIO_ATOM_ENUM)
  kCount
#undef TRELVIO_ATOM_ENUM
};

class X11Atoms {
 public:
  // Sends the early batch and waits for it.
  void InternEarly(xcb_connection_t* c);
  // Sends the late batch; its answers are read at the first look at one of them.
  void SendLate(xcb_connection_t* c);

  xcb_atom_t operator[](Atom a) const;

 private:
  void CollectLate() const;
  static constexpr size_t kCount = static_cast<size_t>(Atom::kCount);
  xcb_connection_t* connection_ = nullptr;
  mutable std::array<xcb_atom_t, kCount> atoms_{};
  mutable std::array<xcb_intern_atom_cookie_t, kCount> late_{};
  mutable bool lateSent_ = false, lateKnown_ = false;
};

}  // namespace host
