/*
 * Decodes the bytes of an icon into colour and mask arrays with gdk-pixbuf, which is looked up at
 * run time so that the program starts without it. The first load opens the library and fills one
 * shared table of functions; later loads reuse that table or the remembered failure. Each load
 * feeds its bytes to a fresh loader, closes it, copies the picture out and lets the loader go. The
 * copy comes before the release because the loader owns the picture.
 */
#include "platform/shell/pixbuf_loader.h"

#include <dlfcn.h>

#include <cstdio>

namespace shell {
namespace {

// The few gdk-pixbuf and GObject entry points used, as their manuals give them; the
// pixbuf, loader and error objects stay opaque here.
struct Pixbuf;
struct Loader;
struct Error;

struct Library {
  Loader* (*newWithType)(const char* type, Error** error) = nullptr;
  void (*setSize)(Loader*, int width, int height) = nullptr;
  int (*write)(Loader*, const unsigned char* data, size_t count, Error** error) = nullptr;
  int (*close)(Loader*, Error** error) = nullptr;
  Pixbuf* (*pixbuf)(Loader*) = nullptr;  // owned by the loader
  int (*width)(const Pixbuf*) = nullptr;
  int (*height)(const Pixbuf*) = nullptr;
  int (*rowstride)(const Pixbuf*) = nullptr;
  int (*channels)(const Pixbuf*) = nullptr;
  int (*hasAlpha)(const Pixbuf*) = nullptr;
  unsigned char* (*pixels)(const Pixbuf*) = nullptr;
  void (*unref)(void*) = nullptr;
  void (*freeError)(Error*) = nullptr;
};

// The cast trusts the field's declared signature, so a field of Library must match the C function
// exactly. A false result ends the && chain in Open at the first missing name.
template <typename F>
bool Bind(void* handle, const char* name, F& out) {
  out = reinterpret_cast<F>(::dlsym(handle, name));
  return out != nullptr;
}

// Set as soon as dlopen succeeds, so it stays true even when a function is then found missing and
// Open gives null.
bool loaded = false;

// The static is initialised once, and a null result is kept too: a failed load is reported once
// and not tried again.
const Library* Open() {
  static const Library* library = []() -> const Library* {
    void* handle = ::dlopen("libgdk_pixbuf-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      std::fprintf(stderr, "trelvio: cannot load libgdk_pixbuf-2.0.so.0 (%s): SVG and XPM icons are not shown\n",
                   ::dlerror());
      return nullptr;
    }
    // The library stays loaded: GObject's type system cannot be unloaded safely.
    loaded = true;
    static Library l;
    const bool ok = Bind(handle, "gdk_pixbuf_loader_new_with_type", l.newWithType) &&
                    Bind(handle, "gdk_pixbuf_loader_set_size", l.setSize) &&
                    Bind(handle, "gdk_pixbuf_loader_write", l.write) &&
                    Bind(handle, "gdk_pixbuf_loader_close", l.close) &&
                    Bind(handle, "gdk_pixbuf_loader_get_pixbuf", l.pixbuf) &&
                    Bind(handle, "gdk_pixbuf_get_width", l.width) &&
                    Bind(handle, "gdk_pixbuf_get_height", l.height) &&
                    Bind(handle, "gdk_pixbuf_get_rowstride", l.rowstride) &&
                    Bind(handle, "gdk_pixbuf_get_n_channels", l.channels) &&
                    Bind(handle, "gdk_pixbuf_get_has_alpha", l.hasAlpha) &&
                    Bind(handle, "gdk_pixbuf_get_pixels", l.pixels) &&
                    Bind(handle, "g_object_unref", l.unref) &&
                    Bind(handle, "g_error_free", l.freeError);
    if (!ok) std::fprintf(stderr, "trelvio: libgdk_pixbuf-2.0.so.0 lacks what icons need\n");
    return ok ? &l : nullptr;
  }();
  return library;
}

// GLib expects the error pointer to be null when a call starts, so it is cleared here as well as
// freed before LoadWithPixbuf uses it again.
void Forget(const Library& l, Error*& error) {
  if (error) l.freeError(error);
  error = nullptr;
}

std::optional<IconPixels> Convert(const Library& l, const Pixbuf* pixbuf) {
  const int w = l.width(pixbuf), h = l.height(pixbuf);
  const int stride = l.rowstride(pixbuf), channels = l.channels(pixbuf);
  const bool alpha = l.hasAlpha(pixbuf) != 0;
  const unsigned char* data = l.pixels(pixbuf);
  // Checked before any memory is sized from the picture. With alpha, px[3] is read below, hence
  // four channels; without it three are enough.
  if (w <= 0 || h <= 0 || w > kMaxIconSide || h > kMaxIconSide || !data ||
      channels < (alpha ? 4 : 3)) {
    return std::nullopt;
  }
  IconPixels p;
  p.width = w;
  p.height = h;
  p.rgb.resize(static_cast<size_t>(w) * h);
  p.mask.resize(p.rgb.size());
  for (int y = 0; y < h; ++y) {
    // Rows start stride bytes apart, which can exceed w * channels: five RGB pixels fill 15 bytes,
    // but the row may be padded to 16.
    const unsigned char* row = data + static_cast<size_t>(y) * stride;
    for (int x = 0; x < w; ++x) {
      const unsigned char* px = row + static_cast<size_t>(x) * channels;
      const size_t i = static_cast<size_t>(y) * w + x;
      // Half-transparent counts as shown: an icon has one bit of transparency.
      const bool shown = !alpha || px[3] >= 128;
      // Bytes 0x12, 0x34, 0x56 become 0x123456. A hidden pixel gets colour 0 and mask 1.
      p.rgb[i] = shown ? (uint32_t{px[0]} << 16 | uint32_t{px[1]} << 8 | px[2]) : 0;
      p.mask[i] = shown ? 0 : 1;
    }
  }
  return p;
}

}  // namespace

bool PixbufLibraryLoaded() { return loaded; }

std::optional<IconPixels> LoadWithPixbuf(ByteView bytes, const char* type, int side) {
  if (bytes.size() == 0) return std::nullopt;
  const Library* l = Open();
  if (!l) return std::nullopt;
  Error* error = nullptr;
  Loader* loader = l->newWithType(type, &error);
  Forget(*l, error);
  if (!loader) return std::nullopt;
  // The size has to be set before the first write, as the loader applies it while decoding. Zero
  // or less keeps the picture's own size.
  if (side > 0) l->setSize(loader, side, side);
  const bool written = l->write(loader, bytes.data(), bytes.size(), &error) != 0;
  Forget(*l, error);
  // Closing is needed whether or not the data was taken.
  const bool closed = l->close(loader, &error) != 0;
  Forget(*l, error);
  std::optional<IconPixels> out;
  if (written && closed) {
    if (const Pixbuf* pixbuf = l->pixbuf(loader)) out = Convert(*l, pixbuf);
  }
  l->unref(loader);
  return out;
}

}  // namespace shell
