// The published properties of the standard controls and of actions, in the
// order in which form files store them; and their classes, so that form
// files can create them.

#include "tastora/platform/controls/ActnList.h"
#include "tastora/platform/controls/Button.h"
#include "tastora/platform/controls/CheckBox.h"
#include "tastora/platform/controls/ComboBox.h"
#include "tastora/platform/controls/DialogIcon.h"
#include "tastora/platform/controls/Edit.h"
#include "tastora/platform/controls/GroupBox.h"
#include "tastora/platform/controls/Label.h"
#include "tastora/platform/controls/ListBox.h"
#include "tastora/platform/controls/Memo.h"
#include "tastora/platform/controls/Menus.h"
#include "tastora/platform/controls/RadioGroup.h"
#include "tastora/platform/streaming/ClassRegistry.h"
#include "tastora/platform/controls/ControlsTypeInfo.h"
#include "tastora/platform/streaming/TypeInfo.h"

namespace tastora {

namespace {
// The names come without values, so position alone ties them to the enumerators and the order must
// follow the enum. The list is built on the first call and lives on, so the returned reference
// stays valid.
const TEnumNames& ComboBoxStyleNames() {
  static const TEnumNames n{"csDropDown", "csSimple", "csDropDownList", "csOwnerDrawFixed", "csOwnerDrawVariable"};
  return n;
}
// As with the combo box styles, the order of the names carries their meaning.
const TEnumNames& DialogIconKindNames() {
  static const TEnumNames n{"diNone", "diWarning", "diError", "diInformation", "diQuestion"};
  return n;
}

// What an action gives a client is not stored with the client.
bool IsButtonStateStored(const TButton& button) { return button.Action() == nullptr; }
// Used for a menu item's caption, enabled and visible state, the three things an action can
// supply.
bool IsMenuItemStateStored(const TMenuItem& item) { return item.Action() == nullptr; }

// A drop-down list shows one of its items: its text is stored as ItemIndex.
bool IsComboTextStored(const TComboBox& combo) { return combo.Style() != csDropDownList; }

// The properties that every window control of a dialog publishes after its
// own: enabled state, font, popup menu, tab order and visibility, and the
// focus events.
template <class T>
void PublishWindowTail(TTypeInfoBuilder<T>& b, bool tabStop, bool (*stateStored)(const T&) = nullptr) {
  // Publish with a name alone takes up a property without giving accessors. The reference it
  // returns is kept so that the stored test can be added only when the caller passes one; with
  // nullptr the property keeps the rule it came with.
  TPropRef enabled = b.Publish("Enabled");
  if (stateStored != nullptr) enabled.Stored(stateStored);
  for (const char* name : {"Font", "ParentFont", "PopupMenu", "TabOrder"}) b.Publish(name);
  // The default differs by class: the group box passes false, and the other users of this function
  // pass true.
  b.Publish("TabStop").Default(tabStop);
  TPropRef visible = b.Publish("Visible");
  if (stateStored != nullptr) visible.Stored(stateStored);
  // Events of the class itself, such as OnChange, are published by the callers after this tail.
  for (const char* name : {"OnClick", "OnEnter", "OnExit", "OnMouseDown", "OnMouseMove", "OnMouseUp"})
    b.Publish(name);
}
}  // namespace

// A label is no window control, so it does not use PublishWindowTail: tab order, tab stop and the
// focus events are absent, and the shared names are listed here one by one.
TASTORA_PUBLISHED(TLabel) {
  b.Publish("Align");
  b.Enum("Alignment", &TLabel::Alignment, &TLabel::SetAlignment, AlignmentNames()).Default(taLeftJustify);
  b.Boolean("AutoSize", &TLabel::AutoSize, &TLabel::SetAutoSize).Default(true);
  b.Publish("Caption");
  b.Publish("Color").Default(clBtnFace);
  b.Publish("Enabled");
  // A reference to another component, limited to window controls, and not an object that the label
  // holds. The touch layout also uses it to find the control a label belongs to.
  b.Component<TWinControl>("FocusControl", &TLabel::FocusControl, &TLabel::SetFocusControl);
  for (const char* name : {"Font", "ParentFont", "PopupMenu"}) b.Publish(name);
  b.Boolean("ShowAccelChar", &TLabel::ShowAccelChar, &TLabel::SetShowAccelChar).Default(true);
  b.Boolean("Transparent", &TLabel::Transparent, &TLabel::SetTransparent).Default(false);
  for (const char* name : {"Visible", "OnClick", "OnMouseDown", "OnMouseMove", "OnMouseUp"}) b.Publish(name);
}

TASTORA_PUBLISHED(TButton) {
  // A button with an action stores this reference in place of the values the action supplies.
  // IsButtonStateStored guards Caption below, and PublishWindowTail applies the same test to
  // Enabled and Visible.
  b.Component<TBasicAction>("Action", &TButton::Action, &TButton::SetAction);
  b.Boolean("Cancel", &TButton::Cancel, &TButton::SetCancel).Default(false);
  b.Publish("Caption").Stored(&IsButtonStateStored);
  b.Boolean("Default", &TButton::Default, &TButton::SetDefault).Default(false);
  b.Integer("ModalResult", &TButton::ModalResult, &TButton::SetModalResult).Default(0);
  PublishWindowTail(b, true, &IsButtonStateStored);
}

TASTORA_PUBLISHED(TGroupBox) {
  b.Publish("Align");
  b.Publish("Caption");
  b.Publish("Color").Default(clBtnFace);
  // No stored test is passed, as a group box publishes no Action that could supply its state.
  PublishWindowTail(b, false);
}

TASTORA_PUBLISHED(TRadioGroup) {
  b.Publish("Align");
  b.Publish("Caption");
  b.Publish("Color").Default(clBtnFace);
  // The defaults here repeat the starting values in the class: FColumns is 1, FItemIndex is -1,
  // and the tab stop is switched on by the constructor. A change on one side needs the same change
  // on the other.
  b.Integer("Columns", &TRadioGroup::Columns, &TRadioGroup::SetColumns).Default(1);
  // The index comes before the items in this order. SetItemIndex therefore keeps it unclamped
  // during loading, and Loaded clamps it once the items are there; clamped against an empty list,
  // a stored 2 would turn into -1.
  b.Integer("ItemIndex", &TRadioGroup::ItemIndex, &TRadioGroup::SetItemIndex).Default(-1);
  // Only a getter is given, because the object is never replaced: TStringsProperty stands in front
  // of the group's own list, and reading fills that list in place.
  b.Object("Items", [](TRadioGroup& g) -> TPersistent* { return &g.ItemsProperty(); },
           TStringsProperty::StaticClass());
  PublishWindowTail(b, true);
}

TASTORA_PUBLISHED(TComboBox) {
  b.Enum("Style", &TComboBox::Style, &TComboBox::SetStyle, ComboBoxStyleNames()).Default(csDropDown);
  b.Publish("Align");
  b.Publish("Color").Default(clWindow);
  b.Integer("DropDownCount", &TComboBox::DropDownCount, &TComboBox::SetDropDownCount).Default(8);
  // As in the radio group, the index is published before the lines it points into.
  b.Integer("ItemIndex", &TComboBox::ItemIndex, &TComboBox::SetItemIndex).Default(-1);
  b.Object("Items", [](TComboBox& c) -> TPersistent* { return &c.ItemsProperty(); },
           TStringsProperty::StaticClass());
  // The test excludes csDropDownList alone, so the two owner-drawn styles store their text as well
  // as their ItemIndex.
  b.String("Text", &TComboBox::Text, &TComboBox::SetText).Stored(&IsComboTextStored);
  PublishWindowTail(b, true);
  // The combo box's own events follow the window tail, which keeps the shared properties and
  // events together in one run.
  b.Event("OnChange", &TComboBox::OnChange);
  b.Event("OnCloseUp", &TComboBox::OnCloseUp);
  b.Event("OnDropDown", &TComboBox::OnDropDown);
}

// The edit box's own properties (its text, read-only state and length
// limit) with the window control's; a form file gives an edit box as it is
// drawn in a dialog.
TASTORA_PUBLISHED(TEdit) {
  b.Publish("Align");
  b.Publish("Color").Default(clWindow);
  b.Integer("MaxLength", &TEdit::MaxLength, &TEdit::SetMaxLength).Default(0);
  b.Boolean("ReadOnly", &TEdit::ReadOnly, &TEdit::SetReadOnly).Default(false);
  // The character travels as a string: 0 becomes an empty string and back, and of a longer string
  // only the first byte counts, so "ab" sets 'a'. The stored test leaves the property out while
  // the character is 0. The plus sign turns that lambda into a plain function pointer.
  b.String(
       "PasswordChar", [](const TEdit& e) { return e.PasswordChar() == 0 ? std::string() : std::string(1, e.PasswordChar()); },
       [](TEdit& e, const std::string& v) { e.SetPasswordChar(v.empty() ? '\0' : v[0]); })
      .Stored(+[](const TEdit& e) { return e.PasswordChar() != 0; });
  b.String("Text", [](const TEdit& e) { return e.Text(); }, [](TEdit& e, const std::string& v) { e.SetText(v); });
  PublishWindowTail(b, true);
  b.Event("OnChange", &TEdit::OnChange);
}

TASTORA_PUBLISHED(TListBox) {
  b.Publish("Align");
  b.Publish("Color").Default(clWindow);
  // The index precedes the lines here too, so a file in this order gives the selection while the
  // list may still be empty.
  b.Integer("ItemIndex", &TListBox::ItemIndex, &TListBox::SetItemIndex).Default(-1);
  b.Object("Items", [](TListBox& l) -> TPersistent* { return &l.ItemsProperty(); },
           TStringsProperty::StaticClass());
  PublishWindowTail(b, true);
  b.Event("OnDblClick", &TListBox::OnDblClick);
}

TASTORA_PUBLISHED(TCheckBox) {
  b.Publish("Caption");
  b.Boolean("Checked", &TCheckBox::Checked, &TCheckBox::SetChecked).Default(false);
  b.Publish("Color").Default(clBtnFace);
  // The click event of a check box comes from this tail; only Checked is defined here with
  // accessors.
  PublishWindowTail(b, true);
}

TASTORA_PUBLISHED(TDialogIcon) {
  // The kind is the icon's only property with accessors here. The window tail is left out, so the
  // icon publishes no tab order, font or focus events.
  b.Enum("Kind", &TDialogIcon::Kind, &TDialogIcon::SetKind, DialogIconKindNames()).Default(diNone);
  for (const char* name : {"Visible", "OnClick"}) b.Publish(name);
}

// A memo as a window of a program shows it: its text comes from the
// program, not from the form file.
TASTORA_PUBLISHED(TMemo) {
  b.Publish("Align");
  b.Publish("Color").Default(clWindow);
  b.Integer("MaxLength", &TMemo::MaxLength, &TMemo::SetMaxLength).Default(0);
  b.Boolean("ReadOnly", &TMemo::ReadOnly, &TMemo::SetReadOnly).Default(false);
  // Return and Tab have opposite defaults: the memo wants the first and not the second.
  b.Boolean("WantReturns", &TMemo::WantReturns, &TMemo::SetWantReturns).Default(true);
  b.Boolean("WantTabs", &TMemo::WantTabs, &TMemo::SetWantTabs).Default(false);
  PublishWindowTail(b, true);
  b.Event("OnChange", &TMemo::OnChange);
}

TASTORA_PUBLISHED(TCustomAction) {
  // The properties are defined here with their accessors but kept protected. TAction below
  // publishes the same six by name alone, so a new property meant for TAction needs a line in both
  // lists.
  b.Protected();
  b.String("Caption", &TCustomAction::Caption, &TCustomAction::SetCaption);
  b.Boolean("Enabled", &TCustomAction::Enabled, &TCustomAction::SetEnabled).Default(true);
  b.String("Hint", &TCustomAction::Hint, &TCustomAction::SetHint);
  b.Integer("ShortCut", &TCustomAction::ShortCut, &TCustomAction::SetShortCut).Default(0);
  b.Boolean("Visible", &TCustomAction::Visible, &TCustomAction::SetVisible).Default(true);
  b.Event("OnExecute", &TCustomAction::OnExecute);
}

TASTORA_PUBLISHED(TAction) {
  for (const char* name : {"Caption", "Enabled", "Hint", "ShortCut", "Visible", "OnExecute"}) b.Publish(name);
}

TASTORA_PUBLISHED(TMenuItem) {
  b.Component<TBasicAction>("Action", &TMenuItem::Action, &TMenuItem::SetAction);
  b.String("Caption", &TMenuItem::Caption, &TMenuItem::SetCaption).Stored(&IsMenuItemStateStored);
  // A menu item has no window tail to carry the stored test, so Caption, Enabled and Visible each
  // name it themselves.
  b.Boolean("Enabled", &TMenuItem::Enabled, &TMenuItem::SetEnabled).Default(true).Stored(&IsMenuItemStateStored);
  b.Boolean("Visible", &TMenuItem::Visible, &TMenuItem::SetVisible).Default(true).Stored(&IsMenuItemStateStored);
  b.Event("OnClick", &TMenuItem::OnClick);
}

TASTORA_PUBLISHED(TPopupMenu) { b.Event("OnPopup", &TPopupMenu::OnPopup); }

// A class needs its list of properties published and its name registered before form files can
// both create it and fill it in. A new control therefore takes three additions: a
// TASTORA_PUBLISHED block, a line in the first group and a line in the second.
void RegisterStdCtrlsClasses() {
  TASTORA_PUBLISH(TLabel);
  TASTORA_PUBLISH(TButton);
  TASTORA_PUBLISH(TGroupBox);
  TASTORA_PUBLISH(TRadioGroup);
  TASTORA_PUBLISH(TComboBox);
  TASTORA_PUBLISH(TEdit);
  TASTORA_PUBLISH(TListBox);
  TASTORA_PUBLISH(TCheckBox);
  TASTORA_PUBLISH(TDialogIcon);
  TASTORA_PUBLISH(TMemo);
  // Published for the sake of TAction, whose list refers to these properties, and placed before
  // it. It is not registered below, so this function offers TAction, not TCustomAction, for
  // creation by name.
  TASTORA_PUBLISH(TCustomAction);
  TASTORA_PUBLISH(TAction);
  TASTORA_PUBLISH(TMenuItem);
  TASTORA_PUBLISH(TPopupMenu);
  TASTORA_REGISTER_CLASS(TLabel);
  TASTORA_REGISTER_CLASS(TButton);
  TASTORA_REGISTER_CLASS(TGroupBox);
  TASTORA_REGISTER_CLASS(TRadioGroup);
  TASTORA_REGISTER_CLASS(TComboBox);
  TASTORA_REGISTER_CLASS(TEdit);
  TASTORA_REGISTER_CLASS(TListBox);
  TASTORA_REGISTER_CLASS(TCheckBox);
  TASTORA_REGISTER_CLASS(TDialogIcon);
  TASTORA_REGISTER_CLASS(TMemo);
  // Registered without a property list in the group above, unlike the other classes here.
  TASTORA_REGISTER_CLASS(TActionList);
  TASTORA_REGISTER_CLASS(TAction);
  TASTORA_REGISTER_CLASS(TMenuItem);
  TASTORA_REGISTER_CLASS(TPopupMenu);
}

}  // namespace tastora
