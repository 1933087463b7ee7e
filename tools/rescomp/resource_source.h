// What the resource compiler reads: pictures drawn as text and dialog templates, each
// remembered with the file it came from so that errors can name it.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace rescomp {

// A mistake in a resource source, reported as "file:line: message".
class SourceError : public std::runtime_error {
 public:
  SourceError(const std::string& file, int line, const std::string& message)
      : std::runtime_error(file + ":" + std::to_string(line) + ": " + message) {}
};

enum class Kind { Bitmap, Icon, Cursor, Dialog };
const char* KindName(Kind kind);

// A resource's name: a number (cursor 4, bitmap 1951) or a string ("TRELVIO").
struct ResourceName {
  std::string text;  // empty for a number
  int number = -1;
  std::string Describe() const;
};

struct PictureSource {
  std::string file;
  Kind kind = Kind::Bitmap;
  ResourceName name;
  int width = 0;
  int height = 0;
  int hotX = 0;
  int hotY = 0;
  std::vector<uint32_t> rgb;  // 0x00RRGGBB
  std::vector<uint8_t> mask;  // 1 where the screen shows through (icons, cursors)
};

struct DialogItemSource {
  std::string className;
  std::string text;
  int id = -1;
  int x = 0, y = 0, cx = 0, cy = 0;
  int32_t style = 0;
};

struct DialogSource {
  std::string file;
  ResourceName name;
  std::string className;
  std::string caption;
  std::string fontFace;
  int fontPoints = 0;
  int32_t style = 0;
  int x = 0, y = 0, cx = 0, cy = 0;
  std::vector<DialogItemSource> items;
};

// Parsers: the whole text of one file; throw SourceError on the first mistake.
PictureSource ParsePicture(const std::string& file, const std::string& text);
DialogSource ParseDialog(const std::string& file, const std::string& text);

// The generated C++ translation unit that registers every resource.
std::string EmitModule(const std::vector<PictureSource>& pictures,
                       const std::vector<DialogSource>& dialogs);

// Writes a magnified PNG of the picture (transparent shown as a checkerboard).
void WritePreview(const PictureSource& picture, const std::string& path, int scale);

}  // namespace rescomp
