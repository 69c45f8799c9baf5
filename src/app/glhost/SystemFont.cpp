/*
 * Asks fontconfig for the file of a sans face and reads it whole into memory. FindSansFile reports
 * every miss as an empty path; LoadSystemFont turns that, an unreadable file and an empty one into
 * exceptions, so a returned FontFile has bytes.
 */
#include "app/glhost/SystemFont.h"

#include <fontconfig/fontconfig.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>

namespace ms {

namespace {

// The file fontconfig gives for a plain sans face, or empty when it has none in TrueType.
std::string FindSansFile() {
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) return {};
  const std::unique_ptr<FcConfig, decltype(&FcConfigDestroy)> configOwner(config, FcConfigDestroy);
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:style=Book:fontformat=TrueType"));
  const std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> patternOwner(pattern, FcPatternDestroy);
  // Both substitutions have to precede the match: the first applies the system's rules, which turn
  // the generic sans-serif into real families, and the second fills in what is still unset.
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  if (!match) return {};
  const std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> matchOwner(match, FcPatternDestroy);
  FcChar8* file = nullptr;
  FcChar8* format = nullptr;
  if (FcPatternGetString(match, FC_FILE, 0, &file) != FcResultMatch) return {};
  // The format in the pattern is only a preference, and the nearest match may be of another kind,
  // so it is checked here.
  if (FcPatternGetString(match, FC_FONTFORMAT, 0, &format) == FcResultMatch &&
      std::string(reinterpret_cast<const char*>(format)) != "TrueType")
    return {};
  // The string belongs to the match; it is copied into the result before matchOwner frees it.
  return reinterpret_cast<const char*>(file);
}

}  // namespace

FontFile LoadSystemFont() {
  const std::string path = FindSansFile();
  if (path.empty())
    throw std::runtime_error("fontconfig finds no TrueType sans-serif font (install fonts-dejavu-core)");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read the font " + path);
  FontFile font{path, std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {})};
  if (font.bytes.empty()) throw std::runtime_error("the font " + path + " is empty");
  return font;
}

}  // namespace ms
