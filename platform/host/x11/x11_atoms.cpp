/*
 * Interns the X atoms in two batches, sending a batch's requests before reading any reply so it
 * costs one round trip. Early atoms must be interned before lookup; late ones are collected by the
 * first lookup of any.
 */
#include "platform/host/x11/x11_atoms.h"

#include <cstdlib>
#include <cstring>

namespace host {
namespace {

// The extra entry sits at the marker's index, keeping later names aligned with the enum.
constexpr const char* kNames[] = {
#define TRELVIO_ATOM_NAME(id, name) name,
    TRELVIO_EARLY_ATOMS(TRELVIO_ATOM_NAME) "",
    TRELVIO_LATE_ATOMS(TRELVIO_ATOM_NAME)
#undef TRELVIO_ATOM_NAME
};
static_assert(std::size(kNames) == static_cast<size_t>(Atom::kCount));

// With 12 early atoms the marker is 12 and this is 13, so the early loops cover 0 to 11.
constexpr size_t kFirstLate = static_cast<size_t>(Atom::kFirstLate) + 1;

xcb_intern_atom_cookie_t Ask(xcb_connection_t* c, size_t i) {
  return xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(kNames[i])), kNames[i]);
}

// A failed request yields XCB_ATOM_NONE.
xcb_atom_t Answer(xcb_connection_t* c, xcb_intern_atom_cookie_t cookie) {
  xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c, cookie, nullptr);
  const xcb_atom_t atom = r ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
  std::free(r);
  return atom;
}

}  // namespace

void X11Atoms::InternEarly(xcb_connection_t* c) {
  connection_ = c;
  std::array<xcb_intern_atom_cookie_t, kFirstLate> cookies{};
  for (size_t i = 0; i + 1 < kFirstLate; ++i) cookies[i] = Ask(c, i);
  for (size_t i = 0; i + 1 < kFirstLate; ++i) atoms_[i] = Answer(c, cookies[i]);
}

void X11Atoms::SendLate(xcb_connection_t* c) {
  // Resending would overwrite cookies whose replies are still unread.
  if (lateSent_) return;
  connection_ = c;
  for (size_t i = kFirstLate; i < kCount; ++i) late_[i] = Ask(c, i);
  lateSent_ = true;
}

void X11Atoms::CollectLate() const {
  if (!lateSent_) const_cast<X11Atoms*>(this)->SendLate(connection_);
  for (size_t i = kFirstLate; i < kCount; ++i) atoms_[i] = Answer(connection_, late_[i]);
  lateKnown_ = true;
}

xcb_atom_t X11Atoms::operator[](Atom a) const {
  const size_t i = static_cast<size_t>(a);
  // A cookie's reply can be read only once, hence lateKnown_.
  if (i >= kFirstLate && !lateKnown_) CollectLate();
  return atoms_[i];
}

}  // namespace host
