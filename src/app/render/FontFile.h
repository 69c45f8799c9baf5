#pragma once
// The typeface the renderer draws text in, as the bytes of a TrueType file. Each host hands one
// in: the desktop finds the system's sans face, the browser build its bundled copy.

#include <string>
#include <vector>

namespace ms {

struct FontFile {
  std::string name;                  // where it came from, for messages
  std::vector<unsigned char> bytes;  // the whole .ttf file
};

}  // namespace ms
