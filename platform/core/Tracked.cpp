/*
 * Maintains a doubly linked list threaded through the references themselves and headed in their
 * target, so linking and unlinking need no search or allocation.
 */
#include "tastora/platform/core/Tracked.h"

namespace tastora {

void TTrackedLink::Attach(TObject* target, void* object) {
  if (target == FTarget) return;
  Detach();
  if (target == nullptr) return;
  FTarget = target;
  FObject = object;
  FNext = target->FTrackers;
  if (FNext != nullptr) FNext->FPrev = this;
  target->FTrackers = this;
}

void TTrackedLink::Detach() {
  if (FTarget == nullptr) return;
  // Without a previous link this one is the head, so the target's own pointer must move on.
  if (FPrev != nullptr) FPrev->FNext = FNext;
  else FTarget->FTrackers = FNext;
  if (FNext != nullptr) FNext->FPrev = FPrev;
  FTarget = nullptr;
  FObject = nullptr;
  FPrev = FNext = nullptr;
}

void TObject::ClearTrackers() {
  while (FTrackers != nullptr) {
    TTrackedLink* link = FTrackers;
    FTrackers = link->FNext;
    link->FTarget = nullptr;
    link->FObject = nullptr;
    link->FPrev = link->FNext = nullptr;
  }
}

}  // namespace tastora
