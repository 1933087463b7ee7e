// ExtractIcon on real files of every kind it knows, built here in a temporary folder:
// the picture it returns, and 0 or 1 where there is none.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>

#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_services.h"
#include "platform/host/headless/headless_host.h"
#include "platform/shell/icon_theme.h"
#include "platform/shell/pixbuf_loader.h"
#include "platform/shell/shell.h"
#include "tests/shell/icon_fixtures.h"

namespace {

namespace fs = std::filesystem;
using fixtures::Bytes;

// Pictures for the fixtures carry alpha in the top byte, while the colours below have none.
// Expected values are therefore written as bare colours, because the pixels read back from an icon
// are compared without alpha.
constexpr uint32_t kOpaque = 0xFF000000;
constexpr uint32_t kRed = 0xFF0000, kBlue = 0x0000FF, kYellow = 0xFFFF00, kLime = 0x00FF00,
                   kWhite = 0xFFFFFF, kBlack = 0x000000, kCyan = 0x00FFFF;

// A picture that shows orientation and transparency: the top half red, the bottom half
// blue, a yellow pixel at the top-left corner, and a transparent last column.
// Defined so that it keeps its look when scaled to 32 by nearest neighbour: the columns
// that column 31 samples are all transparent.
uint32_t Marked(int x, int y, int side) {
  // For side 48 the limit is 31 * 48 / 32 = 46, and icon column 31 samples source column 46. For
  // side 16 the limit is 15, which icon columns 30 and 31 both sample. Checks on the opaque part
  // therefore stop at column 29.
  if (x >= 31 * side / 32) return 0;
  if (x == 0 && y == 0) return kOpaque | kYellow;
  return kOpaque | (y < side / 2 ? kRed : kBlue);
}
// The side is captured by value, so the returned function stays valid after this call ends and can
// be handed on to the fixture builders.
fixtures::PixelFn MarkedFn(int side) {
  return [side](int x, int y) { return Marked(x, y, side); };
}
fixtures::PixelFn Plain(uint32_t rgb) {
  return [rgb](int, int) { return kOpaque | rgb; };
}

// Gives each test its own temporary folder and a list of the icons it made. Tests build a file
// with Write, pass its path to Extract and look at pixels through Pixel or ExpectMarked. Cleanup
// needs no work in the test body.
class ExtractIconTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X characters in place, so the template has to be a writable array and
    // not a pointer to a literal.
    char tmpl[] = "/tmp/trelvio-shell-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override {
    for (win::HICON h : made_) win::DestroyIcon(h);
    fs::remove_all(dir_);
  }

  // Creates the parent folders first, so a test can name a nested path directly. An existing file
  // of the same name is overwritten, which the loops that reuse one name rely on.
  std::string Write(const std::string& name, const Bytes& bytes, bool executable = false) {
    std::string path = dir_ + "/" + name;
    fs::create_directories(fs::path(path).parent_path());
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the mode is set and the path goes to a reader.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    // The mode is set explicitly, so the execute bit depends on the argument alone and not on the
    // umask of whoever runs the tests.
    chmod(path.c_str(), executable ? 0755 : 0644);
    return path;
  }
  std::string WriteText(const std::string& name, const std::string& text, bool executable = false) {
    return Write(name, Bytes(text.begin(), text.end()), executable);
  }

  // The icon of a file, remembered for destruction; nullptr-like 0/1 results pass through.
  win::HICON Extract(const std::string& path) {
    win::HICON h = win::ExtractIcon(0, path.c_str(), 0);
    // 0 and 1 are results, not handles, so they must not reach DestroyIcon in TearDown.
    if (h > 1) made_.push_back(h);
    return h;
  }
  const gdi::IconImage& Image(win::HICON h) {
    const gdi::IconImage* image = gdi::GetIconImage(h);
    // A helper that returns a reference cannot use ASSERT, so a handle without an image ends the
    // test by an exception, which GoogleTest reports as a failure.
    if (!image) throw std::runtime_error("not an icon");
    return *image;
  }
  // Colour of an opaque pixel, or -1 when it is transparent.
  long Pixel(win::HICON h, int x, int y) {
    const gdi::IconImage& im = Image(h);
    if (im.mask.At(x, y) != 0) return -1;
    return static_cast<long>(im.image.At(x, y));
  }
  void ExpectMarked(win::HICON h) {
    // ASSERT leaves only this helper, not the calling test. It still matters here, because Image
    // would throw on a result of 0 or 1.
    ASSERT_GT(h, 1);
    const gdi::IconImage& im = Image(h);
    ASSERT_EQ(im.image.width, 32);
    ASSERT_EQ(im.image.height, 32);
    // The yellow corner is a single source pixel at every size. With a 64-pixel source it survives
    // only if icon pixel (0, 0) samples source pixel (0, 0) exactly, so this line catches a
    // shifted or flipped picture as well as a wrong one.
    EXPECT_EQ(Pixel(h, 0, 0), static_cast<long>(kYellow));
    EXPECT_EQ(Pixel(h, 5, 3), static_cast<long>(kRed));
    // Rows 15 and 16 lie on either side of the border between the halves, so an offset of one row
    // towards either side makes one of the two checks fail.
    EXPECT_EQ(Pixel(h, 29, 15), static_cast<long>(kRed));
    EXPECT_EQ(Pixel(h, 5, 16), static_cast<long>(kBlue));
    EXPECT_EQ(Pixel(h, 29, 31), static_cast<long>(kBlue));
    EXPECT_EQ(Pixel(h, 31, 0), -1);
    EXPECT_EQ(Pixel(h, 31, 31), -1);
    // Transparent pixels are black in the image, so drawing keeps the background.
    EXPECT_EQ(im.image.At(31, 5), kBlack);
  }

  std::string dir_;
  std::vector<win::HICON> made_;
};

TEST_F(ExtractIconTest, IconFilesOfEveryColourDepth) {
  for (int bits : {1, 4, 8, 24, 32}) {
    // Two colours cannot show red, blue and yellow, so the 1-bit case has its own picture: white
    // above, black below, the last column transparent.
    SCOPED_TRACE(bits);
    // 1-bit images hold black and white only.
    auto px = bits == 1 ? fixtures::PixelFn([](int x, int y) {
      return x == 31 ? 0u : kOpaque | (y < 16 ? kWhite : kBlack);
    })
                        : MarkedFn(32);
    std::string path = Write("depth" + std::to_string(bits) + ".ico",
                             fixtures::Ico({{32, 32, bits, fixtures::Dib(32, 32, bits, px)}}));
    win::HICON h = Extract(path);
    if (bits == 1) {
      ASSERT_GT(h, 1);
      EXPECT_EQ(Pixel(h, 3, 3), static_cast<long>(kWhite));
      EXPECT_EQ(Pixel(h, 3, 20), static_cast<long>(kBlack));
      // Row 20 is black in the opaque columns, so this also shows that a transparent pixel is told
      // from a black one by the mask and not by its colour.
      EXPECT_EQ(Pixel(h, 31, 20), -1);
    } else {
      ExpectMarked(h);
    }
  }
}

TEST_F(ExtractIconTest, TakesThe32PixelEntryWithTheMostColours) {
  // Every entry but the right one is a single plain colour, so a wrong choice already fails at the
  // yellow corner. The 48-pixel entry has as many bits as the right one, which shows that size
  // counts before depth.
  std::string path = Write(
      "many.ico", fixtures::Ico({{16, 16, 4, fixtures::Dib(16, 16, 4, Plain(kLime))},
                                 {32, 32, 4, fixtures::Dib(32, 32, 4, Plain(kCyan))},
                                 {32, 32, 32, fixtures::Dib(32, 32, 32, MarkedFn(32))},
                                 {48, 48, 32, fixtures::Dib(48, 48, 32, Plain(kWhite))}}));
  ExpectMarked(Extract(path));
}

TEST_F(ExtractIconTest, OtherSizesAreScaledWithoutSmoothing) {
  // The sizes on offer and the one expected. Of 16 and 48, both 16 away from 32, the larger is
  // taken. Of 24, 64 and 256 the distances are 8, 32 and 224, so 24 is taken although it must be
  // enlarged.
  struct Case {
    std::vector<int> sides;
    int taken;
  } cases[] = {{{16}, 16}, {{64}, 64}, {{16, 48}, 48}, {{24, 64, 256}, 24}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.taken);
    std::vector<fixtures::IconEntry> entries;
    for (int s : c.sides) {
      // Only the entry that should be taken carries the marked picture.
      auto px = s == c.taken ? MarkedFn(s) : Plain(kLime);
      // An icon directory keeps width and height in one byte each, so 256 does not fit and is
      // written as 0. The DIB itself still gets its real side.
      entries.push_back({s == 256 ? 0 : s, s == 256 ? 0 : s, 32, fixtures::Dib(s, s, 32, px)});
    }
    win::HICON h = Extract(Write("scaled" + std::to_string(c.taken) + ".ico", fixtures::Ico(entries)));
    ExpectMarked(h);
    // Nearest neighbour: no blended colour appears at the red/blue border.
    EXPECT_EQ(Pixel(h, 10, 15), static_cast<long>(kRed));
    // For side 24, icon row 15 samples source row 11, which is red, and row 16 samples row 12, the
    // first blue one. The border stays between the same two icon rows for each side used here.
    EXPECT_EQ(Pixel(h, 10, 16), static_cast<long>(kBlue));
  }
}

TEST_F(ExtractIconTest, PngEntriesUseAlphaForTransparency) {
  // Columns 30 and 31 hold alpha 128 and 127, the two values next to the limit. Column 30 must
  // come back as full red: alpha only switches a pixel on or off and does not darken its colour.
  auto px = [](int x, int y) -> uint32_t {
    if (x == 31) return 0x7F000000 | kRed;  // alpha below 128: transparent
    if (x == 30) return 0x80000000 | kRed;  // 128 and above: opaque
    return Marked(x, y, 32);
  };
  win::HICON h = Extract(Write("png.ico", fixtures::Ico({{32, 32, 32, fixtures::Png(32, 32, px)}})));
  ASSERT_GT(h, 1);
  EXPECT_EQ(Pixel(h, 0, 0), static_cast<long>(kYellow));
  EXPECT_EQ(Pixel(h, 31, 4), -1);
  EXPECT_EQ(Pixel(h, 30, 4), static_cast<long>(kRed));
}

TEST_F(ExtractIconTest, WindowsProgramsInBothFormats) {
  // The icon type comes before the group type, and the group's 32-pixel entry is second.
  std::vector<fixtures::IconEntry> sizes = {{16, 16, 4, fixtures::Dib(16, 16, 4, Plain(kLime))},
                                            {32, 32, 4, fixtures::Dib(32, 32, 4, MarkedFn(32))}};
  // Each resource is a type, an id and its data. Type 3 is a single icon image and type 14 a group
  // listing image ids. A reader that takes the first image, or the group's first id, gets the lime
  // picture instead of the marked one.
  std::vector<fixtures::Resource> resources = {
      {3, 1, sizes[0].image}, {3, 2, sizes[1].image}, {14, 1, fixtures::IconGroup(sizes, {1, 2})}};
  ExpectMarked(Extract(Write("prog32.exe", fixtures::Pe(resources))));
  ExpectMarked(Extract(Write("prog64.dll", fixtures::Pe(resources, true))));
  ExpectMarked(Extract(Write("prog16.exe", fixtures::Ne(resources))));
}

TEST_F(ExtractIconTest, PathsResolveRegardlessOfCase) {
  // Folder, name and extension are all written in another case than the one asked for, so each
  // part of the path has to be matched without regard to case.
  Write("Apps/Prog.ICO", fixtures::Ico({{32, 32, 4, fixtures::Dib(32, 32, 4, MarkedFn(32))}}));
  ExpectMarked(Extract(dir_ + "/apps/prog.ico"));
}

TEST_F(ExtractIconTest, ProgramsWithoutIconsGiveZero) {
  // The file does hold an icon image, type 3, but no group of type 14 refers to it. The result
  // must be 0: loose images are not used as a fallback.
  std::vector<fixtures::Resource> noGroup = {{3, 1, fixtures::Dib(32, 32, 4, Plain(kLime))},
                                             {6, 1, Bytes(8, 0)}};
  // The system's own /bin/true serves as the ELF sample. Where it cannot be read, 64 zero bytes
  // marked executable are used in its place.
  Bytes elf(64, 0);
  if (std::ifstream in("/bin/true", std::ios::binary); in) {
    elf.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // A DOS header followed by nothing but filler up to 512 bytes, so there is no Windows part in
  // which to look for resources.
  Bytes dos = fixtures::DosHeader(0);
  dos.resize(512, 0x90);
  struct Case {
    const char* name;
    Bytes bytes;
    bool executable;
  } cases[] = {
      {"elf", elf, true},
      {"script.sh", Bytes{'#', '!', '/', 'b', 'i', 'n', '/', 's', 'h', '\n'}, true},
      {"dos.exe", dos, false},
      {"bare.exe", fixtures::Pe({}, false, false), false},
      {"nogroup.exe", fixtures::Pe(noGroup), false},
      {"nogroup16.exe", fixtures::Ne(noGroup), false},
      {"noresources16.exe", fixtures::Ne({}), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Extract(Write(c.name, c.bytes, c.executable)), 0);
  }
}

TEST_F(ExtractIconTest, DocumentsMissingAndDamagedFilesGiveOne) {
  std::vector<fixtures::IconEntry> sizes = {{32, 32, 4, fixtures::Dib(32, 32, 4, MarkedFn(32))}};
  // The image and the group agree on id 7 here. missingIcon below stores the image as 8 while the
  // group still asks for 7, so the group is found but its image is not.
  std::vector<fixtures::Resource> resources = {{3, 7, sizes[0].image},
                                               {14, 1, fixtures::IconGroup(sizes, {7})}};
  Bytes pe = fixtures::Pe(resources);
  // The root resource directory takes a 16-byte header and two 8-byte entries, 32 bytes in all.
  // Cutting at 40 leaves the root whole and ends the file inside the directory that follows it.
  Bytes truncated(pe.begin(), pe.begin() + fixtures::kRsrcFileAt + 40);
  Bytes missingIcon = fixtures::Pe({{3, 8, sizes[0].image}, {14, 1, fixtures::IconGroup(sizes, {7})}});
  Bytes ne = fixtures::Ne(resources);
  Bytes neTruncated(ne.begin(), ne.begin() + 0xA0);
  Bytes neShift = ne;
  neShift[0x80] = 20;
  Bytes ico = fixtures::Ico(sizes);
  Bytes icoOffset = ico;
  // The icon file header is 6 bytes long, and the first entry keeps its image length at 8 and its
  // image offset at 12. This offset points far past the end of the file.
  fixtures::Put32(icoOffset, 6 + 12, 0x7FFFFFF0);
  Bytes icoLength = ico;
  // The image starts at 6 + 16 = 22. Added in 32 bits, 22 + 0xFFFFFFFF wraps to 21, which would
  // seem to lie inside the file, so the bounds check must not overflow.
  fixtures::Put32(icoLength, 6 + 8, 0xFFFFFFFF);
  Bytes icoCount = ico;
  // The header now claims 65535 entries, a directory of 6 + 65535 * 16 = 1048566 bytes, while the
  // file holds one entry.
  fixtures::Put16(icoCount, 4, 0xFFFF);
  Bytes dibHuge = ico;
  // The DIB begins at 22 and its width field lies 4 bytes in. At 4 bits per pixel this width
  // overflows a 32-bit row size.
  fixtures::Put32(dibHuge, 22 + 4, 0x7FFFFFFF);  // width of the DIB
  Bytes dibDepth = ico;
  // The bit count lies 14 bytes into the DIB header, and 5 is not a depth that a DIB can have.
  fixtures::Put16(dibDepth, 22 + 14, 5);
  // The mask of a 32 x 32 DIB is 32 rows of 4 bytes, 128 in all, at the end of the data. Cutting
  // 200 bytes removes the mask and the last 72 bytes of colour rows.
  Bytes dibShort(ico.begin(), ico.end() - 200);
  // The resource root pointing at itself as its type subdirectory: no endless walk.
  Bytes loop = pe;
  // The sum skips the 16-byte directory header, the 8-byte first entry and the 4-byte id of the
  // second. The top bit marks a subdirectory and the other bits are its offset from the root, here
  // 0.
  fixtures::Put32(loop, fixtures::kRsrcFileAt + 16 + 8 + 4, 0x80000000u);
  Bytes rvaOutside = pe;
  size_t rootEntry = fixtures::kRsrcFileAt + 16 + 8 + 4;  // the group type's subdirectory
  // Again a subdirectory by its top bit, but at offset 0xFFF0 from the root, past the end of the
  // resources.
  fixtures::Put32(rvaOutside, rootEntry, 0x8000FFF0u);
  struct Case {
    const char* name;
    Bytes bytes;
  } cases[] = {
      {"notes.txt", Bytes{'h', 'e', 'l', 'l', 'o', '\n'}},
      {"empty", {}},
      {"picture.png", fixtures::Png(4, 4, Plain(kRed))},
      {"truncated.exe", truncated},
      {"missing-icon.exe", missingIcon},
      {"ne-truncated.exe", neTruncated},
      {"ne-shift.exe", neShift},
      {"offset.ico", icoOffset},
      {"length.ico", icoLength},
      {"count.ico", icoCount},
      {"huge.ico", dibHuge},
      {"depth.ico", dibDepth},
      {"short.ico", dibShort},
      {"loop.exe", loop},
      {"outside.exe", rvaOutside},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Extract(Write(c.name, c.bytes)), 1);
  }
  EXPECT_EQ(Extract(dir_ + "/no-such-file.exe"), 1);
  EXPECT_EQ(Extract(dir_), 1);  // a folder
  // An empty and a null path count as a file that cannot be found, so they give 1 and not 0.
  EXPECT_EQ(win::ExtractIcon(0, "", 0), 1);
  EXPECT_EQ(win::ExtractIcon(0, nullptr, 0), 1);
}

TEST_F(ExtractIconTest, EveryCutOfAProgramIsSafe) {
  // Every prefix of a valid file: never a crash or a read past the end (the sanitizer
  // build checks the reads); always a handle, 0 or 1.
  std::vector<fixtures::IconEntry> sizes = {{32, 32, 32, fixtures::Png(32, 32, MarkedFn(32))}};
  std::vector<fixtures::Resource> resources = {{3, 1, sizes[0].image},
                                               {14, 1, fixtures::IconGroup(sizes, {1})}};
  for (const Bytes& whole : {fixtures::Pe(resources), fixtures::Ne(resources), fixtures::Ico(sizes)}) {
    // The step is odd, so successive cuts at 0, 7, 14 and 21 end at each position within a 4-byte
    // field. The first cut is an empty file.
    for (size_t cut = 0; cut < whole.size(); cut += 7) {
      Bytes part(whole.begin(), whole.begin() + static_cast<long>(cut));
      win::HICON h = Extract(Write("cut", part));
      // A cut file may still give an icon if what remains is enough, so the test does not fix the
      // result. It only asks that anything above 1 is a real icon.
      EXPECT_TRUE(h <= 1 || gdi::GetIconImage(h) != nullptr) << cut;
    }
  }
}

TEST_F(ExtractIconTest, CorruptedBytesAreSafe) {
  // Seeded byte corruption of the headers and directories of each kind of file; run
  // under the sanitizers, any read outside the file fails the build.
  std::vector<fixtures::IconEntry> sizes = {{32, 32, 4, fixtures::Dib(32, 32, 4, MarkedFn(32))},
                                            {16, 16, 32, fixtures::Png(16, 16, MarkedFn(16))}};
  std::vector<fixtures::Resource> resources = {{3, 1, sizes[0].image},
                                               {3, 2, sizes[1].image},
                                               {14, 1, fixtures::IconGroup(sizes, {1, 2})}};
  uint32_t seed = 12345;
  // The unsigned arithmetic wraps by definition, so the sequence is the same on every run. The low
  // bits of such a generator repeat quickly, so the top 24 are returned. The seed runs on through
  // all files and rounds, so a failing round is reached again only by replaying those before it.
  auto next = [&seed] { return seed = seed * 1103515245u + 12345u, seed >> 8; };
  for (const Bytes& whole : {fixtures::Pe(resources), fixtures::Ne(resources), fixtures::Ico(sizes)}) {
    for (int round = 0; round < 300; ++round) {
      // Each round starts from the intact file, so at most four bytes differ and damage does not
      // pile up from round to round.
      Bytes b = whole;
      // Mostly the first kilobyte, where the headers and directories are.
      for (int k = 0; k < 4; ++k) {
        // Limiting the position by the file's size keeps the write inside the buffer for files
        // shorter than 1200 bytes.
        size_t at = next() % std::min<size_t>(b.size(), 1200);
        b[at] = static_cast<uint8_t>(next());
      }
      win::HICON h = Extract(Write("mutant", b));
      EXPECT_TRUE(h <= 1 || gdi::GetIconImage(h) != nullptr) << round;
    }
  }
}

TEST_F(ExtractIconTest, IconsAreNewHandlesThatDestroyIconFrees) {
  std::string path = Write("one.ico", fixtures::Ico({{32, 32, 4, fixtures::Dib(32, 32, 4, MarkedFn(32))}}));
  int before = gdi::LiveObjects().icons;
  // Calls the API directly, because Extract would remember the handles and TearDown would destroy
  // them a second time.
  win::HICON a = win::ExtractIcon(0, path.c_str(), 0);
  win::HICON b = win::ExtractIcon(0, path.c_str(), 0);
  EXPECT_GT(a, 1);
  EXPECT_NE(a, b);
  // Counts are compared with the number before, since icons from elsewhere in the process may be
  // alive. Two calls for the same file must add two objects, not share one.
  EXPECT_EQ(gdi::LiveObjects().icons, before + 2);
  win::DestroyIcon(a);
  win::DestroyIcon(b);
  EXPECT_EQ(gdi::LiveObjects().icons, before);
}

// Desktop entries find their icons in a temporary icon theme.
// The data, configuration and home folders all lie in the test's folder, and the desktop
// is a headless one whose XSETTINGS the test sets.
class DesktopEntryIconTest : public ExtractIconTest {
 protected:
  // SetUp and TearDown walk this list in the same order, so saved_[i] belongs to kVariables[i].
  static constexpr const char* kVariables[] = {"XDG_DATA_HOME", "XDG_DATA_DIRS",
                                               "XDG_CONFIG_HOME", "HOME"};
  void SetUp() override {
    // The base part must run first, because the values set below are built from dir_.
    ExtractIconTest::SetUp();
    for (const char* name : kVariables) {
      const char* v = std::getenv(name);
      // An unset variable is kept as nullopt and not as an empty string, so that TearDown can
      // unset it again instead of leaving it set and empty.
      saved_.push_back(v ? std::optional<std::string>(v) : std::nullopt);
    }
    setenv("XDG_DATA_HOME", (dir_ + "/home").c_str(), 1);
    setenv("XDG_DATA_DIRS", (dir_ + "/system").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (dir_ + "/config").c_str(), 1);
    setenv("HOME", (dir_ + "/user").c_str(), 1);
    host::Install(&desktop_);
  }
  void TearDown() override {
    // desktop_ is a member and dies with the fixture, so the host pointer is cleared before that.
    host::Install(nullptr);
    for (size_t i = 0; i < std::size(kVariables); ++i) {
      if (saved_[i]) {
        setenv(kVariables[i], saved_[i]->c_str(), 1);
      } else {
        unsetenv(kVariables[i]);
      }
    }
    ExtractIconTest::TearDown();
  }
  host::HeadlessHost desktop_;
  // Takes a whole line such as "Icon=name", so a test can also vary the spacing or leave the key
  // out. Each call writes a new numbered file. The action group at the end has an Icon of its own,
  // which must not be taken for the entry's.
  std::string Entry(const std::string& icon) {
    return WriteText("app" + std::to_string(++entries_) + ".desktop",
                     "[Desktop Entry]\nType=Application\nName=App\nExec=app %U\n" + icon +
                         "\n[Desktop Action New]\nIcon=wrong-one\n");
  }
  std::vector<std::optional<std::string>> saved_;
  int entries_ = 0;
};

TEST_F(DesktopEntryIconTest, AbsoluteIconPaths) {
  std::string png = Write("pics/app.png", fixtures::Png(64, 64, MarkedFn(64)));
  ExpectMarked(Extract(Entry("Icon=" + png)));
  std::string ico = Write("pics/app.ico", fixtures::Ico({{32, 32, 4, fixtures::Dib(32, 32, 4, MarkedFn(32))}}));
  // Blanks around the equals sign and after the value are not part of the path. Kept in, they
  // would name a file that does not exist.
  ExpectMarked(Extract(Entry("Icon = " + ico + "  ")));
}

TEST_F(DesktopEntryIconTest, ThemeLookupTakesTheSizeNearest32) {
  const std::string theme = "system/icons/hicolor/";
  // There is no index here, so the folder names give the sizes. 16 and 48 are both 16 away from 32
  // and the larger is taken; 256 is 224 away.
  Write(theme + "16x16/apps/trelvio-test-app.png", fixtures::Png(16, 16, Plain(kLime)));
  Write(theme + "48x48/apps/trelvio-test-app.png", fixtures::Png(48, 48, MarkedFn(48)));
  Write(theme + "256x256/apps/trelvio-test-app.png", fixtures::Png(256, 256, Plain(kCyan)));
  ExpectMarked(Extract(Entry("Icon=trelvio-test-app")));
  // An exact 32 in the user's own theme wins, and a name may carry ".png".
  Write("home/icons/hicolor/32x32/apps/trelvio-test-app.png", fixtures::Png(32, 32, Plain(kWhite)));
  // The same process has already looked this name up, so the result also depends on noticing the
  // folder made since then.
  win::HICON h = Extract(Entry("Icon=trelvio-test-app.png"));
  ASSERT_GT(h, 1);
  EXPECT_EQ(Pixel(h, 3, 3), static_cast<long>(kWhite));
}

TEST_F(DesktopEntryIconTest, ThemeIndexDeclaresTheFolders) {
  const std::string theme = "system/icons/hicolor/";
  // The folder names carry no size, so it must come from the index: 40 is 8 away from 32 and 16 is
  // 16 away. The unlisted 32x32 folder would be an exact match, and its cyan picture would show if
  // it were used.
  WriteText(theme + "index.theme",
            "[Icon Theme]\nName=Hicolor\nDirectories=small/apps,big/apps\n\n"
            "[small/apps]\nSize=16\n\n[big/apps]\nSize=40\n");
  Write(theme + "small/apps/indexed.png", fixtures::Png(16, 16, Plain(kLime)));
  Write(theme + "big/apps/indexed.png", fixtures::Png(40, 40, MarkedFn(40)));
  // Not listed in the index: never looked at.
  Write(theme + "32x32/apps/indexed.png", fixtures::Png(32, 32, Plain(kCyan)));
  ExpectMarked(Extract(Entry("Icon=indexed")));
}

TEST_F(DesktopEntryIconTest, LegacyPixmapsAndMissingIcons) {
  // This picture lies directly in the icons folder and belongs to no theme.
  Write("system/icons/legacy-only.png", fixtures::Png(32, 32, MarkedFn(32)));
  ExpectMarked(Extract(Entry("Icon=legacy-only")));
  // A desktop entry whose icon cannot be found gives 0, like a program without icons, and not the
  // 1 of a missing file.
  EXPECT_EQ(Extract(Entry("Icon=trelvio-no-such-icon")), 0);
  EXPECT_EQ(Extract(Entry("Name=NoIconKey")), 0);
  EXPECT_EQ(Extract(Entry("Icon=../../../etc/passwd")), 0);
  // Only the PNG signature and two more bytes: enough to be taken for a PNG, but not to be
  // decoded.
  Write("pics/bad.png", Bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0});
  EXPECT_EQ(Extract(Entry("Icon=" + dir_ + "/pics/bad.png")), 0);
}

// The marked picture as an SVG drawn on whole pixels at 32, and as an XPM.
std::string MarkedSvg() {
  // At its natural 64 x 64 each drawing unit covers two pixels, at 32 exactly one. No shape covers
  // column 31, so it stays transparent. The yellow square comes last, since later shapes paint
  // over earlier ones, and crispEdges keeps blended colours away from the borders.
  return "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='64' viewBox='0 0 32 32'"
         " shape-rendering='crispEdges'>"
         "<rect x='0' y='0' width='31' height='16' fill='#ff0000'/>"
         "<rect x='0' y='16' width='31' height='16' fill='#0000ff'/>"
         "<rect x='0' y='0' width='1' height='1' fill='#ffff00'/></svg>";
}
std::string MarkedXpm(int side) {
  // The first string of an XPM gives width, height, number of colours and characters per pixel,
  // here 4 colours of one character each. A space stands for None, the transparent colour.
  std::string x = "/* XPM */\nstatic char *marked[] = {\n\"" + std::to_string(side) + " " +
                  std::to_string(side) + " 4 1\",\n\"  c None\",\n\"r c #FF0000\",\n"
                  "\"b c #0000FF\",\n\"y c #FFFF00\",\n";
  for (int y = 0; y < side; ++y) {
    x += '"';
    for (int col = 0; col < side; ++col) {
      const uint32_t c = Marked(col, y, side);
      // Transparency is tested first: a transparent pixel is 0 and would otherwise fall through to
      // the last choice, blue.
      x += (c >> 24) == 0 ? ' ' : (c & 0xFFFFFF) == kYellow ? 'y' : (c & 0xFFFFFF) == kRed ? 'r' : 'b';
    }
    x += y + 1 < side ? "\",\n" : "\"\n";
  }
  return x + "};\n";
}

// Fancy, the user's theme, inherits from Base, which inherits back from Fancy and from
// Plain; hicolor comes last. Each holds some of the icons.
class IconThemeTest : public DesktopEntryIconTest {
 protected:
  // Fancy lies in the user's data folder and the other themes in the system one. Because Fancy and
  // Base inherit from each other, a look-up must remember the themes it has visited, or it would
  // never get to Plain and hicolor. Base's scalable folder has Size 48 but serves 8 to 512, so it
  // counts as an exact match for 32.
  void SetUp() override {
    DesktopEntryIconTest::SetUp();
    WriteText("home/icons/Fancy/index.theme",
              "[Icon Theme]\nName=Fancy\nInherits=Base\nDirectories=16x16/apps,32x32/apps\n"
              "[16x16/apps]\nSize=16\nType=Fixed\n[32x32/apps]\nSize=32\nType=Fixed\n");
    WriteText("system/icons/Base/index.theme",
              "[Icon Theme]\nName=Base\nInherits=Fancy,Plain\n"
              "Directories=32x32/apps,48x48/apps,scalable/apps\n"
              "[32x32/apps]\nSize=32\nType=Fixed\n[48x48/apps]\nSize=48\nType=Fixed\n"
              "[scalable/apps]\nSize=48\nType=Scalable\nMinSize=8\nMaxSize=512\n");
    WriteText("system/icons/Plain/index.theme",
              "[Icon Theme]\nName=Plain\nDirectories=apps\n[apps]\nSize=32\n");
    WriteText("system/icons/hicolor/index.theme",
              "[Icon Theme]\nName=Hicolor\nDirectories=32x32/apps,48x48/apps\n"
              "[32x32/apps]\nSize=32\nType=Threshold\n[48x48/apps]\nSize=48\nType=Threshold\n");
    desktop_.SetDesktopSetting("Net/IconThemeName", "Fancy");
  }
  long Colour(const std::string& icon) {
    win::HICON h = Extract(Entry("Icon=" + icon));
    // -2 means that no icon was found, apart from the -1 that Pixel gives for a transparent pixel.
    // The point (8, 8) lies in the red half of the marked picture, so red also stands for that
    // picture in the tests below.
    return h > 1 ? Pixel(h, 8, 8) : -2;
  }
};

TEST_F(IconThemeTest, TheUsersThemeThenWhatItInheritsThenHicolorThenPixmaps) {
  // Cyan is the wrong answer in this test. It fills exact 32-pixel pictures in Base and hicolor
  // that must lose to Fancy's 16 and Base's 48, and a hicolor picture that must lose to Plain's.
  Write("home/icons/Fancy/16x16/apps/small-in-fancy.png", fixtures::Png(16, 16, Plain(kLime)));
  Write("system/icons/Base/32x32/apps/small-in-fancy.png", fixtures::Png(32, 32, Plain(kCyan)));
  Write("system/icons/Base/48x48/apps/in-base.png", fixtures::Png(48, 48, Plain(kRed)));
  Write("system/icons/hicolor/32x32/apps/in-base.png", fixtures::Png(32, 32, Plain(kCyan)));
  Write("system/icons/Plain/apps/in-plain.png", fixtures::Png(32, 32, Plain(kBlue)));
  Write("system/icons/hicolor/48x48/apps/in-plain.png", fixtures::Png(48, 48, Plain(kCyan)));
  Write("system/icons/hicolor/48x48/apps/in-hicolor.png", fixtures::Png(48, 48, Plain(kWhite)));
  Write("system/icons/in-folder.png", fixtures::Png(32, 32, Plain(kYellow)));
  const struct {
    const char* icon;
    long colour;
  } cases[] = {
      // The first theme that has the name wins, whatever its sizes.
      {"small-in-fancy", static_cast<long>(kLime)},
      {"in-base", static_cast<long>(kRed)},
      {"in-plain", static_cast<long>(kBlue)},
      {"in-hicolor", static_cast<long>(kWhite)},
      {"in-folder", static_cast<long>(kYellow)},
      {"in-nothing", -2},
  };
  for (const auto& c : cases) EXPECT_EQ(Colour(c.icon), c.colour) << c.icon;
}

TEST_F(IconThemeTest, SvgAndXpmIconsAreDrawnThroughTheImageLibrary) {
  WriteText("system/icons/Base/scalable/apps/vector-app.svg", MarkedSvg());
  WriteText("home/icons/Fancy/32x32/apps/pixmap-app.xpm", MarkedXpm(32));
  WriteText("system/icons/Base/48x48/apps/big-pixmap.xpm", MarkedXpm(48));
  ExpectMarked(Extract(Entry("Icon=vector-app")));
  ExpectMarked(Extract(Entry("Icon=pixmap-app")));
  ExpectMarked(Extract(Entry("Icon=big-pixmap")));
  ExpectMarked(Extract(Entry("Icon=" + dir_ + "/system/icons/Base/scalable/apps/vector-app.svg")));
  WriteText("pics/broken.svg", "<svg");
  EXPECT_EQ(Extract(Entry("Icon=" + dir_ + "/pics/broken.svg")), 0);
}

// A picture that is not 32 x 32, square or not, is scaled to the icon's 32 x 32 whole: its
// top half red and its bottom half blue show as such.
TEST_F(IconThemeTest, APixmapOfAnyShapeIsScaledToTheIcon) {
  // Cropping would show here: the first 32 rows of the 32 x 64 picture are all red, so icon row 20
  // would be red, while scaling takes it from source row 40, which is blue. Borders added to keep
  // the proportions of 64 x 32 would leave icon row 4 empty.
  const struct {
    int width, height;
  } shapes[] = {{32, 64}, {32, 16}, {64, 32}, {16, 16}, {32, 32}};
  for (const auto& shape : shapes) {
    std::string x = "/* XPM */\nstatic char *halves[] = {\n\"" + std::to_string(shape.width) +
                    " " + std::to_string(shape.height) + " 2 1\",\n\"r c #FF0000\",\n" +
                    "\"b c #0000FF\",\n";
    for (int y = 0; y < shape.height; ++y)
      x += "\"" + std::string(static_cast<size_t>(shape.width), y < shape.height / 2 ? 'r' : 'b') +
           (y + 1 < shape.height ? "\",\n" : "\"\n");
    const std::string name = "pics/halves-" + std::to_string(shape.width) + "x" +
                             std::to_string(shape.height) + ".xpm";
    WriteText(name, x + "};\n");
    const win::HICON h = Extract(Entry("Icon=" + dir_ + "/" + name));
    ASSERT_GT(h, 1) << name;
    EXPECT_EQ(Pixel(h, 8, 4), static_cast<long>(kRed)) << name;
    EXPECT_EQ(Pixel(h, 24, 12), static_cast<long>(kRed)) << name;
    EXPECT_EQ(Pixel(h, 8, 20), static_cast<long>(kBlue)) << name;
    EXPECT_EQ(Pixel(h, 24, 28), static_cast<long>(kBlue)) << name;
  }
}

TEST_F(IconThemeTest, AScalableFolderServes32BeforeTheNearestFixedSize) {
  // The index lists 48x48/apps before scalable/apps, so order alone would give plain red. The
  // scalable folder must win because its range includes 32, while the fixed one is 16 away.
  Write("system/icons/Base/48x48/apps/both.png", fixtures::Png(48, 48, Plain(kRed)));
  WriteText("system/icons/Base/scalable/apps/both.svg", MarkedSvg());
  ExpectMarked(Extract(Entry("Icon=both")));
}

TEST_F(IconThemeTest, TheThemeNameComesFromXSettingsElseGtk) {
  Write("home/icons/Fancy/32x32/apps/themed.png", fixtures::Png(32, 32, Plain(kLime)));
  Write("system/icons/Other/32x32/apps/themed.png", fixtures::Png(32, 32, Plain(kRed)));
  Write("system/icons/hicolor/32x32/apps/themed.png", fixtures::Png(32, 32, Plain(kCyan)));
  // A name from XSETTINGS wins, and an empty one passes the choice to GTK's file, where quotes
  // around the value are dropped. A file with only the widget theme's key, or a name that is a
  // path, leaves hicolor, which is cyan.
  const struct {
    const char* xsettings;
    const char* gtk3;  // settings.ini's [Settings] group
    long colour;
  } cases[] = {
      {"Fancy", "gtk-icon-theme-name = Other", static_cast<long>(kLime)},
      {"", "gtk-icon-theme-name = Other", static_cast<long>(kRed)},
      {"", "gtk-icon-theme-name=\"Fancy\"", static_cast<long>(kLime)},
      {"", "gtk-theme-name = Fancy", static_cast<long>(kCyan)},
      {"../../../etc", "", static_cast<long>(kCyan)},
  };
  for (const auto& c : cases) {
    // Both sources change between look-ups in one process, so a theme name remembered from the
    // previous case would give the wrong colour.
    desktop_.SetDesktopSetting("Net/IconThemeName", c.xsettings);
    WriteText("config/gtk-3.0/settings.ini", std::string("[Settings]\n") + c.gtk3 + "\n");
    EXPECT_EQ(Colour("themed"), c.colour) << c.xsettings << " / " << c.gtk3;
  }
}

// The theme's folders are searched in the order its index lists them, each in every base
// folder, before the next: Base lists 32x32/apps before scalable/apps, both right for 32.
TEST_F(IconThemeTest, AFolderListedEarlierWinsInAnyBaseFolder) {
  // The SVG lies in the user's folder, which is searched before the system one. Going through one
  // base folder completely before the next would find it first and give red.
  Write("system/icons/Base/32x32/apps/listed.png", fixtures::Png(32, 32, Plain(kBlue)));
  WriteText("home/icons/Base/scalable/apps/listed.svg", MarkedSvg());
  EXPECT_EQ(Colour("listed"), static_cast<long>(kBlue));
}

TEST_F(IconThemeTest, ThemesInTheHomeIconsFolderComeFirst) {
  Write("user/.icons/Fancy/32x32/apps/homed.png", fixtures::Png(32, 32, Plain(kBlue)));
  Write("home/icons/Fancy/32x32/apps/homed.png", fixtures::Png(32, 32, Plain(kRed)));
  EXPECT_EQ(Colour("homed"), static_cast<long>(kBlue));
}

// A list without SVG or XPM icons never maps the image library; the first such icon does.
TEST_F(IconThemeTest, TheImageLibraryIsLoadedOnlyForAnIconThatNeedsIt) {
  Write("system/icons/Base/32x32/apps/raster.png", fixtures::Png(32, 32, Plain(kRed)));
  WriteText("system/icons/Base/scalable/apps/vector.svg", MarkedSvg());
  // Asks the kernel which files are mapped into this process, so the answer does not rest on the
  // loader's own record.
  auto mapped = [] {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
      if (line.find("libgdk_pixbuf") != std::string::npos) return true;
    return false;
  };
  // The child begins with the parent's mappings, so its first check tells whether the library was
  // already there. The look-ups then run in the child, and what they load does not stay in the
  // test process.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // A fresh process: nothing of an earlier test is loaded in it.
    int status = 0;
    // GoogleTest failures noted in the child would not reach the parent, so each check sets one
    // bit of the exit status. All five together make 31, which fits the 8 bits that waitpid hands
    // over.
    if (mapped()) status |= 1;
    if (win::ExtractIcon(0, Entry("Icon=raster").c_str(), 0) <= 1) status |= 2;
    if (mapped() || shell::PixbufLibraryLoaded()) status |= 4;
    if (win::ExtractIcon(0, Entry("Icon=vector").c_str(), 0) <= 1) status |= 8;
    if (!mapped()) status |= 16;
    // _exit skips the exit handlers and leaves no chance for TearDown to run in the child, which
    // would delete the folder that the parent still uses.
    _exit(status);
  }
  int status = -1;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // A child killed by a signal has no exit status to read, so a crash must be told apart before
  // the bits are looked at.
  ASSERT_TRUE(WIFEXITED(status));
  const int bits = WEXITSTATUS(status);
  if (bits & 1) GTEST_SKIP() << "the image library was loaded before the test began";
  EXPECT_EQ(bits & 2, 0) << "the PNG icon";
  EXPECT_EQ(bits & 4, 0) << "a PNG icon loaded the image library";
  EXPECT_EQ(bits & 8, 0) << "the SVG icon";
  EXPECT_EQ(bits & 16, 0) << "the SVG icon did not use the image library";
}

// Each theme is read once, and again only where it changed on disk: a look-up sees an
// icon added or removed, a folder made, an index rewritten.
TEST_F(IconThemeTest, ThemesAreReadOnceAndAgainWhereTheyChanged) {
  Write("system/icons/Base/48x48/apps/kept.png", fixtures::Png(48, 48, Plain(kCyan)));
  Write("system/icons/Base/32x32/apps/other.png", fixtures::Png(32, 32, Plain(kBlue)));
  // Installed long ago: nothing in the themes changed in the last moments.
  const auto past = fs::file_time_type::clock::now() - std::chrono::hours(1);
  // Setting a file's time does not touch the time of its folder, so the order in which the entries
  // are visited does not matter.
  for (const auto& e : fs::recursive_directory_iterator(dir_)) fs::last_write_time(e.path(), past);
  // The counters may already include reads by earlier look-ups in this process, so only
  // differences are compared.
  const auto before = shell::ThemeCacheCountsForTests();
  EXPECT_EQ(Colour("kept"), static_cast<long>(kCyan));
  const auto first = shell::ThemeCacheCountsForTests();
  // Four reads for four themes: the circle between Fancy and Base must not cause a second read of
  // either.
  EXPECT_EQ(first.indexReads - before.indexReads, 4u) << "Fancy, Base, Plain and hicolor";
  EXPECT_EQ(Colour("kept"), static_cast<long>(kCyan));
  EXPECT_EQ(Colour("other"), static_cast<long>(kBlue));
  // A name that is nowhere makes the look-up pass through every theme, so it would show up below
  // if a failed search caused new reads.
  EXPECT_EQ(Colour("missing"), -2);
  const auto again = shell::ThemeCacheCountsForTests();
  EXPECT_EQ(again.indexReads, first.indexReads) << "nothing changed, nothing read";
  EXPECT_EQ(again.folderScans, first.folderScans);

  // The steps build on one another and each starts from the files the last one left. Adding or
  // removing a picture must be noticed without reading an index; only the last step rewrites one.
  struct Step {
    const char* what;
    std::function<void()> change;
    long colour;  // of "kept" afterwards
    bool indexRead;
  } steps[] = {
      {"an exact size added to a folder listed",
       [&] { Write("system/icons/Base/32x32/apps/kept.png", fixtures::Png(32, 32, Plain(kLime))); },
       static_cast<long>(kLime), false},
      {"and taken away again", [&] { fs::remove(dir_ + "/system/icons/Base/32x32/apps/kept.png"); },
       static_cast<long>(kCyan), false},
      {"a folder made on the way to a listed one",
       [&] { WriteText("system/icons/Base/scalable/apps/kept.svg", MarkedSvg()); },
       static_cast<long>(kRed), false},  // the marked picture is red at (8, 8)
      {"an index that lists another folder",
       [&] {
         // From here Fancy lists a folder of its own that holds the icon, and Fancy comes before
         // Base, so white replaces the red from the step before.
         WriteText("home/icons/Fancy/index.theme",
                   "[Icon Theme]\nName=Fancy\nInherits=Base\nDirectories=mine\n[mine]\nSize=32\n");
         Write("home/icons/Fancy/mine/kept.png", fixtures::Png(32, 32, Plain(kWhite)));
       },
       static_cast<long>(kWhite), true},
  };
  for (const Step& step : steps) {
    const auto at = shell::ThemeCacheCountsForTests();
    step.change();
    EXPECT_EQ(Colour("kept"), step.colour) << step.what;
    EXPECT_EQ(shell::ThemeCacheCountsForTests().indexReads > at.indexReads, step.indexRead)
        << step.what;
  }
}

// A theme that is not there at a look-up, and is made afterwards without an index, is
// found at the next one.
TEST_F(IconThemeTest, AThemeMadeAfterALookUpIsFound) {
  desktop_.SetDesktopSetting("Net/IconThemeName", "Late");
  // This look-up finds no such theme in any base folder. Its absence must not be remembered for
  // good, or the next one would miss the new folder.
  EXPECT_EQ(Colour("late-icon"), -2);
  Write("home/icons/Late/32x32/apps/late-icon.png", fixtures::Png(32, 32, Plain(kLime)));
  EXPECT_EQ(Colour("late-icon"), static_cast<long>(kLime));
}

// A FIFO or a device where a picture, an index or GTK's settings should be is never
// opened for reading: nobody writes to it, and the look-up would wait for ever.
TEST_F(IconThemeTest, AFifoInPlaceOfAFileIsNeverWaitedOn) {
  Write("system/icons/hicolor/32x32/apps/beside.png", fixtures::Png(32, 32, Plain(kLime)));
  ASSERT_EQ(mkfifo((dir_ + "/pipe.png").c_str(), 0600), 0);
  fs::create_directories(dir_ + "/system/icons/Plain");
  // SetUp put an ordinary index here, and mkfifo fails if the name is taken.
  fs::remove(dir_ + "/system/icons/Plain/index.theme");
  ASSERT_EQ(mkfifo((dir_ + "/system/icons/Plain/index.theme").c_str(), 0600), 0);
  fs::create_directories(dir_ + "/system/icons/hicolor/48x48/apps");
  ASSERT_EQ(mkfifo((dir_ + "/system/icons/hicolor/48x48/apps/piped.png").c_str(), 0600), 0);
  fs::create_directories(dir_ + "/config/gtk-3.0");
  ASSERT_EQ(mkfifo((dir_ + "/config/gtk-3.0/settings.ini").c_str(), 0600), 0);
  ASSERT_EQ(mkfifo((dir_ + "/piped.desktop").c_str(), 0600), 0);
  // The entries are written before the fork, so the child has nothing to do but the look-ups.
  const std::string byPath = Entry("Icon=" + dir_ + "/pipe.png");
  const std::string byName = Entry("Icon=piped");
  const std::string beside = Entry("Icon=beside");
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // If a look-up does block, the signal kills the child after ten seconds. The parent then sees
    // a child that did not exit normally, instead of waiting in waitpid without end.
    alarm(10);
    int status = 0;
    if (win::ExtractIcon(0, byPath.c_str(), 0) != 0) status |= 1;
    if (win::ExtractIcon(0, byName.c_str(), 0) != 0) status |= 2;
    // This search passes Plain, whose index is a FIFO, on its way to hicolor. A theme that cannot
    // be read must be passed over and not end the search.
    if (win::ExtractIcon(0, beside.c_str(), 0) <= 1) status |= 4;
    desktop_.SetDesktopSetting("Net/IconThemeName", "");  // GTK's settings are read now
    if (win::ExtractIcon(0, beside.c_str(), 0) <= 1) status |= 8;
    // Given directly, a FIFO is like a damaged or missing file and gives 1. Named by a desktop
    // entry, as in the first two checks, it leaves the entry without an icon and gives 0.
    if (win::ExtractIcon(0, (dir_ + "/pipe.png").c_str(), 0) != 1) status |= 16;
    if (win::ExtractIcon(0, (dir_ + "/piped.desktop").c_str(), 0) != 1) status |= 32;
    // Reading /dev/zero would not block but would never reach an end either, so devices have to be
    // turned away before any reading.
    if (win::ExtractIcon(0, "/dev/zero", 0) != 1) status |= 64;
    _exit(status);
  }
  int status = -1;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "stopped by the alarm: something waited on a FIFO";
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(ThemeIndex, FoldersWithTheirKindsAndTheInheritedThemes) {
  const std::string index =
      "[Icon Theme]\nName=T\nInherits= Base , hicolor\n"
      "Directories=16x16/apps,scalable/apps,48x48/apps,unsized,missing\n"
      "ScaledDirectories=32x32@2/apps\n"
      "[16x16/apps]\nSize=16\nType=Fixed\n"
      "[scalable/apps]\nSize=64\nType=Scalable\nMinSize=16\nMaxSize=256\n"
      "[48x48/apps]\nSize=48\nThreshold=4\n"
      "[32x32@2/apps]\nSize=32\nScale=2\nType=Fixed\n"
      "[unsized]\nType=Fixed\n";
  const std::vector<shell::ThemeFolder> f = shell::ParseThemeIndex(index);
  // Six folders are named but four remain: "unsized" has no Size and "missing" has no group of its
  // own. The scaled folder comes after the ordinary ones, at index 3.
  ASSERT_EQ(f.size(), 4u);
  EXPECT_EQ(f[0].path, "16x16/apps");
  EXPECT_EQ(f[1].kind, shell::ThemeFolder::Kind::Scalable);
  EXPECT_EQ(f[1].maxSize, 256);
  EXPECT_EQ(f[2].kind, shell::ThemeFolder::Kind::Threshold);
  EXPECT_EQ(f[2].threshold, 4);
  EXPECT_EQ(f[3].scale, 2);
  EXPECT_EQ(shell::ParseThemeInherits(index), (std::vector<std::string>{"Base", "hicolor"}));

  const struct {
    size_t folder;
    bool matches32;
    int distance;
  } cases[] = {{0, false, 16}, {1, true, 0}, {2, false, 16}, {3, false, 32}};
  // The third folder serves 48 give or take 4, so 32 is outside and its distance is 48 - 32 = 16.
  // The scaled one is drawn at 32 * 2 = 64 pixels, which is 32 away.
  for (const auto& c : cases) {
    EXPECT_EQ(shell::FolderMatchesSize(f[c.folder], 32), c.matches32) << f[c.folder].path;
    EXPECT_EQ(shell::FolderSizeDistance(f[c.folder], 32), c.distance) << f[c.folder].path;
  }
  EXPECT_TRUE(shell::FolderMatchesSize(f[2], 44)) << "within the threshold";
}

// Which sizes a folder of each kind serves, and how far off the others are, at each end of
// its range: a fixed folder its size, a scalable one MinSize to MaxSize, a threshold one
// its size give or take the threshold.
TEST(ThemeIndex, EachKindOfFolderAtTheEndsOfItsSizes) {
  const std::vector<shell::ThemeFolder> f = shell::ParseThemeIndex(
      "[Icon Theme]\nName=T\nDirectories=fixed,scalable,threshold,scaled\n"
      "[fixed]\nSize=32\nType=Fixed\n"
      "[scalable]\nSize=64\nType=Scalable\nMinSize=16\nMaxSize=256\n"
      "[threshold]\nSize=48\nThreshold=4\n"
      "[scaled]\nSize=16\nScale=2\nType=Fixed\n");
  ASSERT_EQ(f.size(), 4u);
  // Outside its range a threshold folder is measured from its size and not from the nearer edge:
  // 43 is 48 - 43 = 5 away, though the edge is at 44. A scalable folder is measured from MinSize
  // or MaxSize, so 15 and 257 are both 1 away. The scaled folder has 16 * 2 = 32 pixels, so its
  // distance to 32 is 0, yet it does not match because its scale is not 1.
  const struct {
    size_t folder;
    int size;
    bool matches;
    int distance;
  } cases[] = {
      {0, 31, false, 1},   {0, 32, true, 0},   {0, 33, false, 1},
      {1, 15, false, 1},   {1, 16, true, 0},   {1, 17, true, 0},
      {1, 255, true, 0},   {1, 256, true, 0},  {1, 257, false, 1},
      {2, 43, false, 5},   {2, 44, true, 0},   {2, 45, true, 0},   // the lower edge
      {2, 51, true, 0},    {2, 52, true, 0},   {2, 53, false, 5},  // the upper edge
      {3, 16, false, 16},  {3, 32, false, 0},  {3, 33, false, 1},  // drawn for twice our pixels
  };
  for (const auto& c : cases) {
    const shell::ThemeFolder& folder = f[c.folder];
    EXPECT_EQ(shell::FolderMatchesSize(folder, c.size), c.matches) << folder.path << " " << c.size;
    EXPECT_EQ(shell::FolderSizeDistance(folder, c.size), c.distance) << folder.path << " " << c.size;
  }
}

}  // namespace
