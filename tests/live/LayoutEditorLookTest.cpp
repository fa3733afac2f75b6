// tastora edit-layout draws its keys as the tool's keyboards draw theirs:
// the long captions of an imported layout fit their keys. Headless.

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "apps/tastora/KeyboardSetup.h"
#include "apps/tastora/LayoutEditorForm.h"
#include "tastora/platform/forms/ScriptedUser.h"
#include "tastora/platform/forms/UserInterface.h"
#include "tastora/platform/render/Image.h"
#include "tastora/platform/render/Renderer.h"
#include "tastora/runtime/keys/KeyControl.h"
#include "tastora/runtime/layouts/ShippedLayouts.h"

namespace tastora::livetest {

namespace {

const char* const kLongCaptions[] = {"Insert", "Delete", "Caps Lock"};

// The keys of the imported US layout with the long captions, in the layout
// editor as edit-layout shows it with look: the captions of those keys that
// run into their bevels (the two pixels down each side), which should look
// as they do without a caption.
std::vector<std::string> CaptionsOverTheirEdges(const TKeyboardLook& look) {
  TScriptedUser user;
  TUserScope scope(user);
  tool::TLayoutEditorForm editor(nullptr, FindShippedLayout("us"));
  ApplyEditorLook(editor.LayoutPanel(), look);
  editor.Show();
  std::vector<TKey*> keys;
  for (TKey* key : editor.LayoutPanel().Keys())
    for (const char* caption : kLongCaptions)
      if (key->GetKeyCaption(klNormal) == caption) keys.push_back(key);
  EXPECT_EQ(keys.size(), std::size(kLongCaptions));
  TImage drawn = RenderControl(editor.LayoutPanel());
  for (TKey* key : keys) key->Control->SetCaption("");
  TImage blank = RenderControl(editor.LayoutPanel());
  std::vector<std::string> over;
  for (TKey* key : keys) {
    TRect r = key->Control->BoundsRect();
    bool crosses = false;
    for (int x : {r.Left, r.Left + 1, r.Right - 2, r.Right - 1})
      for (int y = r.Top; y < r.Bottom; ++y) crosses = crosses || drawn.Pixel(x, y) != blank.Pixel(x, y);
    if (crosses) over.push_back(key->GetKeyCaption(klNormal));
  }
  editor.Hide();
  return over;
}

}  // namespace

TEST(LayoutEditorLook, TheLongCaptionsOfAnImportedLayoutStayInsideTheirKeys) {
  // As edit-layout gives it: no theme, no --fixed-captions.
  EXPECT_EQ(CaptionsOverTheirEdges(TKeyboardLook{}), std::vector<std::string>{});
  // --fixed-captions keeps the stored sizes, which these keys cannot hold.
  TKeyboardLook fixed;
  fixed.FixedCaptions = true;
  EXPECT_FALSE(CaptionsOverTheirEdges(fixed).empty()) << "the check sees captions that cross";
}

}  // namespace tastora::livetest
