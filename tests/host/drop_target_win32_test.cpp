// The OLE drop target of the Windows host: what a drag source hears over the window, by
// where it is and what it carries, and what a drop hands over.
#include "platform/host/win32/win32_drop_target.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/fixtures/test_env.h"
#include "platform/kernel/win32_api.h"

#include <ole2.h>

namespace {

// A drag's data: files as CF_HDROP (a DROPFILES block of wide names), or text only.
class FakeData final : public IDataObject {
 public:
  // The new object starts with one reference, owned by the caller. Drag gives it up at the end, so
  // an object made here serves one Drag.
  static FakeData* Files(std::vector<std::wstring> names) {
    auto* d = new FakeData;
    d->names_ = std::move(names);
    d->files_ = true;
    return d;
  }
  // Carries no text at all: with files_ left false, QueryGetData refuses whatever format is asked
  // for.
  static FakeData* TextOnly() { return new FakeData; }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDataObject)) {
      *out = this;
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
  ULONG STDMETHODCALLTYPE Release() override {
    // The count is kept in a local because refs_ no longer exists once the object has deleted
    // itself.
    const ULONG left = --refs_;
    if (!left) delete this;
    return left;
  }
  HRESULT STDMETHODCALLTYPE GetData(FORMATETC* f, STGMEDIUM* m) override {
    if (QueryGetData(f) != S_OK) return DV_E_FORMATETC;
    // Starts at 1 for the extra null that ends the list; each name then adds its length and its
    // own null. The single name "?" gives 1 + 2 = 3 characters, so 6 bytes after the header.
    size_t chars = 1;
    for (const auto& n : names_) chars += n.size() + 1;
    // The zero fill matters: the loop below never writes the list's closing null.
    HGLOBAL g = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DROPFILES) + chars * 2);
    auto* block = static_cast<DROPFILES*>(GlobalLock(g));
    // A byte offset from the start of the block, so the names begin right after the header.
    block->pFiles = sizeof(DROPFILES);
    block->fWide = TRUE;
    auto* at = reinterpret_cast<wchar_t*>(block + 1);
    for (const auto& n : names_) {
      std::memcpy(at, n.c_str(), (n.size() + 1) * 2);
      at += n.size() + 1;
    }
    GlobalUnlock(g);
    m->tymed = TYMED_HGLOBAL;
    m->hGlobal = g;
    // Null here means the receiver owns the memory and frees it through ReleaseStgMedium.
    m->pUnkForRelease = nullptr;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* f) override {
    // tymed is a set of bits, so a request that accepts other media besides global memory still
    // matches.
    return files_ && f && f->cfFormat == CF_HDROP && (f->tymed & TYMED_HGLOBAL) ? S_OK
                                                                               : DV_E_FORMATETC;
  }
  HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) override {
    out->ptd = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD, IEnumFORMATETC**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override {
    return OLE_E_ADVISENOTSUPPORTED;
  }
  HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
  HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override {
    return OLE_E_ADVISENOTSUPPORTED;
  }

 private:
  ULONG refs_ = 1;
  bool files_ = false;
  std::vector<std::wstring> names_;
};

class DropTargetWin32 : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = testenv::MakeTempFolder("trelvio-drop");
    std::ofstream(folder_ + "/Tool.exe") << "MZ";
    std::filesystem::create_directories(folder_ + "/Apps");
    // The first callback says where files are welcome: x from 100 to 199 and y from 10 to 29. The
    // second records what a drop delivers. Both capture the fixture, so the target must not be
    // used after it is gone.
    target_ = host::MakeDropTarget(
        [this](int x, int y) { return x >= 100 && x < 200 && y >= 10 && y < 30; },
        [this](int x, int y, std::vector<std::string> paths) {
          takenAt_ = {x, y};
          taken_.push_back(std::move(paths));
        });
  }
  void TearDown() override {
    target_->Release();
    std::filesystem::remove_all(folder_);
  }
  std::wstring Win(const std::string& name) const {
    std::wstring w = kernel::Wide(folder_ + "/" + name);
    for (wchar_t& c : w)
      if (c == L'/') c = L'\\';
    return w;
  }
  // Goes through Win so that the expected strings have the same backslashes as the names put into
  // the drag.
  std::string Ansi(const std::string& name) const { return kernel::Narrow(Win(name)); }

  // A drag that enters at one point, moves to a second and is dropped there; the effects
  // the source heard at each step.
  struct Heard {
    DWORD enter, over, drop;
  };
  Heard Drag(IDataObject* data, POINTL enter, POINTL over, DWORD allowed) {
    // Each effect goes in as what the source allows and is overwritten with the target's answer,
    // so every call needs its own fresh copy.
    Heard h{allowed, allowed, allowed};
    target_->DragEnter(data, 0, enter, &h.enter);
    target_->DragOver(0, over, &h.over);
    target_->Drop(data, 0, over, &h.drop);
    data->Release();
    return h;
  }

  std::string folder_;
  IDropTarget* target_ = nullptr;
  // One entry for each time the target hands over files, so its size tells whether a drop was
  // taken.
  std::vector<std::vector<std::string>> taken_;
  std::pair<int, int> takenAt_{-1, -1};
};

// kEdge is the first column outside the panel, since x must be below 200.
constexpr POINTL kPanel{150, 20}, kGauge{40, 60}, kEdge{200, 20};

TEST_F(DropTargetWin32, WhatTheSourceHears) {
  const DWORD all = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK;
  const struct {
    const char* what;
    bool files;
    POINTL enter, over;
    DWORD allowed;
    DWORD over_heard;  // and the drop's answer
  } cases[] = {
      {"files over the panel", true, kGauge, kPanel, all, DROPEFFECT_COPY},
      {"files over the gauge", true, kPanel, kGauge, all, DROPEFFECT_NONE},
      {"files just past the panel's edge", true, kPanel, kEdge, all, DROPEFFECT_NONE},
      {"a source that only links", true, kPanel, kPanel, DROPEFFECT_LINK, DROPEFFECT_LINK},
      {"a source that only moves: the files would go", true, kPanel, kPanel, DROPEFFECT_MOVE,
       DROPEFFECT_NONE},
      {"text over the panel", false, kPanel, kPanel, all, DROPEFFECT_NONE},
  };
  for (const auto& c : cases) {
    taken_.clear();
    FakeData* data = c.files ? FakeData::Files({Win("Tool.exe")}) : FakeData::TextOnly();
    const Heard h = Drag(data, c.enter, c.over, c.allowed);
    // The enter answer is left out because a case may enter at a different point; what counts is
    // that the answer follows the pointer to the second one.
    EXPECT_EQ(h.over, c.over_heard) << c.what;
    EXPECT_EQ(h.drop, c.over_heard) << c.what;
    EXPECT_EQ(taken_.size(), c.over_heard != DROPEFFECT_NONE ? 1u : 0u) << c.what;
  }
  // Entering over the panel is answered at once.
  DWORD effect = all;
  FakeData* data = FakeData::Files({Win("Tool.exe")});
  target_->DragEnter(data, 0, kPanel, &effect);
  // Ends this drag without a drop, before the data is released.
  target_->DragLeave();
  data->Release();
  EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_COPY));
}

TEST_F(DropTargetWin32, ADropHandsOverTheFilesThatExistAtItsPoint) {
  const DWORD all = DROPEFFECT_COPY | DROPEFFECT_MOVE;
  // SetUp made Tool.exe and the folder Apps but not gone.exe, so two of three names remain, in
  // their order.
  Drag(FakeData::Files({Win("Tool.exe"), Win("gone.exe"), Win("Apps")}), kPanel, kPanel, all);
  ASSERT_EQ(taken_.size(), 1u);
  EXPECT_EQ(taken_[0], (std::vector<std::string>{Ansi("Tool.exe"), Ansi("Apps")}));
  EXPECT_EQ(takenAt_, std::make_pair(150, 20));

  // What Wine makes of a web link from the X side: a name that is no file.
  taken_.clear();
  const Heard h = Drag(FakeData::Files({L"?"}), kPanel, kPanel, all);
  // Already refused on entering, so the names have to be checked against the disk before any drop.
  EXPECT_EQ(h.enter, static_cast<DWORD>(DROPEFFECT_NONE));
  EXPECT_EQ(h.drop, static_cast<DWORD>(DROPEFFECT_NONE));
  EXPECT_TRUE(taken_.empty());
}

}  // namespace
