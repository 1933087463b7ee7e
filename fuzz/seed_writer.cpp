// Writes the binary seeds of the fuzz targets with the tests' own builders: icon images
// (DIB at each depth, PNG), icon files, Windows programs in the PE and NE formats, and the
// desktop's XSETTINGS in both byte orders.
//    usage: fuzz_seed_writer OUT_DIR    (makes OUT_DIR/ico_file, executable, icon_image,
//                                        xsettings)
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/shell/icon_fixtures.h"

namespace {

using fixtures::Bytes;

bool Write(const std::string& path, const Bytes& b) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(b.data(), 1, b.size(), f) == b.size();
  return std::fclose(f) == 0 && ok;
}

// Quarters of four VGA colours and a transparent corner, so every depth keeps them.
uint32_t Quarters(int x, int y) {
  if (x < 4 && y < 4) return 0x00000000;
  const uint32_t colours[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
  return colours[(x >= 16 ? 1 : 0) + (y >= 16 ? 2 : 0)];
}

// An XSETTINGS property: a string, an integer and a colour setting, in the byte order
// its first byte names.
Bytes XSettings(bool msbFirst) {
  Bytes out;
  auto n = [&](uint32_t v, int width) {
    for (int i = 0; i < width; ++i) {
      const int shift = 8 * (msbFirst ? width - 1 - i : i);
      out.push_back(static_cast<uint8_t>(v >> shift));
    }
  };
  auto padded = [&](const std::string& text) {
    out.insert(out.end(), text.begin(), text.end());
    out.resize(out.size() + (4 - text.size() % 4) % 4, 0);
  };
  auto header = [&](uint8_t type, const std::string& name) {
    out.push_back(type);
    out.push_back(0);
    n(static_cast<uint32_t>(name.size()), 2);
    padded(name);
    n(0, 4);
  };
  out.push_back(msbFirst ? 1 : 0);
  out.resize(4, 0);
  n(3, 4);  // serial
  n(3, 4);  // settings
  header(1, "Net/IconThemeName");
  n(7, 4);
  padded("Adwaita");
  header(0, "Xft/DPI");
  n(192 * 1024, 4);
  header(2, "Gtk/Color");
  n(0xFFFF, 2);
  n(0, 2);
  n(0x8000, 2);
  n(0xFFFF, 2);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUT_DIR\n", argv[0]);
    return 2;
  }
  const std::string out = argv[1];
  for (const char* d : {"ico_file", "executable", "icon_image", "xsettings"})
    std::filesystem::create_directories(out + "/" + d);

  std::vector<std::pair<std::string, Bytes>> seeds;
  std::vector<fixtures::IconEntry> sizes;
  for (int bits : {1, 4, 8, 24, 32}) {
    Bytes dib = fixtures::Dib(32, 32, bits, Quarters);
    seeds.push_back({"icon_image/dib" + std::to_string(bits), dib});
    seeds.push_back({"ico_file/dib" + std::to_string(bits) + ".ico",
                     fixtures::Ico({{32, 32, bits, dib}})});
  }
  const Bytes png = fixtures::Png(32, 32, Quarters);
  seeds.push_back({"icon_image/png", png});
  seeds.push_back({"ico_file/png.ico", fixtures::Ico({{32, 32, 32, png}})});
  sizes = {{16, 16, 4, fixtures::Dib(16, 16, 4, Quarters)},
           {32, 32, 8, fixtures::Dib(32, 32, 8, Quarters)}};
  seeds.push_back({"ico_file/two-sizes.ico", fixtures::Ico(sizes)});
  const std::vector<fixtures::Resource> resources = {
      {3, 1, sizes[0].image}, {3, 2, sizes[1].image}, {14, 1, fixtures::IconGroup(sizes, {1, 2})}};
  seeds.push_back({"executable/pe32.exe", fixtures::Pe(resources)});
  seeds.push_back({"executable/pe64.exe", fixtures::Pe(resources, true)});
  seeds.push_back({"executable/ne.exe", fixtures::Ne(resources)});
  seeds.push_back({"executable/dos.exe", fixtures::DosHeader(0x40)});
  seeds.push_back({"xsettings/lsb", XSettings(false)});
  seeds.push_back({"xsettings/msb", XSettings(true)});

  for (const auto& [name, bytes] : seeds) {
    if (!Write(out + "/" + name, bytes)) {
      std::fprintf(stderr, "fuzz_seed_writer: cannot write %s/%s\n", out.c_str(), name.c_str());
      return 1;
    }
  }
  return 0;
}
