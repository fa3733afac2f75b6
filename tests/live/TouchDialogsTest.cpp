// Touch mode lays out the tool's windows for fingers: what a finger presses
// is a finger high (check and radio boxes larger), nothing that stood apart
// comes to stand on another or outside its parent, and without touch mode
// nothing moves. Headless.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "apps/tastora/DemoForm.h"
#include "apps/tastora/LayoutEditorForm.h"
#include "tastora/platform/controls/Button.h"
#include "tastora/platform/controls/CheckBox.h"
#include "tastora/platform/controls/ComboBox.h"
#include "tastora/platform/controls/ControlMetrics.h"
#include "tastora/platform/controls/GroupBox.h"
#include "tastora/platform/controls/Label.h"
#include "tastora/platform/controls/ListBox.h"
#include "tastora/platform/controls/Panel.h"
#include "tastora/platform/controls/RadioGroup.h"
#include "tastora/platform/forms/Dialogs.h"
#include "tastora/platform/forms/FileChooser.h"
#include "tastora/platform/forms/FontChooser.h"
#include "tastora/platform/forms/MessageForm.h"
#include "tastora/platform/forms/ScriptedUser.h"
#include "tastora/platform/forms/UserInterface.h"
#include "tastora/runtime/editor/KeyPropertiesF.h"
#include "tastora/runtime/keys/KeyControl.h"
#include "tastora/runtime/keys/Key.h"

namespace tastora::livetest {

namespace {

// A window of the tool, made anew for each look at it.
struct TWindowCase {
  const char* Name;
  // A maker rather than a form, because touch mode has to be set before the window is built, and
  // each window is built once per mode.
  std::function<std::unique_ptr<TCustomForm>()> Make;
};

// The setting is shared by all controls. The end of a scope turns it off rather than restoring
// what was there, so scopes must not be nested: an inner one would end touch mode for the outer.
struct TTouchModeScope {
  explicit TTouchModeScope(bool on) { ControlMetrics().Touch = on; }
  ~TTouchModeScope() { ControlMetrics().Touch = false; }
};

// Only these are looked into. Other controls count as one piece, whatever they hold inside.
bool HoldsFormControls(const TControl& c) { return Is<TPanel>(&c) || Is<TGroupBox>(&c); }

bool Overlap(const TRect& a, const TRect& b) {
  // The comparisons are strict, so controls that merely touch do not overlap: one ending at 10 and
  // one starting at 10 are apart.
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

// The rectangle is in the parent's client coordinates. Reaching exactly to the edge is still
// inside.
bool Inside(const TRect& r, const TWinControl& parent) {
  return r.Left >= 0 && r.Top >= 0 && r.Right <= parent.ClientWidth() && r.Bottom <= parent.ClientHeight();
}

// Every control of the window with its parent, in the order of the tree.
void Collect(TWinControl& parent, std::vector<TControl*>& controls) {
  for (int i = 0; i < parent.ControlCount(); ++i) {
    TControl* c = parent.Controls(i);
    // A parent is listed before its children and the form itself not at all. Two builds of one
    // window thus give the same control the same index, which the comparison between modes relies
    // on.
    controls.push_back(c);
    if (HoldsFormControls(*c)) Collect(static_cast<TWinControl&>(*c), controls);
  }
}

// Which pairs of shown siblings overlap and which shown controls reach out
// of their parent, by the index of the controls in the tree.
struct TPlacement {
  // Bounds and Names have an entry for every control, hidden ones too; the two lists below hold
  // indexes into them.
  std::vector<TRect> Bounds;
  std::vector<std::string> Names;
  std::vector<std::pair<size_t, size_t>> Overlaps;
  std::vector<size_t> Outside;
};

TPlacement PlacementOf(TCustomForm& form) {
  std::vector<TControl*> controls;
  Collect(form, controls);
  TPlacement p;
  for (size_t i = 0; i < controls.size(); ++i) {
    p.Bounds.push_back(controls[i]->BoundsRect());
    p.Names.push_back(controls[i]->Name().empty() ? controls[i]->ClassName() : controls[i]->Name());
    // Comes after the entries above are added, so a hidden control keeps its index and is left out
    // of the checks only.
    if (!controls[i]->Visible()) continue;
    if (!Inside(controls[i]->BoundsRect(), *controls[i]->Parent())) p.Outside.push_back(i);
    // Starting after i gives each pair once, lower index first, so pairs from two placements can
    // be compared directly.
    for (size_t j = i + 1; j < controls.size(); ++j)
      if (controls[i]->Parent() == controls[j]->Parent() && controls[j]->Visible() &&
          Overlap(controls[i]->BoundsRect(), controls[j]->BoundsRect()))
        p.Overlaps.emplace_back(i, j);
  }
  return p;
}

// Expects a form already shown in touch mode. The checks do not stop at a failure, and the trace
// names the control concerned.
void ExpectFingerSized(TCustomForm& form) {
  std::vector<TControl*> controls;
  Collect(form, controls);
  for (TControl* c : controls) {
    SCOPED_TRACE(c->Name());
    if (Is<TButton>(c) || Is<TCheckBox>(c) || Is<TComboBox>(c)) EXPECT_GE(c->Height(), kTouchTarget);
    if (Is<TButton>(c)) EXPECT_GE(c->Width(), kTouchTarget);
    if (Is<TCheckBox>(c)) EXPECT_GE(static_cast<TCheckBox*>(c)->BoxRect().Height(), kTouchGlyph);
    if (auto* radio = Is<TRadioGroup>(c) ? static_cast<TRadioGroup*>(c) : nullptr) {
      EXPECT_GE(TRadioGroup::RadioSize(), kTouchGlyph);
      // A radio group is pressed row by row, so each item has to be a finger high, not just the
      // group.
      for (int i = 0; i < radio->Items().Count(); ++i) EXPECT_GE(radio->ItemRect(i).Height(), kTouchTarget);
    }
    if (auto* list = Is<TListBox>(c) ? static_cast<TListBox*>(c) : nullptr)
      EXPECT_GE(list->VisibleRows(), 2) << "a list shows more than one row";
    // A label beside a control stands level with its middle.
    if (auto* label = Is<TLabel>(c) ? static_cast<TLabel*>(c) : nullptr) {
      const TControl* by = label->FocusControl();
      // Without a common parent the two tops are measured from different origins and cannot be
      // compared.
      if (by == nullptr || by->Parent() != label->Parent()) continue;
      int middle = label->Top() + label->Height() / 2;
      // A label above its control shares its horizontal range and is not beside it, so it is left
      // alone.
      bool beside = label->Left() + label->Width() <= by->Left() || by->Left() + by->Width() <= label->Left();
      // For a control at top 10 and 44 high the middle is 32, so a label 16 high passes with its
      // top from 22 to 26. A label whose middle lies outside the control's height belongs to
      // another line and is not checked.
      if (beside && middle >= by->Top() && middle < by->Top() + by->Height())
        EXPECT_NEAR(middle, by->Top() + by->Height() / 2, 2);
    }
  }
}

// The key is static because the dialog is given its address and each form made needs it alive.
// Caption and control are set on the first call only.
TKey& SampleKey() {
  static TKey key(ktNormal);
  static TKeyControl control(nullptr);
  if (key.Control == nullptr) {
    key.SetKeyCaption(klNormal, "e");
    key.AssignControl(&control);
  }
  return key;
}

// One dialog serves each chooser made from it and outlives them all; the font dialog below works
// the same way.
TOpenDialog& SampleOpenDialog() {
  static TOpenDialog dialog(nullptr);
  return dialog;
}

TFontDialog& SampleFontDialog() {
  static TFontDialog dialog(nullptr);
  return dialog;
}

// Nothing is built when the table is: the makers run inside the test, once the scripted user is in
// place.
const TWindowCase kWindows[] = {
    {"key properties", [] { return std::make_unique<TKeyPropertiesForm>(nullptr, &SampleKey()); }},
    {"file chooser", [] { return std::make_unique<TFileChooserForm>(nullptr, SampleOpenDialog()); }},
    {"font chooser",
     [] {
       // The font names are given here, so the list does not vary with the fonts installed.
       return std::make_unique<TFontChooserForm>(nullptr, SampleFontDialog(),
                                                 std::vector<std::string>{"DejaVu Sans", "DejaVu Serif"});
     }},
    {"message box",
     [] {
       // Six buttons make a crowded row, where growing each to a finger's width is most likely to
       // cause overlaps.
       return std::make_unique<TMessageForm>(nullptr, "Replace the fonts of every key?", mtConfirmation,
                                             TMsgDlgButtons{mbYes, mbNo, mbCancel, mbNoToAll, mbYesToAll, mbHelp});
     }},
    {"layout editor", [] { return std::make_unique<tool::TLayoutEditorForm>(nullptr, ""); }},
    {"demo", [] { return std::make_unique<tool::TDemoForm>(nullptr, std::vector<tool::TDemoLayout>{}); }},
};

}  // namespace

TEST(TouchDialogs, EachWindowIsLaidOutForFingersWithoutOverlapsAndUnmovedWithoutTouchMode) {
  TScriptedUser user;
  TUserScope scope(user);
  for (const TWindowCase& w : kWindows) {
    SCOPED_TRACE(w.Name);
    TPlacement mouse;
    {
      TTouchModeScope touch(false);
      std::unique_ptr<TCustomForm> form = w.Make();
      // Taken before the form is shown, so the check after Show catches any layout step that moves
      // controls in mouse mode.
      mouse = PlacementOf(*form);
      TPoint size{form->ClientWidth(), form->ClientHeight()};
      form->Show();
      EXPECT_EQ(PlacementOf(*form).Bounds, mouse.Bounds) << "nothing moves without touch mode";
      EXPECT_EQ(form->ClientWidth(), size.x);
      EXPECT_EQ(form->ClientHeight(), size.y);
      form->Hide();
    }
    // The mouse scope has to be closed by now, since its end switches touch mode off. Declared
    // before the form, this one also outlasts it.
    TTouchModeScope touch(true);
    std::unique_ptr<TCustomForm> form = w.Make();
    form->Show();
    ExpectFingerSized(*form);
    TPlacement fingers = PlacementOf(*form);
    // Indexes are compared below, which means nothing unless both builds have the same number of
    // controls.
    ASSERT_EQ(fingers.Bounds.size(), mouse.Bounds.size());
    // Overlaps already present in the mouse layout are accepted. If that has the pair (2, 5) and
    // touch mode gives (2, 5) and (2, 6), only (2, 6) fails.
    for (auto pair : fingers.Overlaps)
      EXPECT_NE(std::find(mouse.Overlaps.begin(), mouse.Overlaps.end(), pair), mouse.Overlaps.end())
          << fingers.Names[pair.first] << " and " << fingers.Names[pair.second] << " came to overlap";
    for (size_t i : fingers.Outside)
      EXPECT_NE(std::find(mouse.Outside.begin(), mouse.Outside.end(), i), mouse.Outside.end())
          << fingers.Names[i] << " came to reach out of its parent";
    // Shown again, it stays as it is.
    form->Hide();
    // Showing again must not enlarge a second time what has already grown to finger size.
    form->Show();
    EXPECT_EQ(PlacementOf(*form).Bounds, fingers.Bounds);
    form->Hide();
  }
}

}  // namespace tastora::livetest
