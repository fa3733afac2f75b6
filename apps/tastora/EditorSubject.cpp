// The editor subject of tastora render: a layout editor panel with its grid
// and a few keys made as an application makes them, with NewKey, moves and
// captions.

#include "apps/tastora/RenderSubjects.h"
#include "tastora/platform/render/Renderer.h"
#include "tastora/runtime/editor/LayoutEditor.h"

namespace tastora::tool {

namespace {

struct TSampleKey {
  const char* Caption;
  int Left, Top, Width, Height;  // layout units
};

// A corner of a keyboard half laid out in the editor: keys on the grid, a
// wide and a tall one, and one still at the origin as NewKey left it.
constexpr TSampleKey kSampleKeys[] = {
    {"", 0, 0, 8, 8},          {"Q", 12, 10, 8, 8},       {"W", 21, 10, 8, 8},   {"E", 30, 10, 8, 8},
    {"R", 39, 10, 8, 8},       {"T", 48, 10, 8, 8},       {"A", 14, 19, 8, 8},   {"S", 23, 19, 8, 8},
    {"D", 32, 19, 8, 8},       {"F", 41, 19, 8, 8},       {"Shift", 12, 28, 14, 8}, {"Enter", 60, 10, 12, 17},
    {"Space", 28, 37, 36, 8},  {"Tab", 100, 50, 12, 8},
};

}  // namespace

TImage RenderEditorSubject(const TRenderRequest& request) {
  TTastoraLayoutEditor panel(nullptr);
  panel.SetBounds(0, 0, request.SizeGiven ? request.Width : 640, request.SizeGiven ? request.Height : 320);
  TFont font;
  font.SetName("DejaVu Sans");
  font.SetSize(9);
  panel.SetDefaultFont(font);
  for (const TSampleKey& sample : kSampleKeys) {
    panel.NewKey();
    TKey* key = panel.GetKey(panel.KeyCount() - 1);
    key->SetKeyCaption(klNormal, sample.Caption);
    key->SetWidth(static_cast<TKeyWidth>(sample.Width));
    key->SetHeight(static_cast<TKeyHeight>(sample.Height));
    key->UpdateControl();
  }
  // Placed with the panel's own moves, as an application's commands do;
  // the keys then go where each belongs.
  panel.MoveKeysRight(2);
  panel.MoveKeysDown(2);
  for (int i = 0; i < panel.KeyCount(); ++i) {
    TKey* key = panel.GetKey(i);
    key->SetLeft(key->Left() + kSampleKeys[i].Left);
    key->SetTop(key->Top() + kSampleKeys[i].Top);
  }
  return RenderControl(panel);
}

}  // namespace tastora::tool
