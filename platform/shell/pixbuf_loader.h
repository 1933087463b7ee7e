// Pictures this program does not decode itself (SVG, XPM), read through the desktop's
// image library, gdk-pixbuf. The library is loaded the first time such a picture is
// needed, so a program that shows none never maps it.
#pragma once

#include <optional>
#include <string>

#include "platform/shell/byte_view.h"
#include "platform/shell/icon_decode.h"

namespace shell {

// The picture in `bytes`, of the library's image type `type` ("svg", "xpm"): drawn at
// side x side when side > 0, else at its own size; its alpha becomes the mask. Nothing
// when the library is missing or cannot read the data. The type is given rather than
// guessed, so no MIME database is read.
std::optional<IconPixels> LoadWithPixbuf(ByteView bytes, const char* type, int side);

// Whether the image library has been loaded by this process.
bool PixbufLibraryLoaded();

}  // namespace shell
