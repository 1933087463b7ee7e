#include "platform/host/win32/win32_drop_target.h"

#include "platform/kernel/win32_api.h"

#include <ole2.h>

namespace host {
namespace {

FORMATETC FilesFormat() {
  return FORMATETC{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
}

// The files and folders of a drag's CF_HDROP that exist, in the personality's 8-bit text
// as a dropped file's WM_DROPFILES gives them. A source may offer something else under
// that format (Wine turns a web link dragged from an X program into a name that is no
// file): only what is on a disk counts.
std::vector<std::string> FilesOf(IDataObject* data) {
  std::vector<std::string> paths;
  FORMATETC format = FilesFormat();
  STGMEDIUM medium{};
  if (!data || data->GetData(&format, &medium) != S_OK) return paths;
  if (medium.tymed == TYMED_HGLOBAL && medium.hGlobal) {
    auto drop = static_cast<HDROP>(medium.hGlobal);
    const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
      const UINT length = DragQueryFileW(drop, i, nullptr, 0);
      std::wstring path(length, L'\0');
      DragQueryFileW(drop, i, path.data(), length + 1);
      if (!path.empty() && GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES)
        paths.push_back(kernel::Narrow(path));
    }
  }
  ReleaseStgMedium(&medium);
  return paths;
}

class DropTarget final : public IDropTarget {
 public:
  DropTarget(DropWhere where, DropTake take) : where_(std::move(where)), take_(std::move(take)) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDropTarget)) {
      *out = static_cast<IDropTarget*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

  HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD, POINTL point,
                                      DWORD* effect) override {
    carriesFiles_ = !FilesOf(data).empty();
    return Answer(point, effect);
  }
  HRESULT STDMETHODCALLTYPE DragOver(DWORD, POINTL point, DWORD* effect) override {
    return Answer(point, effect);
  }
  HRESULT STDMETHODCALLTYPE DragLeave() override {
    carriesFiles_ = false;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD, POINTL point,
                                 DWORD* effect) override {
    std::vector<std::string> paths = FilesOf(data);
    carriesFiles_ = !paths.empty();
    Answer(point, effect);
    carriesFiles_ = false;
    if (*effect != DROPEFFECT_NONE) take_(point.x, point.y, std::move(paths));
    return S_OK;
  }

 private:
  // Copy where the source allows it, else link: the program only keeps the files' paths.
  // A move alone is refused, as the source would delete what it moved.
  HRESULT Answer(POINTL point, DWORD* effect) {
    if (!effect) return E_INVALIDARG;
    const DWORD allowed = *effect;
    *effect = DROPEFFECT_NONE;
    if (!carriesFiles_ || !where_(point.x, point.y)) return S_OK;
    if (allowed & DROPEFFECT_COPY) {
      *effect = DROPEFFECT_COPY;
    } else if (allowed & DROPEFFECT_LINK) {
      *effect = DROPEFFECT_LINK;
    }
    return S_OK;
  }

  DropWhere where_;
  DropTake take_;
  ULONG references_ = 1;
  bool carriesFiles_ = false;
};

}  // namespace

IDropTarget* MakeDropTarget(DropWhere where, DropTake take) {
  return new DropTarget(std::move(where), std::move(take));
}

}  // namespace host
