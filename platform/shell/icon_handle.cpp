/*
 * Splits a decoded picture into a colour surface and a monochrome mask, from which GDI makes the
 * icon.
 */
#include "platform/shell/icon_handle.h"

#include "platform/gdi/gdi_services.h"

namespace shell {

win::HICON IconHandleOf(const IconPixels& p) {
  gdi::IconImage image;
  image.image = gdi::Surface(p.width, p.height);
  image.mask = gdi::Surface(p.width, p.height);
  // The length of rgb sets the count, so mask and width x height must cover it.
  for (size_t i = 0; i < p.rgb.size(); ++i) {
    image.image.pixels[i] = p.rgb[i];
    image.mask.pixels[i] = p.mask[i] ? 0xFFFFFF : 0x000000;
  }
  image.mask.monochrome = true;
  // The handle table never hands out 1.
  return gdi::CreateIconFromImage(std::move(image));
}

}  // namespace shell
