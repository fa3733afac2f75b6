#include "tastora/platform/designtime/StdReg.h"

#include "tastora/platform/controls/Button.h"
#include "tastora/platform/controls/CheckBox.h"
#include "tastora/platform/controls/ComboBox.h"
#include "tastora/platform/controls/Edit.h"
#include "tastora/platform/controls/GroupBox.h"
#include "tastora/platform/controls/Label.h"
#include "tastora/platform/controls/ListBox.h"
#include "tastora/platform/controls/Memo.h"
#include "tastora/platform/controls/Panel.h"
#include "tastora/platform/controls/RadioGroup.h"
#include "tastora/platform/designtime/Palette.h"
#include "tastora/platform/streaming/TypeInfo.h"

namespace tastora::StdReg {

namespace {

// A control that shows a caption starts with its name in it, so that it
// can be told apart on the form before it is given its own.
void CaptionWithName(TComponent& component) {
  const TPropInfo* caption = GetPropInfo(component.ClassType(), "Caption");
  if (caption != nullptr && caption->Kind == pkString && caption->GetStr(component).empty())
    caption->SetStr(component, component.Name());
}

}  // namespace

void Register() {
  RegisterComponents("Standard",
                     {ClassOf<TLabel>(&CaptionWithName), ClassOf<TEdit>(), ClassOf<TMemo>(),
                      ClassOf<TButton>(&CaptionWithName), ClassOf<TCheckBox>(&CaptionWithName), ClassOf<TListBox>(),
                      ClassOf<TComboBox>(), ClassOf<TGroupBox>(&CaptionWithName),
                      ClassOf<TRadioGroup>(&CaptionWithName), ClassOf<TPanel>(&CaptionWithName)});
}

}  // namespace tastora::StdReg
