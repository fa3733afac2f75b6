// The published properties of the controls, panels, speed buttons and
// shapes, and their classes, so that form files can create them.

#include "tastora/platform/controls/ControlsTypeInfo.h"

#include "tastora/platform/controls/Menus.h"
#include "tastora/platform/controls/Panel.h"
#include "tastora/platform/controls/Shape.h"
#include "tastora/platform/controls/ActnList.h"
#include "tastora/platform/controls/SpeedButton.h"
#include "tastora/platform/controls/WinControl.h"
#include "tastora/platform/streaming/ClassRegistry.h"
#include "tastora/platform/streaming/TypeInfo.h"

namespace tastora {

// The names follow the order of TAlign's enumerators, alTop at index 1 as its value is 1, so a new
// enumerator needs its name at the same place. The list is built at the first call and shared by
// later ones.
const TEnumNames& AlignNames() {
  static const TEnumNames n{"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient", "alCustom"};
  return n;
}
const TEnumNames& AlignmentNames() {
  static const TEnumNames n{"taLeftJustify", "taRightJustify", "taCenter"};
  return n;
}
const TEnumNames& BevelCutNames() {
  static const TEnumNames n{"bvNone", "bvLowered", "bvRaised", "bvSpace"};
  return n;
}
// Just the first two names of TFormBorderStyle, since a control's TBorderStyle uses no others.
const TEnumNames& BorderStyleNames() {
  static const TEnumNames n{"bsNone", "bsSingle"};
  return n;
}
const TEnumNames& FormBorderStyleNames() {
  static const TEnumNames n{"bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow", "bsSizeToolWin"};
  return n;
}
const TEnumNames& EditCharCaseNames() {
  static const TEnumNames n{"ecNormal", "ecUpperCase", "ecLowerCase"};
  return n;
}
const TEnumNames& ShapeTypeNames() {
  static const TEnumNames n{"stRectangle", "stSquare", "stRoundRect", "stRoundSquare", "stEllipse", "stCircle"};
  return n;
}

bool IsColorStored(const TControl&) { return true; }
bool IsEnabledStored(const TControl&) { return true; }
bool IsFontStored(const TControl& control) { return !control.ParentFont(); }

// Left, Top, Width and Height are described before b.Protected(), the rest after it. The later
// ones get their accessors and defaults here once, and a descendant such as TPanel or TShape
// offers those it wants by naming them in b.Publish.
TASTORA_PUBLISHED(TControl) {
  b.Integer("Left", &TControl::Left, &TControl::SetLeft);
  b.Integer("Top", &TControl::Top, &TControl::SetTop);
  b.Integer("Width", &TControl::Width, &TControl::SetWidth);
  b.Integer("Height", &TControl::Height, &TControl::SetHeight);

  b.Protected();
  // Default gives the value that need not be stored, so it has to match what a new control starts
  // with; otherwise a form file that leaves the property out would load with another value.
  b.Enum("Align", &TControl::Align, &TControl::SetAlign, AlignNames()).Default(alNone);
  b.String("Caption", &TControl::Caption, &TControl::SetCaption);
  b.Color("Color", &TControl::Color, &TControl::SetColor).Default(clWindow).Stored(&IsColorStored);
  b.Boolean("Enabled", &TControl::Enabled, &TControl::SetEnabled).Default(true).Stored(&IsEnabledStored);
  // The getter hands out the control's own font object, and no setter is given.
  b.Object("Font", [](TControl& c) -> TPersistent* { return &c.Font(); }, TFont::StaticClass())
      .Stored(&IsFontStored);
  b.Boolean("ParentFont", &TControl::ParentFont, &TControl::SetParentFont).Default(true);
  b.Component<TPopupMenu>("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu);
  b.Boolean("Visible", &TControl::Visible, &TControl::SetVisible).Default(true);
  b.Event("OnClick", &TControl::OnClick);
  b.Event("OnMouseDown", &TControl::OnMouseDown).Signature("TMouseEvent", {"Sender", "Button", "Shift", "X", "Y"});
  b.Event("OnMouseMove", &TControl::OnMouseMove).Signature("TMouseMoveEvent", {"Sender", "Shift", "X", "Y"});
  b.Event("OnMouseUp", &TControl::OnMouseUp).Signature("TMouseEvent", {"Sender", "Button", "Shift", "X", "Y"});
  b.Event("OnResize", &TControl::OnResize);
}

TASTORA_PUBLISHED(TWinControl) {
  b.Protected();
  b.Integer("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder).Default(-1);
  b.Boolean("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop).Default(false);
  b.Event("OnEnter", &TWinControl::OnEnter);
  b.Event("OnExit", &TWinControl::OnExit);
}

TASTORA_PUBLISHED(TCustomPanel) {
  b.Protected();
  b.Enum("Alignment", &TCustomPanel::Alignment, &TCustomPanel::SetAlignment, AlignmentNames()).Default(taCenter);
  b.Enum("BevelInner", &TCustomPanel::BevelInner, &TCustomPanel::SetBevelInner, BevelCutNames()).Default(bvNone);
  b.Enum("BevelOuter", &TCustomPanel::BevelOuter, &TCustomPanel::SetBevelOuter, BevelCutNames()).Default(bvRaised);
  b.Integer("BevelWidth", &TCustomPanel::BevelWidth, &TCustomPanel::SetBevelWidth).Default(1);
  b.Integer("BorderWidth", &TCustomPanel::BorderWidth, &TCustomPanel::SetBorderWidth).Default(0);
  b.Enum("BorderStyle", &TCustomPanel::BorderStyle, &TCustomPanel::SetBorderStyle, BorderStyleNames())
      .Default(bsNone);
}

// Adds no accessors of its own: the names refer to properties described for TControl, TWinControl
// and TCustomPanel, so each has to be spelled as it is there.
TASTORA_PUBLISHED(TPanel) {
  for (const char* name : {"Align", "Alignment", "BevelInner", "BevelOuter", "BevelWidth", "BorderWidth",
                           "BorderStyle", "Caption"})
    b.Publish(name);
  // Kept out of the loops because its default differs: clBtnFace here, clWindow in TControl. A
  // panel coloured clWindow is therefore stored, and one left at clBtnFace is not.
  b.Publish("Color").Default(clBtnFace);
  for (const char* name : {"Enabled", "Font", "ParentFont", "PopupMenu", "TabOrder", "TabStop", "Visible", "OnClick",
                           "OnEnter", "OnExit", "OnMouseDown", "OnMouseMove", "OnMouseUp", "OnResize"})
    b.Publish(name);
}

// What an action gives a speed button is not stored with the button.
bool IsSpeedButtonStateStored(const TSpeedButton& button) { return button.Action() == nullptr; }
// A button with no bitmap object and one whose bitmap is empty both have nothing to store. The
// null test comes first, because Empty is called through the pointer.
bool IsGlyphStored(const TSpeedButton& button) {
  return button.GlyphOrNil() != nullptr && !button.GlyphOrNil()->Empty();
}

TASTORA_PUBLISHED(TSpeedButton) {
  b.Component<TBasicAction>("Action", &TSpeedButton::Action, &TSpeedButton::SetAction);
  b.Publish("Align");
  b.Integer("GroupIndex", &TSpeedButton::GroupIndex, &TSpeedButton::SetGroupIndex).Default(0);
  b.Boolean("Down", &TSpeedButton::Down, &TSpeedButton::SetDown).Default(false);
  // With an action set, IsSpeedButtonStateStored returns false, and Caption and Enabled stay out
  // of the form file.
  b.Publish("Caption").Stored(&IsSpeedButtonStateStored);
  b.Publish("Enabled").Stored(&IsSpeedButtonStateStored);
  b.Boolean("Flat", &TSpeedButton::Flat, &TSpeedButton::SetFlat).Default(false);
  b.Publish("Font");
  b.Object("Glyph", [](TSpeedButton& button) -> TPersistent* { return &button.Glyph(); }, TBitmap::StaticClass())
      .Stored(&IsGlyphStored);
  for (const char* name : {"ParentFont", "PopupMenu", "Visible", "OnClick", "OnMouseDown", "OnMouseMove", "OnMouseUp"})
    b.Publish(name);
}

// A shape offers the mouse events but does not name OnClick, Caption or Font.
TASTORA_PUBLISHED(TShape) {
  b.Publish("Align");
  b.Object("Brush", [](TShape& s) -> TPersistent* { return &s.Brush(); }, TBrush::StaticClass());
  b.Publish("Enabled");
  b.Object("Pen", [](TShape& s) -> TPersistent* { return &s.Pen(); }, TPen::StaticClass());
  b.Enum("Shape", &TShape::Shape, &TShape::SetShape, ShapeTypeNames()).Default(stRectangle);
  for (const char* name : {"Visible", "OnMouseDown", "OnMouseMove", "OnMouseUp"}) b.Publish(name);
}

void RegisterControlsClasses() {
  static bool registered = false;
  if (registered) return;
  // Set before the work starts, so that a call made from within the registrations below returns at
  // once.
  registered = true;
  RegisterStreamingClasses();
  // Ancestors come before descendants, because TPanel, TSpeedButton and TShape publish by name
  // what the earlier classes describe.
  TASTORA_PUBLISH(TControl);
  TASTORA_PUBLISH(TWinControl);
  TASTORA_PUBLISH(TCustomPanel);
  TASTORA_PUBLISH(TPanel);
  TASTORA_PUBLISH(TSpeedButton);
  TASTORA_PUBLISH(TShape);
  // These three can be created from form files; TControl, TWinControl and TCustomPanel lend their
  // properties and are not registered as classes here.
  TASTORA_REGISTER_CLASS(TPanel);
  TASTORA_REGISTER_CLASS(TSpeedButton);
  TASTORA_REGISTER_CLASS(TShape);
  RegisterStdCtrlsClasses();
}

}  // namespace tastora
