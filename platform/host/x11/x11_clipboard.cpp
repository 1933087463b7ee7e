/*
 * Trades text with other X programs through the server's selections, over one window that is never
 * mapped. On the way out, Set keeps the text and claims the selections, Handle passes requests to
 * Answer, and a long text stays in outgoing_ while property events push it forward. On the way in,
 * Get finds an owner and Convert blocks in WaitFor until the answer comes. WaitFor runs Handle on
 * the events it does not want itself, so our own text is still served during a wait.
 */
#include "platform/host/x11/x11_clipboard.h"

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "platform/kernel/latin1.h"

namespace host {
namespace {

// A text longer than this goes over in pieces (INCR), as long texts do between X programs;
// well under any server's request limit, and small enough that a full edit box's text
// takes that road too.
constexpr size_t kPieceBytes = 16 * 1024;
constexpr uint32_t kMostWords = 1u << 24;  // of one property read: 64 MiB

std::string Latin1ToUtf8(const std::string& s) { return kernel::Utf8FromLatin1(s); }

// Characters outside Latin-1 are dropped, not replaced: the three bytes of a euro sign leave
// nothing behind. A stray byte that starts no two-byte sequence goes too, with the continuation
// bytes after it.
std::string Utf8ToLatin1(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if ((c & 0xE0) == 0xC0 && i + 1 < s.size()) {
      // For example C3 A9 gives (3 << 6) | 0x29 = 0xE9, an e with acute accent.
      const unsigned code = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3Fu);
      if (code < 0x100) out.push_back(static_cast<char>(code));
      ++i;
    } else {
      while (i + 1 < s.size() && (static_cast<unsigned char>(s[i + 1]) & 0xC0) == 0x80) ++i;
    }
  }
  return out;
}

// The steady clock keeps WaitFor's deadline right when the system's time is changed.
int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

X11Clipboard::X11Clipboard(xcb_connection_t* c, xcb_window_t root, const X11Atoms& atoms, Keep keep)
    : c_(c), root_(root), atoms_(atoms), keep_(std::move(keep)) {
  // The server states its limit in units of four bytes. 64 bytes are left for the request's own
  // header: a limit of 65535 units gives 262140 - 64 = 262076, so kPieceBytes is the smaller and
  // decides.
  const size_t most = static_cast<size_t>(xcb_get_maximum_request_length(c)) * 4;
  chunk_ = std::min(kPieceBytes, most > 64 ? most - 64 : kPieceBytes);
}

X11Clipboard::~X11Clipboard() {
  if (window_) xcb_destroy_window(c_, window_);
}

xcb_window_t X11Clipboard::Window() {
  if (window_) return window_;
  window_ = xcb_generate_id(c_);
  // The values follow the order of the mask bits, override-redirect first. Without the property
  // events Convert would not hear of the pieces of an INCR transfer.
  const uint32_t values[] = {1, XCB_EVENT_MASK_PROPERTY_CHANGE};
  xcb_create_window(c_, XCB_COPY_FROM_PARENT, window_, root_, -10, -10, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT,
                    XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK, values);
  return window_;
}

void X11Clipboard::Set(const std::string& utf8, uint32_t time) {
  text_ = utf8;
  const xcb_window_t w = Window();
  xcb_set_selection_owner(c_, w, atoms_[Atom::CLIPBOARD], time);
  xcb_set_selection_owner(c_, w, XCB_ATOM_PRIMARY, time);
  ownsClipboard_ = ownsPrimary_ = true;
  xcb_flush(c_);
}

std::string X11Clipboard::Get(uint32_t time) {
  if (ownsClipboard_) return text_;
  for (xcb_atom_t selection : {atoms_[Atom::CLIPBOARD], static_cast<xcb_atom_t>(XCB_ATOM_PRIMARY)}) {
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(c_, xcb_get_selection_owner(c_, selection), nullptr);
    const xcb_window_t who = owner ? owner->owner : 0;
    std::free(owner);
    if (!who) continue;  // nobody holds this one: the next
    // CLIPBOARD has no owner here but PRIMARY is still ours, so no transfer is needed.
    if (who == window_) return text_;
    std::string text;
    // Each try has its own wait, so an owner that never answers holds the caller for about two
    // times kWaitMs, 3 seconds.
    if (Convert(selection, atoms_[Atom::UTF8_STRING], time, &text)) return text;
    if (Convert(selection, XCB_ATOM_STRING, time, &text)) return Latin1ToUtf8(text);
    return "";
  }
  return "";
}

// The caller must free the event returned. Of the others, those Handle takes are freed here, and
// the rest pass to keep_, which owns them from then on.
xcb_generic_event_t* X11Clipboard::WaitFor(
    const std::function<bool(const xcb_generic_event_t*)>& match) {
  const int64_t end = NowMs() + kWaitMs;
  for (;;) {
    // The queue is emptied before each poll, since events xcb has already read no longer make the
    // descriptor readable.
    while (xcb_generic_event_t* e = xcb_poll_for_event(c_)) {
      if (match(e)) return e;
      if (Handle(e)) {
        std::free(e);
      } else {
        keep_(e);
      }
    }
    // On a broken connection poll would return at once, and the loop would spin until the
    // deadline.
    if (xcb_connection_has_error(c_)) return nullptr;
    const int64_t left = end - NowMs();
    if (left <= 0) return nullptr;
    pollfd p{xcb_get_file_descriptor(c_), POLLIN, 0};
    poll(&p, 1, static_cast<int>(left));
  }
}

// False means refused, timed out or unreadable. *out may then hold some of the pieces; Get hands
// the same string to its next try, which overwrites it.
bool X11Clipboard::Convert(xcb_atom_t selection, xcb_atom_t target, uint32_t time,
                           std::string* out) {
  const xcb_window_t w = Window();
  const xcb_atom_t property = atoms_[Atom::TRELVIO_SELECTION];
  xcb_delete_property(c_, w, property);
  xcb_convert_selection(c_, w, selection, target, property, time);
  xcb_flush(c_);
  xcb_generic_event_t* e = WaitFor([&](const xcb_generic_event_t* ev) {
    // The top bit marks an event sent by another client, as a SelectionNotify is, so it is masked
    // off.
    if ((ev->response_type & 0x7F) != XCB_SELECTION_NOTIFY) return false;
    const auto* n = reinterpret_cast<const xcb_selection_notify_event_t*>(ev);
    return n->requestor == w && n->selection == selection;
  });
  if (!e) return false;
  const bool given = reinterpret_cast<xcb_selection_notify_event_t*>(e)->property != XCB_ATOM_NONE;
  std::free(e);
  if (!given) return false;
  // Reading also deletes the property, which tells an INCR owner to write the next piece. No reply
  // gives nullopt, while a value that is not in bytes gives an empty string.
  auto read = [&](bool* incr) {
    xcb_get_property_reply_t* r = xcb_get_property_reply(
        c_, xcb_get_property(c_, 1, w, property, XCB_GET_PROPERTY_TYPE_ANY, 0, kMostWords), nullptr);
    std::string data;
    if (incr) *incr = r && r->type == atoms_[Atom::INCR];
    if (r && r->format == 8)
      data.assign(static_cast<const char*>(xcb_get_property_value(r)),
                  static_cast<size_t>(xcb_get_property_value_length(r)));
    const bool ok = r != nullptr;
    std::free(r);
    return ok ? std::optional<std::string>(std::move(data)) : std::nullopt;
  };
  bool incr = false;
  std::optional<std::string> first = read(&incr);
  if (!first) return false;
  if (!incr) {
    *out = std::move(*first);
    return true;
  }
  // In pieces: each new value of the property is the next piece, an empty one the end. The
  // read above deleted the property, which asked for the first.
  out->clear();
  for (;;) {
    // The wait starts afresh for each piece, so a long text may take longer than kWaitMs in all.
    // Our own deletions raise events on this property too, hence the test for a new value.
    xcb_generic_event_t* n = WaitFor([&](const xcb_generic_event_t* ev) {
      if ((ev->response_type & 0x7F) != XCB_PROPERTY_NOTIFY) return false;
      const auto* p = reinterpret_cast<const xcb_property_notify_event_t*>(ev);
      return p->window == w && p->atom == property && p->state == XCB_PROPERTY_NEW_VALUE;
    });
    if (!n) return false;
    std::free(n);
    std::optional<std::string> piece = read(nullptr);
    if (!piece) return false;
    if (piece->empty()) return true;
    *out += *piece;
  }
}

void X11Clipboard::Answer(const xcb_selection_request_event_t& r) {
  xcb_selection_notify_event_t n{};
  n.response_type = XCB_SELECTION_NOTIFY;
  n.time = r.time;
  n.requestor = r.requestor;
  n.selection = r.selection;
  n.target = r.target;
  // An old requestor names no property: the target's name serves.
  const xcb_atom_t property = r.property ? r.property : r.target;
  // None tells the requestor it was refused. It stands unless a branch below has written the
  // property, which must be there before the notify is sent.
  n.property = XCB_ATOM_NONE;
  const bool ours = (r.selection == atoms_[Atom::CLIPBOARD] && ownsClipboard_) ||
                    (r.selection == XCB_ATOM_PRIMARY && ownsPrimary_);
  const xcb_atom_t utf8 = atoms_[Atom::UTF8_STRING];
  if (ours && r.target == atoms_[Atom::TARGETS]) {
    const xcb_atom_t targets[] = {atoms_[Atom::TARGETS],         atoms_[Atom::TIMESTAMP], utf8,
                                  atoms_[Atom::TEXT_PLAIN_UTF8], XCB_ATOM_STRING,        atoms_[Atom::TEXT]};
    xcb_change_property(c_, XCB_PROP_MODE_REPLACE, r.requestor, property, XCB_ATOM_ATOM, 32,
                        static_cast<uint32_t>(std::size(targets)), targets);
    n.property = property;
  } else if (ours && (r.target == utf8 || r.target == atoms_[Atom::TEXT_PLAIN_UTF8] ||
                      r.target == XCB_ATOM_STRING || r.target == atoms_[Atom::TEXT])) {
    // TEXT leaves the encoding to the owner: it gets Latin-1, typed STRING, as a request for
    // STRING does.
    const bool wide = r.target == utf8 || r.target == atoms_[Atom::TEXT_PLAIN_UTF8];
    const xcb_atom_t type = wide ? r.target : static_cast<xcb_atom_t>(XCB_ATOM_STRING);
    std::string data = wide ? text_ : Utf8ToLatin1(text_);
    if (data.size() > chunk_) {
      // The requestor deletes the property to ask for each piece.
      const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
      // This comes before the INCR property is written, or the requestor's first deletion could be
      // missed and the transfer would hang.
      xcb_change_window_attributes(c_, r.requestor, XCB_CW_EVENT_MASK, &mask);
      const uint32_t size = static_cast<uint32_t>(data.size());
      xcb_change_property(c_, XCB_PROP_MODE_REPLACE, r.requestor, property, atoms_[Atom::INCR], 32, 1,
                          &size);
      // The transfer holds its own copy, so a later Set or a lost selection does not change a text
      // half sent. A new request for the same window and property starts over.
      outgoing_[{r.requestor, property}] = Outgoing{type, std::move(data), 0};
    } else {
      xcb_change_property(c_, XCB_PROP_MODE_REPLACE, r.requestor, property, type, 8,
                          static_cast<uint32_t>(data.size()), data.data());
    }
    n.property = property;
  }
  xcb_send_event(c_, 0, r.requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&n));
  xcb_flush(c_);
}

// The event stays the caller's to free, whatever is returned.
bool X11Clipboard::Handle(xcb_generic_event_t* e) {
  switch (e->response_type & 0x7F) {
    case XCB_SELECTION_REQUEST: {
      const auto* r = reinterpret_cast<const xcb_selection_request_event_t*>(e);
      if (!window_ || r->owner != window_) return false;
      Answer(*r);
      return true;
    }
    case XCB_SELECTION_CLEAR: {
      const auto* cl = reinterpret_cast<const xcb_selection_clear_event_t*>(e);
      if (!window_ || cl->owner != window_) return false;
      if (cl->selection == atoms_[Atom::CLIPBOARD]) ownsClipboard_ = false;
      if (cl->selection == XCB_ATOM_PRIMARY) ownsPrimary_ = false;
      // The text must outlive the loss of one selection, since the other is still answered from
      // it.
      if (!ownsClipboard_ && !ownsPrimary_) text_.clear();
      return true;
    }
    case XCB_PROPERTY_NOTIFY: {
      const auto* p = reinterpret_cast<const xcb_property_notify_event_t*>(e);
      auto it = outgoing_.find({p->window, p->atom});
      // Our own writes come back as new-value events; answering those would overwrite a piece
      // before the requestor had read it.
      if (it == outgoing_.end() || p->state != XCB_PROPERTY_DELETE) return false;
      Outgoing& o = it->second;
      // With pieces of 16384 bytes, a text of 40000 goes as 16384, 16384, 7232 and then 0, one for
      // each deletion.
      const size_t n = std::min(chunk_, o.data.size() - o.sent);
      // The last piece is the empty one.
      xcb_change_property(c_, XCB_PROP_MODE_REPLACE, p->window, p->atom, o.type, 8,
                          static_cast<uint32_t>(n), o.data.data() + o.sent);
      o.sent += n;
      if (n == 0) outgoing_.erase(it);
      xcb_flush(c_);
      return true;
    }
    case XCB_DESTROY_NOTIFY:
      return false;
    default:
      return false;
  }
}

}  // namespace host
