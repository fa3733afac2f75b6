#pragma once
// Colours: a 32-bit signed value, either 0x00BBGGRR or a system colour
// (high byte 0xFF, low byte the system colour's index).

#include <cstdint>
#include <optional>
#include <string>

#include "tastora/platform/core/Export.h"

TASTORA_API_BEGIN

namespace tastora {

/// A colour: 0x00BBGGRR for a colour of its own (clRed is 0x0000FF), or a
/// system colour (clBtnFace) that the look in force resolves.
using TColor = int32_t;

/// The high byte that marks a system colour.
constexpr TColor kSystemColorBase = static_cast<TColor>(0xFF000000u);
/// The system colour of index 0 to 24.
constexpr TColor SystemColor(int index) { return kSystemColorBase | index; }

constexpr TColor clBlack = 0x000000;  ///< black
constexpr TColor clMaroon = 0x000080;  ///< maroon
constexpr TColor clGreen = 0x008000;  ///< green
constexpr TColor clOlive = 0x008080;  ///< olive
constexpr TColor clNavy = 0x800000;  ///< navy
constexpr TColor clPurple = 0x800080;  ///< purple
constexpr TColor clTeal = 0x808000;  ///< teal
constexpr TColor clGray = 0x808080;  ///< grey
constexpr TColor clSilver = 0xC0C0C0;  ///< silver
constexpr TColor clRed = 0x0000FF;  ///< red
constexpr TColor clLime = 0x00FF00;  ///< lime
constexpr TColor clYellow = 0x00FFFF;  ///< yellow
constexpr TColor clBlue = 0xFF0000;  ///< blue
constexpr TColor clFuchsia = 0xFF00FF;  ///< fuchsia
constexpr TColor clAqua = 0xFFFF00;  ///< aqua
constexpr TColor clWhite = 0xFFFFFF;  ///< white
constexpr TColor clNone = 0x1FFFFFFF;  ///< no colour: nothing is drawn
constexpr TColor clDefault = 0x20000000;  ///< the control's own default colour

constexpr TColor clScrollBar = SystemColor(0);  ///< scroll bars
constexpr TColor clBackground = SystemColor(1);  ///< the desktop
constexpr TColor clActiveCaption = SystemColor(2);  ///< the active window's title bar
constexpr TColor clInactiveCaption = SystemColor(3);  ///< an inactive window's title bar
constexpr TColor clMenu = SystemColor(4);  ///< menus
constexpr TColor clWindow = SystemColor(5);  ///< the inside of edits, lists and windows
constexpr TColor clWindowFrame = SystemColor(6);  ///< window frames
constexpr TColor clMenuText = SystemColor(7);  ///< menu text
constexpr TColor clWindowText = SystemColor(8);  ///< text in windows
constexpr TColor clCaptionText = SystemColor(9);  ///< the active title's text
constexpr TColor clActiveBorder = SystemColor(10);  ///< the active window's border
constexpr TColor clInactiveBorder = SystemColor(11);  ///< an inactive window's border
constexpr TColor clAppWorkSpace = SystemColor(12);  ///< an application's work space
constexpr TColor clHighlight = SystemColor(13);  ///< selected items
constexpr TColor clHighlightText = SystemColor(14);  ///< the text of selected items
constexpr TColor clBtnFace = SystemColor(15);  ///< the face of buttons and panels
constexpr TColor clBtnShadow = SystemColor(16);  ///< the shadow side of a bevel
constexpr TColor clGrayText = SystemColor(17);  ///< disabled text
constexpr TColor clBtnText = SystemColor(18);  ///< the text of buttons
constexpr TColor clInactiveCaptionText = SystemColor(19);  ///< an inactive title's text
constexpr TColor clBtnHighlight = SystemColor(20);  ///< the lit side of a bevel
constexpr TColor cl3DDkShadow = SystemColor(21);  ///< a bevel's darkest shadow
constexpr TColor cl3DLight = SystemColor(22);  ///< a bevel's light side
constexpr TColor clInfoText = SystemColor(23);  ///< tool tips' text
constexpr TColor clInfoBk = SystemColor(24);  ///< tool tips' background

/// The RGB value (0x00BBGGRR) that a colour shows, system colours resolved
/// with the classic light theme.
int32_t ColorToRGB(TColor color);
///@{
/// The red, green and blue parts of an RGB value, 0 to 255.
constexpr int GetRValue(int32_t rgb) { return rgb & 0xFF; }
constexpr int GetGValue(int32_t rgb) { return (rgb >> 8) & 0xFF; }
constexpr int GetBValue(int32_t rgb) { return (rgb >> 16) & 0xFF; }
///@}

///@{
/// The identifiers of the named colours ("clBtnFace"), for form files:
/// the name of a colour, and the colour of a name; nothing for a colour or
/// name that has none.
std::optional<std::string> ColorToIdent(TColor color);
std::optional<TColor> IdentToColor(const std::string& ident);
///@}

}  // namespace tastora

TASTORA_API_END
