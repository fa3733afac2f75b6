#pragma once
// TComponentPalette: the designer host's palette, a row of page tabs and,
// for the active page, one button per component class showing the class's
// palette bitmap. Before them stands the pointer button, which is down
// while no class is chosen; choosing a class arms it for the next press on
// the designed form.

#include <memory>
#include <string>
#include <vector>

#include "tastora/platform/controls/WinControl.h"

namespace tastora {
class TBitmap;
}

namespace tastora::designer {

struct TPaletteButton {
  std::string ClassName;
  std::shared_ptr<const TBitmap> Glyph;  // nil: the class has no palette bitmap
};

struct TPaletteTab {
  std::string Name;
  std::vector<TPaletteButton> Buttons;
};

class TComponentPalette : public TWinControl {
  TASTORA_CLASS(TComponentPalette, TWinControl)
 public:
  static constexpr int kTabHeight = 20;
  static constexpr int kButtonSize = 28;

  explicit TComponentPalette(TComponent* owner);

  const std::vector<TPaletteTab>& Tabs() const { return FTabs; }
  void SetTabs(std::vector<TPaletteTab> tabs);
  int ActiveTab() const { return FActiveTab; }
  // Raises EListError for a page that does not exist.
  void SetActiveTab(int index);
  int FindTab(const std::string& name) const;

  // The class that the next press on the form drops, or empty.
  const std::string& Armed() const { return FArmed; }
  void Arm(const std::string& className);

  // Geometry, in client coordinates.
  TRect TabRect(int index) const;
  TRect PointerRect() const;
  TRect ButtonRect(int index) const;

  // A press on a tab shows its page; on a button arms its class; on the
  // pointer disarms.
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;

 private:
  std::vector<TPaletteTab> FTabs;
  int FActiveTab = 0;
  std::string FArmed;
};

}  // namespace tastora::designer
