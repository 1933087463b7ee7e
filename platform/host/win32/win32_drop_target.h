// The system's drag and drop over one of our windows, as an OLE drop target: a drag that
// carries files (CF_HDROP) is told it may drop only where the personality would take
// them; over any other part of the window, and for a drag of anything else (text, a web
// link), the source hears DROPEFFECT_NONE and shows its "no" cursor. A drop that was
// taken is never a move: the files stay where they are.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct IDropTarget;

namespace host {

// Whether files dropped at a screen point (the system's pixels) would be taken.
using DropWhere = std::function<bool(int screenX, int screenY)>;
// The files of a drop that was taken, at its screen point.
using DropTake = std::function<void(int screenX, int screenY, std::vector<std::string> paths)>;

// A new drop target, holding one reference, for RegisterDragDrop.
IDropTarget* MakeDropTarget(DropWhere where, DropTake take);

}  // namespace host
