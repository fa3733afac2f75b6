// The layout-dialog subject of tastora render: the design-time layout
// dialog as the Keys property editor opens it, on the built-in layout or
// the one of --layout, to compare with its form description.

#include "apps/tastora/RenderSubjects.h"
#include "apps/tastora/SampleLayout.h"
#include "tastora/design/LayoutF.h"
#include "tastora/platform/render/Renderer.h"
#include "tastora/runtime/keys/KeyCollection.h"

namespace tastora::tool {

TImage RenderLayoutDialogSubject(const TRenderRequest& request) {
  TKeyCollection keys;
  if (request.LayoutFile.empty()) BuildSampleLayout(keys);
  else keys.LoadFromFile(request.LayoutFile);
  TLayoutForm form(nullptr, &keys);
  form.Show();
  TImage image = RenderControl(form);
  form.Hide();
  return image;
}

}  // namespace tastora::tool
