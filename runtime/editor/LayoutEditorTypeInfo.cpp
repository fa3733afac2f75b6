// The published properties of the layout editor panel, in the order of its
// type information, after those it inherits. The platform has no size
// constraints, so the panel publishes no Constraints.

#include "tastora/platform/streaming/ClassRegistry.h"
#include "tastora/platform/controls/ControlsTypeInfo.h"
#include "tastora/platform/streaming/TypeInfo.h"
#include "tastora/runtime/editor/KeyFocusFrame.h"
#include "tastora/runtime/editor/LayoutEditor.h"

namespace tastora {

TASTORA_PUBLISHED(TTastoraLayoutEditor) {
  b.Publish("Align");
  b.Publish("BevelOuter").Default(bvRaised);
  b.Publish("BevelInner");
  b.Publish("BevelWidth");
  b.Publish("BorderStyle");
  b.Publish("BorderWidth");
  b.Publish("Color").Default(clBtnFace);
  b.Publish("Enabled");
  b.Publish("OnEnter");
  b.Publish("OnExit");
  // Read in place into the panel's own font, as SetDefaultFont copies.
  b.Object("DefaultKeyFont", [](TTastoraLayoutEditor& p) -> TPersistent* { return &p.DefaultKeyFont(); },
           TFont::StaticClass())
      .AlwaysStored();
  b.Color("GridColor", &TTastoraLayoutEditor::GridColor, &TTastoraLayoutEditor::SetGridColor).AlwaysStored();
  b.Boolean("LimitDesignArea", &TTastoraLayoutEditor::LimitDesignArea, &TTastoraLayoutEditor::SetLimitDesignArea)
      .AlwaysStored();
  b.Event("OnKeyClicked", &TTastoraLayoutEditor::OnKeyClicked).Signature("TKeyClickedEvent", {"Key"});
  b.Event("OnKeyRightClicked", &TTastoraLayoutEditor::OnKeyRightClicked).Signature("TKeyClickedEvent", {"Key"});
}

void RegisterLayoutEditorClasses() {
  TASTORA_PUBLISH(TTastoraLayoutEditor);
  TASTORA_REGISTER_CLASS(TTastoraLayoutEditor);
  RegisterKeyFocusFramePainter();
}

}  // namespace tastora
