// Loading the module's pictures: bitmaps as new objects each time, icons and cursors as
// one shared handle per resource, as Windows keeps a module's icons.
#include <map>
#include <memory>

#include "platform/gdi/gdi.h"
#include "platform/gdi/handle_table.h"
#include "platform/kernel/kernel.h"
#include "platform/kernel/resources.h"

namespace gdi {
namespace {

Surface ToSurface(const res::Picture& p) {
  Surface s(p.width, p.height);
  const size_t n = s.pixels.size();
  for (size_t i = 0; i < n && i < p.rgb.size(); ++i) s.pixels[i] = p.rgb[i] & 0xFFFFFF;
  return s;
}

// A module's pictures never change, so each is converted once; every bitmap loaded from
// it shares the ready pixels until it is drawn on, still its own object to delete.
std::shared_ptr<const Surface> ConvertedBitmap(const res::Picture& p) {
  static std::map<const res::Picture*, std::shared_ptr<const Surface>> converted;
  auto it = converted.find(&p);
  if (it == converted.end())
    it = converted.emplace(&p, std::make_shared<const Surface>(ToSurface(p))).first;
  return it->second;
}

IconImage ToIcon(const res::Picture& p) {
  IconImage icon;
  icon.image = ToSurface(p);
  icon.mask = Surface(p.width, p.height, 0x000000);
  for (size_t i = 0; i < icon.mask.pixels.size() && i < p.mask.size(); ++i)
    icon.mask.pixels[i] = p.mask[i] ? 0xFFFFFF : 0x000000;
  icon.hotX = p.hotX;
  icon.hotY = p.hotY;
  return icon;
}

win::HANDLE LoadShared(res::Kind kind, ObjKind objKind, win::HINSTANCE instance,
                       const char* name) {
  if (instance != win::kProgramInstance || !name) return 0;
  const res::Picture* p = res::FindPicture(kind, name);
  if (!p) return 0;
  static std::map<const res::Picture*, win::HANDLE> loaded;
  auto it = loaded.find(p);
  if (it != loaded.end() && FindObject(it->second, objKind)) return it->second;
  auto o = gdi::NewObject();
  o->kind = objKind;
  o->shared = true;
  o->icon = std::make_shared<IconImage>(ToIcon(*p));
  win::HANDLE h = AddObject(std::move(o));
  if (h) loaded[p] = h;
  return h;
}

}  // namespace
}  // namespace gdi

namespace win {

HBITMAP LoadBitmap(HINSTANCE instance, const char* name) {
  if (instance != kProgramInstance || !name) return 0;
  const res::Picture* p = res::FindPicture(res::Kind::Bitmap, name);
  if (!p) return 0;
  auto o = gdi::NewObject();
  o->kind = gdi::ObjKind::Bitmap;
  o->picture = gdi::ConvertedBitmap(*p);
  return gdi::AddObject(std::move(o));
}

HICON LoadIcon(HINSTANCE instance, const char* name) {
  return gdi::LoadShared(res::Kind::Icon, gdi::ObjKind::Icon, instance, name);
}

HCURSOR LoadCursor(HINSTANCE instance, const char* name) {
  return gdi::LoadShared(res::Kind::Cursor, gdi::ObjKind::Cursor, instance, name);
}

}  // namespace win
