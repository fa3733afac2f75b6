#include "tastora/platform/input/Screen.h"

#include <algorithm>

#include "tastora/platform/controls/ControlMetrics.h"
#include "tastora/platform/controls/FloatingWindows.h"
#include "tastora/platform/controls/WinControl.h"

namespace tastora {

namespace {

// In touch mode, the child of parent whose touch bounds hold a point of
// parent's client area that no child covers; the nearest where several do.
TControl* NearestTouchTarget(const TWinControl& parent, TPoint p) {
  if (!ControlMetrics().Touch || parent.IsDesigning()) return nullptr;
  TControl* nearest = nullptr;
  long best = 0;
  for (int i = parent.ControlCount() - 1; i >= 0; --i) {
    TControl* child = parent.Controls(i);
    if (!child->TouchTarget() || !child->VisibleOnScreen() || !child->Enabled() || !TouchBounds(*child).Contains(p))
      continue;
    TRect r = child->BoundsRect();
    long dx = std::max({r.Left - p.x, 0, p.x - (r.Right - 1)});
    long dy = std::max({r.Top - p.y, 0, p.y - (r.Bottom - 1)});
    if (nearest == nullptr || dx * dx + dy * dy < best) {
      nearest = child;
      best = dx * dx + dy * dy;
    }
  }
  return nearest;
}

// Whether p, in the coordinates of the client area of control's parent,
// lies on control.
bool OnControl(const TControl& control, TPoint p) {
  int x = p.x - control.Left(), y = p.y - control.Top();
  return x >= 0 && y >= 0 && x < control.Width() && y < control.Height();
}

// The deepest control under p, a point in the coordinates of the client
// area of control's parent (of the screen for a top-level control).
TControl* HitTest(TControl* control, TPoint p) {
  // A designer selects disabled controls as well.
  if (!control->VisibleOnScreen() || (!control->Enabled() && !control->IsDesigning())) return nullptr;
  if (!OnControl(*control, p)) return nullptr;
  if (auto* parent = Is<TWinControl>(control) ? static_cast<TWinControl*>(control) : nullptr) {
    // Children show only inside the client area.
    TRect client = parent->ClientRect();
    TPoint local{p.x - control->Left(), p.y - control->Top()};
    if (client.Contains(local)) {
      TPoint inner{local.x - client.Left, local.y - client.Top};
      // The bounds first: of a keyboard's many keys, one is under the
      // point.
      for (int i = parent->ControlCount() - 1; i >= 0; --i) {
        TControl* child = parent->Controls(i);
        if (!OnControl(*child, inner)) continue;
        if (TControl* hit = HitTest(child, inner)) return hit;
      }
      if (TControl* near = NearestTouchTarget(*parent, inner)) return near;
    }
  }
  return control;
}

}  // namespace

TScreen& Screen() {
  // Never destroyed: top-level controls may outlive any static object.
  static TScreen* screen = new TScreen();
  return *screen;
}

TPoint BoundsOriginOnScreen(const TControl& control) {
  if (control.Parent() == nullptr) return {control.Left(), control.Top()};
  return control.Parent()->ClientToScreen({control.Left(), control.Top()});
}

void TScreen::AddRoot(TControl* control) {
  if (control == nullptr) return;
  FRoots.Remove(control);
  FRoots.Add(control);
  FreeNotification(control);
}

void TScreen::RemoveRoot(TControl* control) {
  FRoots.Remove(control);
  FModal.RemoveIf([&](TControl* c) { return c == control; });
  RemoveFreeNotification(control);
}

void TScreen::BringToFront(TControl* control) {
  if (FRoots.Remove(control) >= 0) FRoots.Add(control);
}

void TScreen::BeginModal(TControl* root) {
  AddRoot(root);
  FModal.Add(root);
}

void TScreen::EndModal(TControl* root) { FModal.RemoveFromEnd(root); }

TControl* TScreen::ControlAtPos(TPoint screen) const {
  int lowest = 0;
  if (TControl* modal = ModalRoot()) lowest = FRoots.IndexOf(modal);
  for (int i = FRoots.Count() - 1; i >= lowest; --i) {
    TControl* root = FRoots.Get(i);
    // A control that has been given a parent since is no longer top-level.
    if (root->Parent() != nullptr) continue;
    if (TControl* hit = HitTest(root, screen)) return hit;
  }
  return nullptr;
}

void TScreen::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation != opRemove) return;
  FRoots.RemoveIf([&](TControl* c) { return c == component; });
  FModal.RemoveIf([&](TControl* c) { return c == component; });
}

void RegisterScreenHooks() {
  SetFloatingWindowHook([](TControl* window, bool shown) {
    if (shown) Screen().AddRoot(window);
    else Screen().RemoveRoot(window);
  });
}

}  // namespace tastora
