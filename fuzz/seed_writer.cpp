// Writes the binary seeds of the fuzz targets with the tests' own builders: icon images
// (DIB at each depth, PNG), icon files, and Windows programs in the PE and NE formats.
//    usage: fuzz_seed_writer OUT_DIR    (makes OUT_DIR/ico_file, executable, icon_image)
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

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUT_DIR\n", argv[0]);
    return 2;
  }
  const std::string out = argv[1];
  for (const char* d : {"ico_file", "executable", "icon_image"})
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

  for (const auto& [name, bytes] : seeds) {
    if (!Write(out + "/" + name, bytes)) {
      std::fprintf(stderr, "fuzz_seed_writer: cannot write %s/%s\n", out.c_str(), name.c_str());
      return 1;
    }
  }
  return 0;
}
