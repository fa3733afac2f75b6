/*
 * Asks fontconfig for the family names of the fonts it knows and returns them as a sorted list.
 */
#include "tastora/platform/graphics/FontFamilies.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <strings.h>

namespace tastora {

std::vector<std::string> FontFamilies() {
  std::vector<std::string> families;
  FcPattern* pattern = FcPatternCreate();
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
  // A pattern without properties matches every font, and the null configuration means fontconfig's
  // current one. If either allocation failed the query is skipped, and the list stays empty.
  FcFontSet* fonts = pattern != nullptr && objects != nullptr ? FcFontList(nullptr, pattern, objects) : nullptr;
  if (fonts != nullptr) {
    for (int i = 0; i < fonts->nfont; ++i) {
      FcChar8* family = nullptr;
      // A face may carry several names (its family and a style family);
      // the first is the one it is known by.
      if (FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &family) == FcResultMatch && family != nullptr)
        families.emplace_back(reinterpret_cast<const char*>(family));
    }
    // The names were copied into strings above, because fontconfig's pointers lead into this set
    // and end with it.
    FcFontSetDestroy(fonts);
  }
  if (objects != nullptr) FcObjectSetDestroy(objects);
  if (pattern != nullptr) FcPatternDestroy(pattern);
  auto less = [](const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) < 0; };
  std::sort(families.begin(), families.end(), less);
  families.erase(std::unique(families.begin(), families.end(),
                             [](const std::string& a, const std::string& b) { return a == b; }),
                 families.end());
  return families;
}

}  // namespace tastora
