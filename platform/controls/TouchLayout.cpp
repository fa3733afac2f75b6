#include "tastora/platform/controls/TouchLayout.h"

#include <algorithm>
#include <vector>

#include "tastora/platform/controls/ControlMetrics.h"
#include "tastora/platform/controls/GroupBox.h"
#include "tastora/platform/controls/Label.h"
#include "tastora/platform/controls/Panel.h"
#include "tastora/platform/controls/WinControl.h"

namespace tastora {

namespace {

// A child at its own bounds: where it stood, how much it grows, and how far
// what grew above and left of it pushes it.
struct TPlaced {
  TControl* Control;
  TRect Old;
  TPoint Grow;
  TPoint Shift;
};

// Panels and group boxes hold controls laid out by their form; other
// controls with children (a keyboard, an editor) place those themselves.
bool HoldsFormControls(const TControl& control) {
  return Is<TPanel>(&control) || Is<TGroupBox>(&control);
}

TPoint GrowthOf(TControl& control) {
  if (HoldsFormControls(control)) return FitForTouch(static_cast<TWinControl&>(control));
  TPoint extent = control.TouchExtent();
  return {std::max(0, extent.x - control.Width()), std::max(0, extent.y - control.Height())};
}

bool OverlapDown(const TRect& a, const TRect& b) { return a.Top < b.Bottom && b.Top < a.Bottom; }

// Across, as it will stand.
int NewLeft(const TPlaced& p) { return p.Old.Left + p.Shift.x; }
int NewRight(const TPlaced& p) { return p.Old.Right + p.Shift.x + p.Grow.x; }

// Each control moves right by as much as the controls on its left in the
// same band grew and moved: controls beside each other stay apart.
void PushRight(std::vector<TPlaced>& placed) {
  std::sort(placed.begin(), placed.end(), [](const TPlaced& a, const TPlaced& b) {
    return a.Old.Left != b.Old.Left ? a.Old.Left < b.Old.Left : a.Old.Top < b.Old.Top;
  });
  for (size_t i = 0; i < placed.size(); ++i)
    for (size_t j = 0; j < i; ++j)
      if (placed[j].Old.Right <= placed[i].Old.Left && OverlapDown(placed[j].Old, placed[i].Old))
        placed[i].Shift.x = std::max(placed[i].Shift.x, placed[j].Shift.x + placed[j].Grow.x);
}

// After PushRight, each control moves down by as much as the controls above
// it that share its columns (as they stand now) grew and moved, and the
// controls of one row move down together: controls above each other stay
// apart, and those that were beside each other are apart by PushRight.
void PushDown(std::vector<TPlaced>& placed) {
  std::sort(placed.begin(), placed.end(), [](const TPlaced& a, const TPlaced& b) {
    return a.Old.Top != b.Old.Top ? a.Old.Top < b.Old.Top : a.Old.Left < b.Old.Left;
  });
  for (size_t row = 0; row < placed.size();) {
    size_t end = row;
    while (end < placed.size() && placed[end].Old.Top == placed[row].Old.Top) ++end;
    int shift = 0;
    for (size_t i = row; i < end; ++i)
      for (size_t j = 0; j < row; ++j)
        if (placed[j].Old.Bottom <= placed[i].Old.Top && NewLeft(placed[j]) < NewRight(placed[i]) &&
            NewLeft(placed[i]) < NewRight(placed[j]))
          shift = std::max(shift, placed[j].Shift.y + placed[j].Grow.y);
    for (size_t i = row; i < end; ++i) placed[i].Shift.y = shift;
    row = end;
  }
}

// The control a label stands beside, its middle within the control's
// height: the one it names, or else the nearest; panels and group boxes
// are no such controls. nullptr for none.
const TPlaced* Neighbour(const TPlaced& label, const std::vector<TPlaced>& placed) {
  const TWinControl* named = static_cast<const TLabel*>(label.Control)->FocusControl();
  const int middle = (label.Old.Top + label.Old.Bottom) / 2;
  const TPlaced* nearest = nullptr;
  int distance = 0;
  for (const TPlaced& p : placed) {
    if (&p == &label || HoldsFormControls(*p.Control) || middle < p.Old.Top || middle >= p.Old.Bottom) continue;
    bool beside = label.Old.Right <= p.Old.Left || p.Old.Right <= label.Old.Left;
    if (!beside) continue;
    if (p.Control == named) return &p;
    int d = std::max(p.Old.Left - label.Old.Right, label.Old.Left - p.Old.Right);
    if (nearest == nullptr || d < distance) {
      nearest = &p;
      distance = d;
    }
  }
  return nearest;
}

// A label beside a control that grew stands in the middle of its new
// height, as it stood by its old one.
void CentreLabels(const std::vector<TPlaced>& placed) {
  for (const TPlaced& label : placed) {
    if (!Is<TLabel>(label.Control) || label.Grow.y > 0) continue;
    const TPlaced* by = Neighbour(label, placed);
    if (by == nullptr || by->Grow.y <= 0) continue;
    int top = by->Old.Top + by->Shift.y + (by->Old.Height() + by->Grow.y - label.Old.Height()) / 2;
    label.Control->SetTop(top);
  }
}

// How much more room a parent needs on one axis for controls that ended at
// oldEnd and now end at newEnd: none while they fit, keeping the margin
// they had before its edge up to kKeptMargin (a dialog's margin, not the
// free room of a wide panel).
constexpr int kKeptMargin = 16;
int Needed(int oldEnd, int newEnd, int client) {
  int margin = std::clamp(client - oldEnd, 0, kKeptMargin);
  return std::max(0, newEnd + margin - client);
}

// The aligned children at their touch sizes: those along an edge grow
// across the parent, and the one that takes the room left (alClient) gives
// up to half of its own to them, down to a finger's size. Returns the room
// the parent must add for the rest.
TPoint GrowAligned(const std::vector<TPlaced>& aligned) {
  TPoint stack{0, 0}, across{0, 0}, client{0, 0}, room{0, 0};
  for (const TPlaced& p : aligned) {
    switch (p.Control->Align()) {
      case alTop:
      case alBottom:
        stack.y += p.Grow.y;
        across.x = std::max(across.x, p.Grow.x);
        if (p.Grow.y > 0) p.Control->SetHeight(p.Control->Height() + p.Grow.y);
        break;
      case alLeft:
      case alRight:
        stack.x += p.Grow.x;
        across.y = std::max(across.y, p.Grow.y);
        if (p.Grow.x > 0) p.Control->SetWidth(p.Control->Width() + p.Grow.x);
        break;
      default:  // alClient
        client = p.Grow;
        room = {std::max(0, p.Old.Width() - std::max(kTouchTarget, p.Old.Width() / 2)),
                std::max(0, p.Old.Height() - std::max(kTouchTarget, p.Old.Height() / 2))};
        break;
    }
  }
  return {std::max(across.x, std::max(0, stack.x - room.x) + client.x),
          std::max(across.y, std::max(0, stack.y - room.y) + client.y)};
}

}  // namespace

TPoint FitForTouch(TWinControl& parent) {
  std::vector<TPlaced> placed, aligned;
  for (int i = 0; i < parent.ControlCount(); ++i) {
    TControl& child = *parent.Controls(i);
    TPlaced p{&child, child.BoundsRect(), GrowthOf(child), {0, 0}};
    if (child.Align() == alNone || child.Align() == alCustom) placed.push_back(p);
    else aligned.push_back(p);
  }
  TPoint alignedNeed = GrowAligned(aligned);
  PushRight(placed);
  PushDown(placed);
  TPoint oldEnd{0, 0}, newEnd{0, 0};
  for (const TPlaced& p : placed) {
    TRect r{p.Old.Left + p.Shift.x, p.Old.Top + p.Shift.y, p.Old.Right + p.Shift.x + p.Grow.x,
            p.Old.Bottom + p.Shift.y + p.Grow.y};
    if (r != p.Old) p.Control->SetBounds(r.Left, r.Top, r.Width(), r.Height());
    oldEnd = {std::max(oldEnd.x, p.Old.Right), std::max(oldEnd.y, p.Old.Bottom)};
    newEnd = {std::max(newEnd.x, r.Right), std::max(newEnd.y, r.Bottom)};
  }
  CentreLabels(placed);
  return {alignedNeed.x + Needed(oldEnd.x, newEnd.x, parent.ClientWidth()),
          alignedNeed.y + Needed(oldEnd.y, newEnd.y, parent.ClientHeight())};
}

}  // namespace tastora
