// rescomp: compiles the resource sources into one C++ file.
//
//   rescomp --out module.cpp [--preview DIR] FILE...
//
// Files ending in .dlg are dialog templates; every other file is a picture. Any mistake
// stops the build with "file:line: message".
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>

#include "tools/rescomp/resource_source.h"

namespace {

// Turns the sources named on the command line into one generated module and, if asked, preview
// images. main reads each file whole, hands it to a parser chosen by the file's ending, and checks
// its name against those already seen. Output starts only after every source has been accepted, so
// a mistake in the last one leaves the old module untouched. Failures travel as exceptions to
// main, which prints them and returns 1.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path + ": cannot read");
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool EndsWith(const std::string& s, const std::string& tail) {
  // The length test must come first: for a shorter name the subtraction would wrap round to a huge
  // position and compare would throw.
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

std::string Upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// Two resources of one kind may not share a name (names compare case-insensitively).
void CheckUnique(std::set<std::string>& seen, rescomp::Kind kind, const rescomp::ResourceName& name,
                 const std::string& file) {
  // The kind is part of the key, so an icon and a cursor may share a name. Upper folds ASCII
  // letters only.
  std::string key = std::string(rescomp::KindName(kind)) + ":" + Upper(name.Describe());
  if (!seen.insert(key).second)
    throw rescomp::SourceError(file, 1, std::string(rescomp::KindName(kind)) + " " +
                                            name.Describe() + " is defined twice");
}

std::string PreviewName(const rescomp::PictureSource& p) {
  std::string n = p.name.text.empty() ? std::to_string(p.name.number) : p.name.text;
  std::string kind = rescomp::KindName(p.kind);
  // tolower is undefined for negative values, hence the cast to unsigned char.
  for (char& c : kind) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return kind + "-" + n + ".png";
}

}  // namespace

int main(int argc, char** argv) {
  std::string out, preview;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // An option that comes last without its value fails this test and, as it starts with a dash,
    // ends in the usage message.
    if (a == "--out" && i + 1 < argc) {
      out = argv[++i];
    } else if (a == "--preview" && i + 1 < argc) {
      preview = argv[++i];
    } else if (!a.empty() && a[0] == '-') {
      std::cerr << "usage: rescomp [--out FILE.cpp] [--preview DIR] SOURCE...\n";
      return 2;
    } else {
      files.push_back(a);
    }
  }
  try {
    std::vector<rescomp::PictureSource> pictures;
    std::vector<rescomp::DialogSource> dialogs;
    std::set<std::string> seen;
    for (const std::string& f : files) {
      std::string text = ReadAll(f);
      if (EndsWith(f, ".dlg")) {
        dialogs.push_back(rescomp::ParseDialog(f, text));
        CheckUnique(seen, rescomp::Kind::Dialog, dialogs.back().name, f);
      } else {
        pictures.push_back(rescomp::ParsePicture(f, text));
        CheckUnique(seen, pictures.back().kind, pictures.back().name, f);
      }
    }
    // Without --out the sources are still parsed and checked, but no module is generated.
    if (!out.empty()) {
      std::string code = rescomp::EmitModule(pictures, dialogs);
      // Rewrite only on a change, so an unchanged module is not recompiled.
      std::ifstream old(out, std::ios::binary);
      std::ostringstream oldText;
      if (old) oldText << old.rdbuf();
      if (!old || oldText.str() != code) {
        std::ofstream o(out, std::ios::binary | std::ios::trunc);
        o << code;
        if (!o) throw std::runtime_error(out + ": cannot write");
      }
    }
    if (!preview.empty()) {
      // At scale 12 a 32x32 picture becomes 384x384. The directory must already exist, as
      // WritePreview only opens the file.
      for (const auto& p : pictures) rescomp::WritePreview(p, preview + "/" + PreviewName(p), 12);
    }
  } catch (const std::exception& e) {
    std::cerr << "rescomp: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
