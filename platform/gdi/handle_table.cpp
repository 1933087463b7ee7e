#include "platform/gdi/handle_table.h"

#include <array>
#include <unordered_map>
#include <vector>

#include "platform/gdi/dc.h"
#include "platform/gdi/font.h"

namespace gdi {

Object::Object() = default;
Object::~Object() = default;

namespace {

// 0 is no object, and 1 is reserved: ExtractIcon answers 1 for "not a program", so an
// icon carrying that number would be taken for that answer.
constexpr win::HANDLE kFirstHandle = 2;

// Deleted objects kept for the next ones: a paint that creates and deletes its brushes,
// pens and memory DC every second allocates nothing.
constexpr size_t kSpares = 16;

// The objects by handle, in pages of 256 numbers made as handles reach them: a look-up is
// two indexings, and the pages of numbers no longer in use are given back. A few emptied
// pages are kept for the next ones (the page being filled empties for a moment when a
// paint deletes all it made), so handles handed out in turn cost no allocation either.
constexpr size_t kSparePages = 4;
struct Page {
  std::array<std::unique_ptr<Object>, 256> slots;
  int used = 0;
};

// Made before anything runs (constant initialisation), so reaching it costs no check.
struct Table {
  std::array<std::unique_ptr<Page>, 256> pages;
  std::vector<std::unique_ptr<Page>> sparePages;
  size_t count = 0;
  // Numbers are handed out in turn, and once every number has been used the turn goes on
  // over the free ones, so a stale handle rarely names a new object.
  win::HANDLE next = kFirstHandle;
  bool wrapped = false;
  std::vector<std::unique_ptr<Object>> spareObjects;
  // DC records of deleted DCs, kept apart: a new DC takes one without looking through
  // the spare objects.
  std::vector<std::unique_ptr<Dc>> spareDcs;
  std::array<win::HGDIOBJ, 32> stock{};  // by GetStockObject's index
  win::HBITMAP stockBitmap = 0;

  std::unique_ptr<Object>* Slot(win::HANDLE h) {
    Page* page = pages[h >> 8].get();
    return page ? &page->slots[h & 0xFF] : nullptr;
  }
};

constinit Table table;
Table& T() { return table; }

win::HGDIOBJ AddStock(std::unique_ptr<Object> o) {
  o->stock = true;
  return AddObject(std::move(o));
}

// Empties an object for its next use, a DC record apart with its buffers' room. Only what
// the object's kind used is cleared: a brush's pattern is read only for a pattern brush,
// which fills all of it when it is made.
void Recycle(std::unique_ptr<Object>& o) {
  Table& t = T();
  if (std::unique_ptr<Dc> dc = std::move(o->dc)) {
    dc->kind = DcKind::Window;
    dc->windowSurface = nullptr;
    dc->origin = win::POINT{};
    dc->clip.Clear();
    dc->clipMarkedDirty = false;
    dc->ClipChanged();
    dc->state = DcState{};
    dc->saved.clear();
    if (t.spareDcs.size() < kSpares) {
      t.spareDcs.reserve(kSpares);
      t.spareDcs.push_back(std::move(dc));
    }
  }
  switch (o->kind) {
    case ObjKind::Pen: o->pen = PenData{}; break;
    case ObjKind::Brush:
      o->brush.style = BrushData::Style::Solid;
      o->brush.pixel = 0;
      o->brush.monochrome = o->brush.uniform = false;
      break;
    case ObjKind::Font:
      o->font.reset();
      o->fontPending = false;
      break;
    case ObjKind::Bitmap:
      o->bitmap.reset();
      o->picture.reset();
      break;
    case ObjKind::Icon:
    case ObjKind::Cursor: o->icon.reset(); break;
    case ObjKind::Dc: break;
  }
  o->kind = ObjKind::Pen;
  o->stock = o->shared = false;
  o->uses = 0;
}

std::unique_ptr<Object> MakeStock(int index) {
  auto o = std::make_unique<Object>();
  auto brush = [&](BrushData::Style style, uint32_t pixel) {
    o->kind = ObjKind::Brush;
    o->brush.style = style;
    o->brush.pixel = pixel;
  };
  auto pen = [&](int style, uint32_t pixel) {
    o->kind = ObjKind::Pen;
    o->pen.style = style;
    o->pen.pixel = pixel;
  };
  switch (index) {
    case win::WHITE_BRUSH: brush(BrushData::Style::Solid, 0xFFFFFF); break;
    case win::LTGRAY_BRUSH: brush(BrushData::Style::Solid, 0xC0C0C0); break;
    case win::GRAY_BRUSH: brush(BrushData::Style::Solid, 0x808080); break;
    case win::DKGRAY_BRUSH: brush(BrushData::Style::Solid, 0x404040); break;
    case win::BLACK_BRUSH: brush(BrushData::Style::Solid, 0x000000); break;
    case win::NULL_BRUSH: brush(BrushData::Style::Null, 0); break;
    case win::WHITE_PEN: pen(win::PS_SOLID, 0xFFFFFF); break;
    case win::BLACK_PEN: pen(win::PS_SOLID, 0x000000); break;
    case win::NULL_PEN: pen(win::PS_NULL, 0); break;
    case win::SYSTEM_FONT:
    case win::DEFAULT_GUI_FONT: {
      LogFont lf;
      // The system font of a VGA screen is a bold 16-pixel cell; the GUI font is the
      // dialogs' 8-point sans.
      lf.face = index == win::SYSTEM_FONT ? "System" : "MS Sans Serif";
      lf.height = index == win::SYSTEM_FONT ? 16 : 13;
      lf.weight = index == win::SYSTEM_FONT ? win::FW_BOLD : win::FW_NORMAL;
      o->kind = ObjKind::Font;
      o->fontRequest = std::move(lf);
      o->fontPending = true;
      break;
    }
    default: return nullptr;
  }
  return o;
}

}  // namespace

std::unique_ptr<Object> NewObject() {
  Table& t = T();
  if (t.spareObjects.empty()) return std::make_unique<Object>();
  std::unique_ptr<Object> o = std::move(t.spareObjects.back());
  t.spareObjects.pop_back();
  return o;
}

std::unique_ptr<Dc> NewDcRecord() {
  Table& t = T();
  if (t.spareDcs.empty()) return std::make_unique<Dc>();
  std::unique_ptr<Dc> dc = std::move(t.spareDcs.back());
  t.spareDcs.pop_back();
  return dc;
}

win::HANDLE AddObject(std::unique_ptr<Object> object) {
  Table& t = T();
  constexpr size_t kNumbers = 0x10000 - kFirstHandle;
  if (t.count >= kNumbers) return 0;
  win::HANDLE h = t.next;
  auto taken = [&t](win::HANDLE n) {
    std::unique_ptr<Object>* slot = t.Slot(n);
    return slot && *slot;
  };
  while (t.wrapped && taken(h)) h = h == 0xFFFF ? kFirstHandle : h + 1;
  if (h == 0xFFFF) t.wrapped = true;
  t.next = static_cast<win::HANDLE>(h == 0xFFFF ? kFirstHandle : h + 1);
  std::unique_ptr<Page>& page = t.pages[h >> 8];
  if (!page && t.sparePages.empty()) {
    page = std::make_unique<Page>();
  } else if (!page) {
    page = std::move(t.sparePages.back());
    t.sparePages.pop_back();
  }
  page->slots[h & 0xFF] = std::move(object);
  ++page->used;
  ++t.count;
  return h;
}

Object* FindObject(win::HANDLE handle) {
  const Page* page = T().pages[handle >> 8].get();
  // Handle 0 lies in a page of its own numbers, where slot 0 is never filled.
  return page ? page->slots[handle & 0xFF].get() : nullptr;
}

Object* FindObject(win::HANDLE handle, ObjKind kind) {
  Object* o = FindObject(handle);
  return o && o->kind == kind ? o : nullptr;
}

void RemoveObject(win::HANDLE handle) {
  Table& t = T();
  std::unique_ptr<Object>* slot = t.Slot(handle);
  if (!slot || !*slot || (*slot)->stock) return;
  // Take the object out first: letting go of what it holds may look handles up.
  std::unique_ptr<Object> dead = std::move(*slot);
  --t.count;
  std::unique_ptr<Page>& page = t.pages[handle >> 8];
  if (--page->used == 0) {
    if (t.sparePages.size() < kSparePages) {
      t.sparePages.reserve(kSparePages);
      t.sparePages.push_back(std::move(page));
    }
    else page.reset();
  }
  Recycle(dead);
  if (dead && t.spareObjects.size() < kSpares) {
    t.spareObjects.reserve(kSpares);
    t.spareObjects.push_back(std::move(dead));
  }
}

win::HGDIOBJ StockObject(int index) {
  Table& t = T();
  if (index < 0 || static_cast<size_t>(index) >= t.stock.size()) return 0;
  if (t.stock[static_cast<size_t>(index)]) return t.stock[static_cast<size_t>(index)];
  auto o = MakeStock(index);
  if (!o) return 0;
  win::HGDIOBJ h = AddStock(std::move(o));
  t.stock[static_cast<size_t>(index)] = h;
  return h;
}

win::HBITMAP StockBitmap() {
  Table& t = T();
  if (!t.stockBitmap) {
    auto o = std::make_unique<Object>();
    o->kind = ObjKind::Bitmap;
    o->bitmap = std::make_unique<Surface>(1, 1, 0x000000);
    o->bitmap->monochrome = true;
    t.stockBitmap = AddStock(std::move(o));
  }
  return t.stockBitmap;
}

void Use(win::HGDIOBJ handle) {
  if (Object* o = FindObject(handle)) ++o->uses;
}

void Release(win::HGDIOBJ handle) {
  if (Object* o = FindObject(handle); o && o->uses > 0) --o->uses;
}

Surface* BitmapSurface(win::HBITMAP bitmap) {
  Object* o = FindObject(bitmap, ObjKind::Bitmap);
  if (!o) return nullptr;
  // Whoever may write gets pixels of this bitmap's own.
  if (!o->bitmap && o->picture) {
    o->bitmap = std::make_unique<Surface>(*o->picture);
    o->picture.reset();
  }
  return o->bitmap.get();
}

const Font* FontOf(Object* o) {
  if (!o || o->kind != ObjKind::Font) return nullptr;
  if (o->fontPending) {
    o->fontPending = false;
    o->font = RealiseFont(o->fontRequest);
  }
  return o->font.get();
}

const Surface* BitmapPixels(win::HBITMAP bitmap) {
  Object* o = FindObject(bitmap, ObjKind::Bitmap);
  if (!o) return nullptr;
  return o->bitmap ? o->bitmap.get() : o->picture.get();
}

const IconImage* GetIconImage(win::HANDLE iconOrCursor) {
  Object* o = FindObject(iconOrCursor);
  if (!o || (o->kind != ObjKind::Icon && o->kind != ObjKind::Cursor)) return nullptr;
  return o->icon.get();
}

win::HICON CreateIconFromImage(IconImage image) {
  auto o = std::make_unique<Object>();
  o->kind = ObjKind::Icon;
  o->icon = std::make_shared<IconImage>(std::move(image));
  return AddObject(std::move(o));
}

ObjectCounts LiveObjects() {
  ObjectCounts c;
  for (const auto& page : T().pages) {
    if (!page) continue;
    for (const auto& o : page->slots) {
      if (!o || o->stock || o->shared) continue;
      switch (o->kind) {
        case ObjKind::Pen: ++c.pens; break;
        case ObjKind::Brush: ++c.brushes; break;
        case ObjKind::Font: ++c.fonts; break;
        case ObjKind::Bitmap: ++c.bitmaps; break;
        case ObjKind::Dc: ++c.dcs; break;
        case ObjKind::Icon: ++c.icons; break;
        case ObjKind::Cursor: ++c.cursors; break;
      }
    }
  }
  return c;
}

}  // namespace gdi
