// Writes a surface as an 8-bit RGB PNG file: snapshots and pictures of failed tests.
#pragma once

#include <string>

#include "platform/gdi/surface.h"

namespace host {

// False when the file cannot be written; no half-written file is left behind.
bool WritePng(const gdi::Surface& surface, const std::string& path);

}  // namespace host
