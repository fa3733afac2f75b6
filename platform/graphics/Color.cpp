/*
 * Resolves colours to plain RGB and translates between named colours and their identifiers. Both
 * directions of the name lookup search one table, so a name that is written can be read back.
 */
#include "tastora/platform/graphics/Color.h"

#include <array>
#include <utility>

namespace tastora {

namespace {

// The size must match the list: a larger one would leave entries with a null name, which
// IdentToColor would compare with.
constexpr std::array<std::pair<TColor, const char*>, 43> kColorNames = {{
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clOlive, "clOlive"},
    {clNavy, "clNavy"},
    {clPurple, "clPurple"},
    {clTeal, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {clFuchsia, "clFuchsia"},
    {clAqua, "clAqua"},
    {clWhite, "clWhite"},
    {clNone, "clNone"},
    {clDefault, "clDefault"},
    {clScrollBar, "clScrollBar"},
    {clBackground, "clBackground"},
    {clActiveCaption, "clActiveCaption"},
    {clInactiveCaption, "clInactiveCaption"},
    {clMenu, "clMenu"},
    {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"},
    {clMenuText, "clMenuText"},
    {clWindowText, "clWindowText"},
    {clCaptionText, "clCaptionText"},
    {clActiveBorder, "clActiveBorder"},
    {clInactiveBorder, "clInactiveBorder"},
    {clAppWorkSpace, "clAppWorkSpace"},
    {clHighlight, "clHighlight"},
    {clHighlightText, "clHighlightText"},
    {clBtnFace, "clBtnFace"},
    {clBtnShadow, "clBtnShadow"},
    {clGrayText, "clGrayText"},
    {clBtnText, "clBtnText"},
    {clInactiveCaptionText, "clInactiveCaptionText"},
    {clBtnHighlight, "clBtnHighlight"},
    {cl3DDkShadow, "cl3DDkShadow"},
    {cl3DLight, "cl3DLight"},
    {clInfoText, "clInfoText"},
    {clInfoBk, "clInfoBk"},
}};

// The classic light scheme, as 0x00BBGGRR.
constexpr std::array<int32_t, 25> kSystemRGB = {
    0xC8C8C8, 0x000000, 0x6A240A, 0x808080, 0xC8D0D4, 0xFFFFFF, 0x000000, 0x000000, 0x000000,
    0xFFFFFF, 0xC8D0D4, 0xC8D0D4, 0x808080, 0x6A240A, 0xFFFFFF, 0xC8D0D4, 0x99A8AC, 0x99A8AC,
    0x000000, 0xC8D0D4, 0xFFFFFF, 0x404040, 0xC8D0D4, 0x000000, 0xE1FFFF};

}  // namespace

// clBtnFace is 0xFF00000F, so index 15 gives 0xC8D0D4. An index past the table gives black.
int32_t ColorToRGB(TColor color) {
  if ((color & kSystemColorBase) == kSystemColorBase) {
    int index = color & 0xFF;
    return index < static_cast<int>(kSystemRGB.size()) ? kSystemRGB[static_cast<size_t>(index)] : 0;
  }
  // Drops the high byte, so clNone becomes white and clDefault black; callers to whom these matter
  // must test for them first.
  return color & 0xFFFFFF;
}

// Matches the exact value: a system colour and a plain colour that look alike keep separate names.
std::optional<std::string> ColorToIdent(TColor color) {
  for (const auto& [value, name] : kColorNames)
    if (value == color) return std::string(name);
  return std::nullopt;
}

// The comparison is case-sensitive, so "clbtnface" finds nothing.
std::optional<TColor> IdentToColor(const std::string& ident) {
  for (const auto& [value, name] : kColorNames)
    if (ident == name) return value;
  return std::nullopt;
}

}  // namespace tastora
