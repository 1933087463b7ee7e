// A decoded icon picture as an icon handle of the personality.
#pragma once

#include "platform/shell/icon_decode.h"
#include "platform/win_types.h"

namespace shell {

// A new icon handle the caller destroys; 0 when none can be made. Never 1, so it cannot
// be taken for ExtractIcon's "not a program".
win::HICON IconHandleOf(const IconPixels& p);

}  // namespace shell
