// Update regions: what each window must repaint, and what it may draw on.
#include "platform/gdi/gdi.h"
#include "platform/user/user.h"
#include "platform/user/windows/wm.h"

namespace user {

namespace {

win::RECT ClientBox(const Window& w) {
  win::RECT c = ClientRectInWindow(w);
  return win::RECT{0, 0, static_cast<int16_t>(c.right - c.left),
                   static_cast<int16_t>(c.bottom - c.top)};
}

win::RECT OnSurface(const win::RECT& r, win::POINT origin) {
  return win::RECT{static_cast<int16_t>(r.left + origin.x), static_cast<int16_t>(r.top + origin.y),
                   static_cast<int16_t>(r.right + origin.x),
                   static_cast<int16_t>(r.bottom + origin.y)};
}

bool HasFrame(const Window& w) {
  win::RECT c = ClientRectInWindow(w);
  return c.left > 0 || c.top > 0 || c.right < w.Width() || c.bottom < w.Height();
}

// Cuts away what the window's ancestors and the siblings above it (and above its
// ancestors) cover; region in surface coordinates.
void ClipByAncestors(const Window& w, gdi::Region& region) {
  // Climbs one parent at a time until a window that is no child, so a window nested several levels
  // deep is cut by each client area around it.
  const Window* node = &w;
  while (node->IsChild()) {
    const Window* p = Find(node->parent);
    if (!p) break;
    region.Intersect(OnSurface(ClientBox(*p), ClientOriginOnSurface(p->hwnd)));
    win::POINT pOrigin = ClientOriginOnSurface(p->hwnd);
    for (win::HWND s : p->children) {
      // The children list runs from the top down, so only siblings before this node can cover it;
      // going on would cut away what lies beneath.
      if (s == node->hwnd) break;
      const Window* sib = Find(s);
      if (sib && sib->visible) region.Subtract(OnSurface(sib->rect, pOrigin));
    }
    node = p;
  }
  if (const Window* t = Find(TopLevel(w.hwnd)); t && t->surface)
    region.Intersect(win::RECT{0, 0, static_cast<int16_t>(t->surface->width),
                               static_cast<int16_t>(t->surface->height)});
}

}  // namespace

// The result is in surface coordinates. It is cleared before the visibility test, so a hidden
// window leaves an empty region and not the caller's old contents.
void VisibleClientRegion(const Window& w, gdi::Region& region) {
  region.Clear();
  if (!ReallyVisible(w)) return;
  win::POINT origin = ClientOriginOnSurface(w.hwnd);
  region.Add(OnSurface(ClientBox(w), origin));
  ClipByAncestors(w, region);
  // Every window clips its children out, as with WS_CLIPCHILDREN.
  for (win::HWND k : w.children) {
    const Window* c = Find(k);
    if (c && c->visible) region.Subtract(OnSurface(c->rect, origin));
  }
}

// Cuts down the region the caller passes, in surface coordinates, to what VisibleClientRegion
// would allow, without building that whole region first.
void ClipToVisibleClient(const Window& w, gdi::Region& region) {
  if (!ReallyVisible(w)) {
    region.Clear();
    return;
  }
  const win::POINT origin = ClientOriginOnSurface(w.hwnd);
  region.Intersect(OnSurface(ClientBox(w), origin));
  ClipByAncestors(w, region);
  if (region.Empty()) return;
  // Only the children over the region's box can take anything from it.
  const win::RECT box = region.Bounds();
  for (win::HWND k : w.children) {
    const Window* c = Find(k);
    if (!c || !c->visible) continue;
    const win::RECT r = OnSurface(c->rect, origin);
    // Edges that only touch do not overlap: a child starting at 50 is skipped when the box ends at
    // 50.
    if (r.left >= box.right || r.right <= box.left || r.top >= box.bottom || r.bottom <= box.top)
      continue;
    region.Subtract(r);
    if (region.Empty()) return;
  }
}

gdi::Region VisibleClientRegion(const Window& w) {
  gdi::Region region;
  VisibleClientRegion(w, region);
  return region;
}

// Covers the frame too, and unlike VisibleClientRegion does not take out the window's own
// children.
gdi::Region VisibleWindowRegion(const Window& w) {
  if (!ReallyVisible(w)) return gdi::Region();
  win::POINT origin = WindowOriginOnSurface(w.hwnd);
  gdi::Region region(win::RECT{origin.x, origin.y, static_cast<int16_t>(origin.x + w.Width()),
                               static_cast<int16_t>(origin.y + w.Height())});
  ClipByAncestors(w, region);
  return region;
}

// Adds the region, given in w's client coordinates, to w and to each child it reaches, going down
// the tree. Every level first moves its copy into the child's coordinates.
void InvalidateTree(Window& w, const gdi::Region& clientRegion, bool erase) {
  if (clientRegion.Empty()) return;
  gdi::Region mine = clientRegion;
  mine.Intersect(ClientBox(w));
  if (!mine.Empty()) {
    w.update.Add(mine);
    // Only raised here: a later call without erase must not cancel an erase still owed.
    if (erase) w.erase = true;
    NotePaintWork();
  }
  for (win::HWND k : w.children) {
    Window* c = Find(k);
    if (!c) continue;
    // A new copy for each child, because Offset and Intersect change it in place.
    gdi::Region inChild = clientRegion;
    inChild.Offset(-c->rect.left, -c->rect.top);  // now in the child's window coordinates
    inChild.Intersect(win::RECT{0, 0, static_cast<int16_t>(c->Width()),
                                static_cast<int16_t>(c->Height())});
    if (inChild.Empty()) continue;
    // Any touch marks the whole frame, even when the region lies entirely in the child's client
    // area.
    if (HasFrame(*c)) {
      c->ncPaint = true;
      NotePaintWork();
    }
    win::RECT cc = ClientRectInWindow(*c);
    // For a child at 10,20 whose client area starts at 1,19, the parent's point 30,50 becomes
    // 20,30 in the window and 19,11 in the client area.
    inChild.Offset(-cc.left, -cc.top);
    InvalidateTree(*c, inChild, erase);
  }
}

void InvalidateWhole(Window& w) {
  // InvalidateTree marks the frames of children but not that of the window it starts from, so that
  // is done here.
  if (HasFrame(w)) {
    w.ncPaint = true;
    NotePaintWork();
  }
  InvalidateTree(w, gdi::Region(ClientBox(w)), true);
}

void ExposeInParent(Window& parent, const win::RECT& inParentClient) {
  InvalidateTree(parent, gdi::Region(inParentClient), true);
}

}  // namespace user

namespace win {

void InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
  // With no window, every top-level window and its children are invalidated whole and with erase;
  // rect and erase are ignored.
  if (!hwnd) {
    for (HWND h : user::TopLevelOrder())
      if (user::Window* w = user::Find(h)) user::InvalidateWhole(*w);
    return;
  }
  user::Window* w = user::Find(hwnd);
  if (!w) return;
  // Only this window: children keep their own update regions (we clip them out).
  const RECT box = user::ClientBox(*w);
  RECT r = rect ? *rect : box;
  // Stops when nothing of the rectangle lies in the client area, so no empty update asks for paint
  // work.
  if (!win::IntersectRect(&r, &r, &box)) return;
  w->update.Add(r);
  if (erase) w->erase = true;
  user::NotePaintWork();
}

void ValidateRect(HWND hwnd, const RECT* rect) {
  user::Window* w = user::Find(hwnd);
  if (!w) return;
  if (rect) {
    w->update.Subtract(*rect);
  } else {
    w->update.Clear();
  }
  // The erase flag goes only with the last of the region; after a partial validation the rest
  // still needs its background.
  if (w->update.Empty()) w->erase = false;
}

}  // namespace win
