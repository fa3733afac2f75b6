// The published properties of forms and of the common dialogs, and their
// classes, so that form files can describe and create them.

#include "tastora/platform/forms/FormsTypeInfo.h"
#include "tastora/platform/forms/Dialogs.h"
#include "tastora/platform/forms/Form.h"
#include "tastora/platform/forms/Timer.h"
#include "tastora/platform/streaming/ClassRegistry.h"
#include "tastora/platform/controls/ControlsTypeInfo.h"
#include "tastora/platform/streaming/TypeInfo.h"

namespace tastora {

namespace {
// The list holds no numbers, so a name belongs to its value only by its place; its order must
// follow the enumeration's. The static is built on the first call and shared by later ones.
const TEnumNames& BorderIconNames() {
  static const TEnumNames n{"biSystemMenu", "biMinimize", "biMaximize", "biHelp"};
  return n;
}
const TEnumNames& PositionNames() {
  static const TEnumNames n{"poDesigned",     "poDefault",       "poDefaultPosOnly",  "poDefaultSizeOnly",
                            "poScreenCenter", "poDesktopCenter", "poMainFormCenter", "poOwnerFormCenter"};
  return n;
}
// Sixteen names matched by place alone: one inserted in the middle would shift the meaning of
// those after it.
const TEnumNames& FontDialogOptionNames() {
  static const TEnumNames n{"fdAnsiOnly",   "fdTrueTypeOnly",  "fdEffects",    "fdFixedPitchOnly",
                            "fdForceFontExist", "fdNoFaceSel", "fdNoOEMFonts", "fdNoSimulations",
                            "fdNoSizeSel",  "fdNoStyleSel",    "fdNoVectorFonts", "fdShowHelp",
                            "fdWysiwyg",    "fdLimitSize",     "fdScalableOnly", "fdApplyButton"};
  return n;
}
// Matched by place like the lists above, so a new option needs its name at the same position here
// as in its enumeration.
const TEnumNames& OpenOptionNames() {
  static const TEnumNames n{"ofReadOnly",       "ofOverwritePrompt",    "ofHideReadOnly",     "ofNoChangeDir",
                            "ofShowHelp",       "ofNoValidate",         "ofAllowMultiSelect", "ofExtensionDifferent",
                            "ofPathMustExist",  "ofFileMustExist",      "ofCreatePrompt",     "ofShareAware",
                            "ofNoReadOnlyReturn", "ofNoTestFileCreate", "ofNoNetworkButton",  "ofNoLongNames",
                            "ofOldStyleDialog", "ofNoDereferenceLinks", "ofEnableIncludeNotify", "ofEnableSizing",
                            "ofDontAddToRecent", "ofForceShowHidden"};
  return n;
}
}  // namespace

// Declares the accessors, defaults and event signatures once, under Protected. TForm then picks
// the properties up by name, so a property added here also needs a Publish there to appear on
// TForm.
TASTORA_PUBLISHED(TCustomForm) {
  b.Protected();
  b.Component<TWinControl>("ActiveControl", &TCustomForm::ActiveControl, &TCustomForm::SetActiveControl);
  // The default is a whole set: three of the four icons, without biHelp. A form with only
  // biSystemMenu therefore differs from it, as does one with all four.
  b.SetOf("BorderIcons", &TCustomForm::BorderIcons, &TCustomForm::SetBorderIcons, BorderIconNames())
      .Default(TBorderIcons{biSystemMenu, biMinimize, biMaximize});
  b.Enum("BorderStyle", &TCustomForm::BorderStyle, &TCustomForm::SetBorderStyle, FormBorderStyleNames())
      .Default(bsSizeable);
  // The client size is what a form file keeps; the bounds follow from it.
  b.Integer("ClientHeight", &TCustomForm::ClientHeight, &TCustomForm::SetClientHeight);
  b.Integer("ClientWidth", &TCustomForm::ClientWidth, &TCustomForm::SetClientWidth);
  b.Boolean("KeyPreview", &TCustomForm::KeyPreview, &TCustomForm::SetKeyPreview).Default(false);
  b.Enum("Position", &TCustomForm::Position, &TCustomForm::SetPosition, PositionNames()).Default(poDesigned);
  // Events that pass more than Sender state their handler type and parameter names; those without
  // a Signature call, such as OnCreate, add nothing.
  b.Event("OnClose", &TCustomForm::OnClose).Signature("TCloseEvent", {"Sender", "Action"});
  b.Event("OnCloseQuery", &TCustomForm::OnCloseQuery).Signature("TCloseQueryEvent", {"Sender", "CanClose"});
  b.Event("OnCreate", &TCustomForm::OnCreate);
  b.Event("OnDestroy", &TCustomForm::OnDestroy);
  b.Event("OnHide", &TCustomForm::OnHide);
  b.Event("OnKeyDown", &TCustomForm::OnKeyDown).Signature("TKeyDownEvent", {"Sender", "Key", "Shift"});
  b.Event("OnKeyPress", &TCustomForm::OnKeyPress).Signature("TKeyPressEvent", {"Sender", "Key"});
  b.Event("OnShow", &TCustomForm::OnShow);
}

TASTORA_PUBLISHED(TForm) {
  // Width and Height are published but not stored, because the client size is what a form file
  // keeps. Storing both would record the size twice, and the two could disagree once the borders
  // differ.
  b.Publish("Width").NotStored();
  b.Publish("Height").NotStored();
  // These carry only a name: accessors and defaults come from the ancestor's declaration, so a
  // name must match that declaration exactly.
  for (const char* name : {"ActiveControl", "Align", "BorderIcons", "BorderStyle", "Caption", "ClientHeight",
                           "ClientWidth"})
    b.Publish(name);
  // Color and Visible are not declared in TCustomForm's table above; they come from further up,
  // and the form gives each a default of its own here.
  b.Publish("Color").Default(clBtnFace);
  for (const char* name : {"Enabled", "Font", "KeyPreview", "ParentFont", "PopupMenu", "Position"}) b.Publish(name);
  b.Publish("Visible").Default(false);
  for (const char* name : {"OnClick", "OnClose", "OnCloseQuery", "OnCreate", "OnDestroy", "OnHide", "OnKeyDown",
                           "OnKeyPress", "OnMouseDown", "OnMouseMove", "OnMouseUp", "OnResize", "OnShow"})
    b.Publish(name);
}

// Holds what the dialogs share, under Protected; the font and file dialogs each publish these
// three names at the end of their own tables.
TASTORA_PUBLISHED(TCommonDialog) {
  b.Protected();
  b.Integer("HelpContext", &TCommonDialog::HelpContext, &TCommonDialog::SetHelpContext).Default(0);
  b.Event("OnClose", &TCommonDialog::OnClose);
  b.Event("OnShow", &TCommonDialog::OnShow);
}

TASTORA_PUBLISHED(TFontDialog) {
  // There is a getter but no setter: it hands out the address of the dialog's own font, so a
  // reader changes that font in place and the dialog keeps ownership.
  b.Object("Font", [](TFontDialog& d) -> TPersistent* { return &d.Font(); }, TFont::StaticClass());
  b.Integer("MinFontSize", &TFontDialog::MinFontSize, &TFontDialog::SetMinFontSize).Default(0);
  b.Integer("MaxFontSize", &TFontDialog::MaxFontSize, &TFontDialog::SetMaxFontSize).Default(0);
  // Only fdEffects is in the default set; clearing it, or adding another option to it, makes the
  // value differ from the default.
  b.SetOf("Options", &TFontDialog::Options, &TFontDialog::SetOptions, FontDialogOptionNames())
      .Default(TFontDialogOptions{fdEffects});
  for (const char* name : {"HelpContext", "OnClose", "OnShow"}) b.Publish(name);
}

// The string properties name no default, while FilterIndex has 1 and Options a set of two, so a
// new property here needs a decision on whether it has one.
TASTORA_PUBLISHED(TOpenDialog) {
  b.String("DefaultExt", &TOpenDialog::DefaultExt, &TOpenDialog::SetDefaultExt);
  b.String("FileName", &TOpenDialog::FileName, &TOpenDialog::SetFileName);
  b.String("Filter", &TOpenDialog::Filter, &TOpenDialog::SetFilter);
  b.Integer("FilterIndex", &TOpenDialog::FilterIndex, &TOpenDialog::SetFilterIndex).Default(1);
  b.String("InitialDir", &TOpenDialog::InitialDir, &TOpenDialog::SetInitialDir);
  b.SetOf("Options", &TOpenDialog::Options, &TOpenDialog::SetOptions, OpenOptionNames())
      .Default(TOpenOptions{ofHideReadOnly, ofEnableSizing});
  b.String("Title", &TOpenDialog::Title, &TOpenDialog::SetTitle);
  for (const char* name : {"HelpContext", "OnClose", "OnShow"}) b.Publish(name);
}

// A timer in a form file: its interval, whether it runs, and its handler.
TASTORA_PUBLISHED(TTimer) {
  b.Boolean("Enabled", &TTimer::Enabled, &TTimer::SetEnabled).Default(true);
  // The property is a signed int but the timer counts in uint32_t, so the lambdas convert. A
  // negative value becomes 0 before the cast: -5 sets 0, while 250 sets 250. Without that test, -5
  // would wrap to an interval of over four billion.
  b.Integer(
       "Interval", [](const TTimer& t) { return static_cast<int>(t.Interval()); },
       [](TTimer& t, int value) { t.SetInterval(value < 0 ? 0 : static_cast<uint32_t>(value)); })
      .Default(1000);
  b.Event("OnTimer", &TTimer::OnTimer);
}

// Ancestors come before descendants: the controls first, then TCustomForm before TForm and
// TCommonDialog before its dialogs, since the later tables refer by name to properties that the
// earlier ones declare. Keep that order when adding a class.
void RegisterFormsClasses() {
  static bool registered = false;
  if (registered) return;
  // Set before the work starts, so that a call made during the registration returns at once
  // instead of starting it again.
  registered = true;
  RegisterControlsClasses();
  TASTORA_PUBLISH(TCustomForm);
  TASTORA_PUBLISH(TForm);
  TASTORA_PUBLISH(TCommonDialog);
  TASTORA_PUBLISH(TFontDialog);
  TASTORA_PUBLISH(TOpenDialog);
  TASTORA_PUBLISH(TTimer);
  // TCustomForm and TCommonDialog are published above but not registered here: they supply
  // properties to their descendants and are not classes for a form file to create.
  TASTORA_REGISTER_CLASS(TForm);
  TASTORA_REGISTER_CLASS(TTimer);
  TASTORA_REGISTER_CLASS(TFontDialog);
  TASTORA_REGISTER_CLASS(TOpenDialog);
  TASTORA_REGISTER_CLASS(TSaveDialog);
  RegisterFontChooserClasses();
  RegisterFileChooserClasses();
}

}  // namespace tastora
