// Response tables: the list, declared beside a window class, of the messages, command ids
// and child notifications it handles, each bound to a member function.
//
//   class TMyWindow : public TFrameWindow {
//     void EvTimer(win::UINT id);
//     void CmAbout();
//     DECLARE_RESPONSE_TABLE(TMyWindow);   // leaves the access public
//   };
//   DEFINE_RESPONSE_TABLE(TMyWindow, TFrameWindow,   // in the .cpp
//     ev::Timer(&TMyWindow::EvTimer),
//     ev::Command(CM_ABOUT, &TMyWindow::CmAbout));
//
// A lookup walks the class's own table in order, then its base's (the base named in
// DEFINE_RESPONSE_TABLE), up to TWindow's, whose entries are the framework's own handling
// (painting, scrolling, Attr tracking, closing). A message nobody lists gets default
// processing. A handler that is found has handled the message: default processing runs
// only if the handler calls DefaultProcessing() itself. Entries may name members of a base
// class, and virtual members dispatch through the object as usual.
#pragma once

#include <initializer_list>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/owl/geometry.h"
#include "platform/win.h"

// What an entry answers to.
enum class TEventKind {
  Message,      // a message number
  Command,      // WM_COMMAND from a menu or accelerator (or a control's BN_CLICKED that no
                // child-notification entry took), by command id
  ChildNotify,  // WM_COMMAND from a child control, by control id (and code, unless any)
};

// One lookup: the query, and once found, how to call the handler on its object.
struct TEventInfo {
  TEventKind Kind = TEventKind::Message;
  win::UINT Msg = 0;      // Message
  win::UINT Id = 0;       // Command and ChildNotify
  win::UINT Code = 0;     // ChildNotify: the notification code

  // Filled by a successful Find.
  void* Object = nullptr;
  const void* Entry = nullptr;
  win::LRESULT (*Invoke)(const void* entry, void* object, win::WPARAM, win::LPARAM) = nullptr;

  static TEventInfo ForMessage(win::UINT msg) {
    TEventInfo i;
    i.Kind = TEventKind::Message;
    i.Msg = msg;
    return i;
  }
  static TEventInfo ForCommand(win::UINT id) {
    TEventInfo i;
    i.Kind = TEventKind::Command;
    i.Msg = win::WM_COMMAND;
    i.Id = id;
    return i;
  }
  static TEventInfo ForChildNotify(win::UINT id, win::UINT code) {
    TEventInfo i;
    i.Kind = TEventKind::ChildNotify;
    i.Msg = win::WM_COMMAND;
    i.Id = id;
    i.Code = code;
    return i;
  }
};

// The root of everything that has a response table.
class TEventHandler {
 public:
  virtual ~TEventHandler() = default;
  // The response-table lookup: true, with info's handler filled in, when this object's
  // tables handle the event. The base has no entries.
  virtual bool Find(TEventInfo& info) { return false; }
  // Calls the handler that Find put into info.
  static win::LRESULT Dispatch(const TEventInfo& info, win::WPARAM w, win::LPARAM l) {
    return info.Invoke(info.Entry, info.Object, w, l);
  }
};

// An entry of class T's table.
template <class T>
struct TResponseEntry {
  using Handler = win::LRESULT (*)(const TResponseEntry&, T&, win::WPARAM, win::LPARAM);
  TEventKind Kind = TEventKind::Message;
  win::UINT Msg = 0;
  win::UINT Id = 0;
  int Code = -1;  // ChildNotify: -1 for every code
  // The bound member function, kept type-erased by the maker that built the entry.
  win::LRESULT (*Call)(const void* fn, T&, win::WPARAM, win::LPARAM) = nullptr;
  std::shared_ptr<const void> Fn;

  bool Matches(const TEventInfo& i) const {
    if (i.Kind != Kind) return false;
    switch (Kind) {
      case TEventKind::Message: return i.Msg == Msg;
      case TEventKind::Command: return i.Id == Id;
      case TEventKind::ChildNotify: return i.Id == Id && (Code < 0 || i.Code == Code);
    }
    return false;
  }
};

// Built by the ev:: makers: an entry for a handler of class B, usable in the table of any
// class T derived from B.
template <class B, class F>
struct TEntryMaker {
  TEventKind Kind;
  win::UINT Msg;
  win::UINT Id;
  int Code;
  F Crack;  // win::LRESULT(B&, WPARAM, LPARAM)

  template <class T>
  operator TResponseEntry<T>() const {  // NOLINT: the table converts each maker
    static_assert(std::is_base_of_v<B, T>, "the handler belongs to an unrelated class");
    TResponseEntry<T> e;
    e.Kind = Kind;
    e.Msg = Msg;
    e.Id = Id;
    e.Code = Code;
    e.Fn = std::make_shared<F>(Crack);
    e.Call = [](const void* fn, T& obj, win::WPARAM w, win::LPARAM l) -> win::LRESULT {
      return (*static_cast<const F*>(fn))(static_cast<B&>(obj), w, l);
    };
    return e;
  }
};

template <class T>
class TResponseTable {
 public:
  TResponseTable(std::initializer_list<TResponseEntry<T>> entries) : Entries(entries) {}

  // Looks for info in this table alone; on a match binds the handler to obj.
  bool Find(T& obj, TEventInfo& info) const {
    for (const TResponseEntry<T>& e : Entries) {
      if (e.Matches(info)) {
        info.Object = static_cast<void*>(&obj);
        info.Entry = &e;
        info.Invoke = &Invoke;
        return true;
      }
    }
    return false;
  }
  const std::vector<TResponseEntry<T>>& GetEntries() const { return Entries; }

 private:
  static win::LRESULT Invoke(const void* entry, void* object, win::WPARAM w, win::LPARAM l) {
    const auto& e = *static_cast<const TResponseEntry<T>*>(entry);
    return e.Call(e.Fn.get(), *static_cast<T*>(object), w, l);
  }
  std::vector<TResponseEntry<T>> Entries;
};

// Declares, inside the class, the override of Find and the class's table. Leaves the
// access public.
#define DECLARE_RESPONSE_TABLE(cls)            \
 public:                                       \
  bool Find(::TEventInfo& info) override;      \
  static const ::TResponseTable<cls>& ResponseTable()

// Defines, in the .cpp, the table of cls (entries in lookup order) and its Find: the own
// table first, then base's.
#define DEFINE_RESPONSE_TABLE(cls, base, ...)                                   \
  const ::TResponseTable<cls>& cls::ResponseTable() {                           \
    static const ::TResponseTable<cls> table{__VA_ARGS__};                      \
    return table;                                                               \
  }                                                                             \
  bool cls::Find(::TEventInfo& info) {                                          \
    return ResponseTable().Find(*this, info) || base::Find(info);               \
  }                                                                             \
  static_assert(true)

// The entry makers. Each deduces the handler's class from the member pointer and cracks
// the message's arguments for it.
namespace ev {

namespace detail {
template <class B, class F>
TEntryMaker<B, F> Make(TEventKind kind, win::UINT msg, win::UINT id, int code, F crack) {
  return TEntryMaker<B, F>{kind, msg, id, code, std::move(crack)};
}

// Mouse messages: key flags in wParam, the signed client point in lParam.
template <class B>
auto Mouse(win::UINT msg, void (B::*fn)(win::UINT, const TPoint&)) {
  return Make<B>(TEventKind::Message, msg, 0, -1,
                 [fn](B& o, win::WPARAM w, win::LPARAM l) -> win::LRESULT {
                   (o.*fn)(w, TPoint(win::MAKEPOINT(l)));
                   return 0;
                 });
}
}  // namespace detail

// WM_TIMER: void(win::UINT timerId).
template <class B>
auto Timer(void (B::*fn)(win::UINT)) {
  return detail::Make<B>(TEventKind::Message, win::WM_TIMER, 0, -1,
                         [fn](B& o, win::WPARAM w, win::LPARAM) -> win::LRESULT {
                           (o.*fn)(w);
                           return 0;
                         });
}

// WM_ACTIVATE: void(win::UINT state, bool minimized, win::HWND other). The state is
// WA_INACTIVE, WA_ACTIVE or WA_CLICKACTIVE; lParam carries the other window in its low
// word and the minimised flag in its high word.
template <class B>
auto Activate(void (B::*fn)(win::UINT, bool, win::HWND)) {
  return detail::Make<B>(TEventKind::Message, win::WM_ACTIVATE, 0, -1,
                         [fn](B& o, win::WPARAM w, win::LPARAM l) -> win::LRESULT {
                           auto d = static_cast<win::DWORD>(l);
                           (o.*fn)(w, win::HIWORD(d) != 0, win::LOWORD(d));
                           return 0;
                         });
}

// Mouse messages: void(win::UINT modKeys, const TPoint& clientPoint). Coordinates are
// signed: a captured release above or left of the window is negative.
template <class B>
auto LButtonDown(void (B::*fn)(win::UINT, const TPoint&)) {
  return detail::Mouse(win::WM_LBUTTONDOWN, fn);
}
template <class B>
auto LButtonUp(void (B::*fn)(win::UINT, const TPoint&)) {
  return detail::Mouse(win::WM_LBUTTONUP, fn);
}
template <class B>
auto LButtonDblClk(void (B::*fn)(win::UINT, const TPoint&)) {
  return detail::Mouse(win::WM_LBUTTONDBLCLK, fn);
}
template <class B>
auto RButtonDown(void (B::*fn)(win::UINT, const TPoint&)) {
  return detail::Mouse(win::WM_RBUTTONDOWN, fn);
}
template <class B>
auto RButtonUp(void (B::*fn)(win::UINT, const TPoint&)) {
  return detail::Mouse(win::WM_RBUTTONUP, fn);
}
template <class B>
auto RButtonDblClk(void (B::*fn)(win::UINT, const TPoint&)) {
  return detail::Mouse(win::WM_RBUTTONDBLCLK, fn);
}
template <class B>
auto MouseMove(void (B::*fn)(win::UINT, const TPoint&)) {
  return detail::Mouse(win::WM_MOUSEMOVE, fn);
}

// WM_WINDOWPOSCHANGED: void(const win::WINDOWPOS&) — the window's new place and the
// change's flags.
win::WINDOWPOS CrackWindowPos(win::LPARAM l);
template <class B>
auto WindowPosChanged(void (B::*fn)(const win::WINDOWPOS&)) {
  return detail::Make<B>(TEventKind::Message, win::WM_WINDOWPOSCHANGED, 0, -1,
                         [fn](B& o, win::WPARAM, win::LPARAM l) -> win::LRESULT {
                           win::WINDOWPOS pos = CrackWindowPos(l);
                           (o.*fn)(pos);
                           return 0;
                         });
}

// WM_DROPFILES: void(win::HDROP drop).
template <class B>
auto DropFiles(void (B::*fn)(win::HDROP)) {
  return detail::Make<B>(TEventKind::Message, win::WM_DROPFILES, 0, -1,
                         [fn](B& o, win::WPARAM w, win::LPARAM) -> win::LRESULT {
                           (o.*fn)(static_cast<win::HDROP>(w));
                           return 0;
                         });
}

// A menu command (or a button's click, when no child-notification entry takes it):
// void().
template <class B>
auto Command(int id, void (B::*fn)()) {
  return detail::Make<B>(TEventKind::Command, win::WM_COMMAND, static_cast<win::UINT>(id), -1,
                         [fn](B& o, win::WPARAM, win::LPARAM) -> win::LRESULT {
                           (o.*fn)();
                           return 0;
                         });
}

// Every notification of child control id: void(win::UINT code).
template <class B>
auto ChildNotifyAllCodes(int id, void (B::*fn)(win::UINT)) {
  return detail::Make<B>(TEventKind::ChildNotify, win::WM_COMMAND,
                         static_cast<win::UINT>(id), -1,
                         [fn](B& o, win::WPARAM, win::LPARAM l) -> win::LRESULT {
                           (o.*fn)(win::HIWORD(static_cast<win::DWORD>(l)));
                           return 0;
                         });
}

// One notification code of child control id: void().
template <class B>
auto ChildNotify(int id, win::UINT code, void (B::*fn)()) {
  return detail::Make<B>(TEventKind::ChildNotify, win::WM_COMMAND,
                         static_cast<win::UINT>(id), static_cast<int>(code),
                         [fn](B& o, win::WPARAM, win::LPARAM) -> win::LRESULT {
                           (o.*fn)();
                           return 0;
                         });
}

// Any message with its raw arguments: win::LRESULT(win::WPARAM, win::LPARAM); the result
// is the message's result.
template <class B>
auto Message(win::UINT msg, win::LRESULT (B::*fn)(win::WPARAM, win::LPARAM)) {
  return detail::Make<B>(TEventKind::Message, msg, 0, -1,
                         [fn](B& o, win::WPARAM w, win::LPARAM l) -> win::LRESULT {
                           return (o.*fn)(w, l);
                         });
}

}  // namespace ev
