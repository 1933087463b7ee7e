#include "platform/host/x11/x11_dnd.h"

#include <algorithm>
#include <cstdlib>

#include "platform/host/x11/uri_list.h"

namespace host {

namespace {
constexpr uint32_t kVersion = 5;
// A status's flags: the drop is taken, and positions are wanted everywhere.
constexpr uint32_t kAccepted = 1;
constexpr uint32_t kWantPositions = 2;
}  // namespace

// One drag from its XdndEnter to its XdndLeave or XdndDrop.
struct XdndTarget::Drag {
  xcb_window_t source = 0;
  xcb_window_t target = 0;  // the window the source sends to, one of ours
  bool offersFiles = false;
  enum class Data { NotAsked, Asked, Known } data = Data::NotAsked;
  std::vector<std::string> files;
  int rootX = 0, rootY = 0;
  bool positionUnanswered = false;
  bool accepted = false;  // what the last status said
  bool dropWaiting = false;
};

XdndTarget::XdndTarget(xcb_connection_t* c, const X11Atoms& atoms, Query query, std::string hostName)
    : c_(c), atoms_(atoms), query_(std::move(query)), hostName_(std::move(hostName)) {}

XdndTarget::~XdndTarget() = default;

void XdndTarget::Accept(xcb_window_t window, bool accept) {
  if (accept) {
    xcb_change_property(c_, XCB_PROP_MODE_REPLACE, window, atoms_[Atom::XdndAware], XCB_ATOM_ATOM,
                        32, 1, &kVersion);
  } else {
    xcb_delete_property(c_, window, atoms_[Atom::XdndAware]);
  }
}

void XdndTarget::SendToSource(xcb_atom_t type, uint32_t l1, uint32_t l2, uint32_t l3, uint32_t l4) {
  xcb_client_message_event_t m{};
  m.response_type = XCB_CLIENT_MESSAGE;
  m.format = 32;
  m.window = drag_->source;
  m.type = type;
  // The window the source sent to, whether it reached us straight or through a proxy:
  // sources drop answers that name another.
  m.data.data32[0] = drag_->target;
  m.data.data32[1] = l1;
  m.data.data32[2] = l2;
  m.data.data32[3] = l3;
  m.data.data32[4] = l4;
  xcb_send_event(c_, 0, drag_->source, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&m));
  xcb_flush(c_);
}

// The status for the last position: taken only where a window accepts files, and only
// when the drag carries at least one local file. A refusal carries no flag at all: Qt takes
// any flag for "taken" (and shows copy, and drops), GTK reads the first alone. Positions
// still come after it, since its rectangle to keep quiet in is empty.
void XdndTarget::Answer() {
  Drag& d = *drag_;
  d.positionUnanswered = false;
  d.accepted = d.offersFiles && !d.files.empty() && query_ && query_(d.target, d.rootX, d.rootY);
  SendToSource(atoms_[Atom::XdndStatus], d.accepted ? kAccepted | kWantPositions : 0, 0, 0,
               d.accepted ? atoms_[Atom::XdndActionCopy] : 0);
}

// Ends the drag on its XdndDrop; true when the files were taken.
bool XdndTarget::Finish(Drop* drop) {
  Drag& d = *drag_;
  const bool taken = d.accepted && !d.files.empty() && query_ && query_(d.target, d.rootX, d.rootY);
  SendToSource(atoms_[Atom::XdndFinished], taken ? 1 : 0, taken ? atoms_[Atom::XdndActionCopy] : 0, 0, 0);
  if (taken) {
    drop->window = d.target;
    drop->rootX = d.rootX;
    drop->rootY = d.rootY;
    drop->paths = std::move(d.files);
  }
  drag_.reset();
  return taken;
}

bool XdndTarget::Handle(const xcb_generic_event_t* e, Drop* drop, bool* dropped) {
  *dropped = false;
  const uint8_t type = e->response_type & 0x7F;
  if (type == XCB_SELECTION_NOTIFY) {
    const auto& n = *reinterpret_cast<const xcb_selection_notify_event_t*>(e);
    if (n.selection != atoms_[Atom::XdndSelection]) return false;
    if (!drag_ || drag_->data != Drag::Data::Asked || n.requestor != drag_->target) return true;
    Drag& d = *drag_;
    d.data = Drag::Data::Known;
    if (n.property != XCB_ATOM_NONE) {
      xcb_get_property_reply_t* r = xcb_get_property_reply(
          c_, xcb_get_property(c_, 1, d.target, n.property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1u << 20),
          nullptr);
      if (r && r->format == 8)
        d.files = LocalFilesOf(std::string(static_cast<const char*>(xcb_get_property_value(r)),
                                           static_cast<size_t>(xcb_get_property_value_length(r))),
                               hostName_);
      std::free(r);
    }
    if (d.dropWaiting) {
      *dropped = Finish(drop);
      return true;
    }
    if (d.positionUnanswered) Answer();
    return true;
  }
  if (type != XCB_CLIENT_MESSAGE) return false;
  const auto& m = *reinterpret_cast<const xcb_client_message_event_t*>(e);
  if (m.format != 32) return false;
  const xcb_atom_t what = m.type;
  if (what != atoms_[Atom::XdndEnter] && what != atoms_[Atom::XdndPosition] &&
      what != atoms_[Atom::XdndLeave] && what != atoms_[Atom::XdndDrop])
    return false;
  const xcb_window_t source = m.data.data32[0];
  if (what == atoms_[Atom::XdndEnter]) {
    drag_ = std::make_unique<Drag>();
    drag_->source = source;
    drag_->target = m.window;
    std::vector<xcb_atom_t> types;
    if (m.data.data32[1] & 1) {
      xcb_get_property_reply_t* r = xcb_get_property_reply(
          c_, xcb_get_property(c_, 0, source, atoms_[Atom::XdndTypeList], XCB_ATOM_ATOM, 0, 1024),
          nullptr);
      if (r && r->format == 32) {
        const auto* list = static_cast<const xcb_atom_t*>(xcb_get_property_value(r));
        types.assign(list, list + xcb_get_property_value_length(r) / 4);
      }
      std::free(r);
    } else {
      for (int i = 2; i <= 4; ++i)
        if (m.data.data32[i]) types.push_back(m.data.data32[i]);
    }
    drag_->offersFiles =
        std::find(types.begin(), types.end(), atoms_[Atom::TEXT_URI_LIST]) != types.end();
    return true;
  }
  if (!drag_ || source != drag_->source) return true;
  Drag& d = *drag_;
  if (what == atoms_[Atom::XdndPosition]) {
    d.target = m.window;
    d.rootX = static_cast<int16_t>(m.data.data32[2] >> 16);
    d.rootY = static_cast<int16_t>(m.data.data32[2] & 0xFFFF);
    d.positionUnanswered = true;
    if (d.offersFiles && d.data == Drag::Data::NotAsked) {
      // Whether the list holds a local file decides; a web link is a uri-list too.
      d.data = Drag::Data::Asked;
      xcb_convert_selection(c_, d.target, atoms_[Atom::XdndSelection], atoms_[Atom::TEXT_URI_LIST],
                            atoms_[Atom::TRELVIO_XDND], m.data.data32[3]);
      xcb_flush(c_);
      return true;
    }
    if (d.data != Drag::Data::Asked) Answer();
    return true;
  }
  if (what == atoms_[Atom::XdndLeave]) {
    drag_.reset();
    return true;
  }
  // XdndDrop
  if (d.data == Drag::Data::Asked) {
    d.dropWaiting = true;
    return true;
  }
  *dropped = Finish(drop);
  return true;
}

}  // namespace host
