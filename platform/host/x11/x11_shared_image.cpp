#include "platform/host/x11/x11_shared_image.h"

#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <cstdlib>

namespace host {

std::unique_ptr<X11SharedImage> X11SharedImage::Create(xcb_connection_t* c, int width, int height) {
  if (!c || width <= 0 || height <= 0) return nullptr;
  const xcb_query_extension_reply_t* ext = xcb_get_extension_data(c, &xcb_shm_id);
  if (!ext || !ext->present) return nullptr;
  const size_t bytes = static_cast<size_t>(width) * height * 4;
  const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
  if (id < 0) return nullptr;
  void* at = shmat(id, nullptr, 0);
  if (at == reinterpret_cast<void*>(-1)) {
    shmctl(id, IPC_RMID, nullptr);
    return nullptr;
  }
  std::unique_ptr<X11SharedImage> image(new X11SharedImage());
  image->connection_ = c;
  image->pixels_ = static_cast<uint32_t*>(at);
  image->width_ = width;
  image->height_ = height;
  image->segment_ = xcb_generate_id(c);
  // The server must have attached the segment before it is marked for removal; a server
  // elsewhere (or one that refuses) answers with an error, and the picture is not used.
  xcb_generic_error_t* error =
      xcb_request_check(c, xcb_shm_attach_checked(c, image->segment_, static_cast<uint32_t>(id), 1));
  shmctl(id, IPC_RMID, nullptr);  // gone once both sides have let go
  if (error) {
    std::free(error);
    image->segment_ = 0;
    return nullptr;
  }
  return image;
}

X11SharedImage::~X11SharedImage() {
  xcb_connection_t* c = connection_;
  if (c && segment_) {
    xcb_shm_detach(c, segment_);
    xcb_flush(c);
  }
  if (pixels_) shmdt(pixels_);
}

void X11SharedImage::Put(uint32_t drawable, uint32_t gc, uint8_t depth, int x, int y, int w,
                         int h) {
  xcb_connection_t* c = connection_;
  xcb_shm_put_image(c, drawable, gc, static_cast<uint16_t>(width_), static_cast<uint16_t>(height_),
                    static_cast<uint16_t>(x), static_cast<uint16_t>(y), static_cast<uint16_t>(w),
                    static_cast<uint16_t>(h), static_cast<int16_t>(x), static_cast<int16_t>(y),
                    depth, XCB_IMAGE_FORMAT_Z_PIXMAP, 0, segment_, 0);
}

}  // namespace host
