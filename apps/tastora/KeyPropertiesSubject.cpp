// The key-properties subject of tastora render: the key properties dialog
// as it opens for a sample key, to compare with its form description.

#include "apps/tastora/RenderSubjects.h"
#include "tastora/platform/core/Exceptions.h"
#include "tastora/platform/render/Renderer.h"
#include "tastora/runtime/editor/KeyPropertiesF.h"
#include "tastora/runtime/keys/Key.h"
#include "tastora/runtime/keys/KeyControl.h"

namespace tastora::tool {

namespace {

// An Enter key drawn with the symbol font's bent arrow, 1 1/2 keys wide
// and two keys high; or a letter key with its three levels.
void MakeSample(TKey& key, const std::string& which) {
  if (which == "enter") {
    key.SetKeyType(ktEnter);
    key.Font().SetName("Wingdings");
    key.SetKeyCaption(klNormal, "\xC3");
    key.SetWidth(12);
    key.SetHeight(16);
    return;
  }
  if (which == "letter") {
    key.SetKeyType(ktNormal);
    const char* levels[][2] = {{"e", "e"}, {"E", "E"}, {"\x80", "\x80"}};
    for (int level = klNormal; level <= klAltGr; ++level) {
      key.SetKeyCaption(static_cast<TKeyLevel>(level), levels[level][0]);
      key.SetKeyValue(static_cast<TKeyLevel>(level), levels[level][1]);
    }
    return;
  }
  throw EUsageError("unknown sample key '" + which + "' for --key (known: enter, letter)");
}

}  // namespace

TImage RenderKeyPropertiesSubject(const TRenderRequest& request) {
  std::string which = "enter";
  TakeOption(*request.Options, "--key", which);
  TKey key(ktNormal);
  MakeSample(key, which);
  TKeyControl control(nullptr);
  key.AssignControl(&control);
  TKeyPropertiesForm form(nullptr, &key);
  // Shown, so that the focus stands where the user finds it.
  form.Show();
  TImage image = RenderControl(form);
  form.Hide();
  return image;
}

}  // namespace tastora::tool
