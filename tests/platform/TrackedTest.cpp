#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tastora/platform/core/Component.h"
#include "tastora/platform/core/Tracked.h"

using namespace tastora;

namespace {

// A component whose destructor looks at a reference to its owner: it must
// read nil already while the owner frees its owned components.
class TProbe : public TComponent {
  TASTORA_CLASS(TProbe, TComponent)
 public:
  using TComponent::TComponent;
  TTracked<TComponent>* Watched = nullptr;
  bool* SawNil = nullptr;
  ~TProbe() override { *SawNil = Watched->Get() == nullptr; }
};

TEST(Tracked, TurnsNilWhenItsTargetIsFreed) {
  // Several references to one object, made by copy and by assignment, and
  // freed in an order other than the one of their making.
  auto* component = new TComponent(nullptr);
  auto first = std::make_unique<TTracked<TComponent>>(component);
  TTracked<TComponent> second = *first;
  TTracked<TComponent> third;
  third = component;
  first.reset();  // leaves the middle of the target's list
  EXPECT_EQ(second.Get(), component);
  delete component;
  EXPECT_EQ(second.Get(), nullptr);
  EXPECT_FALSE(third);
}

TEST(Tracked, FollowsReassignmentAndFreesCleanly) {
  auto* a = new TComponent(nullptr);
  auto* b = new TComponent(nullptr);
  TTracked<TComponent> ref(a);
  ref = b;
  delete a;  // no longer watched: ref stays on b
  EXPECT_EQ(ref.Get(), b);
  ref = nullptr;
  delete b;
  EXPECT_EQ(ref.Get(), nullptr);
}

TEST(Tracked, ClearsOwnedComponentsWithTheirOwner) {
  auto* owner = new TComponent(nullptr);
  std::vector<TTracked<TComponent>> children;
  for (int i = 0; i < 5; ++i) children.emplace_back(new TComponent(owner));
  TTracked<TComponent> ownerRef(owner);
  delete owner;
  EXPECT_FALSE(ownerRef);
  for (const auto& child : children) EXPECT_EQ(child.Get(), nullptr);
}

TEST(Tracked, ReadsNilWhileTheComponentIsTakenApart) {
  auto* owner = new TComponent(nullptr);
  auto* probe = new TProbe(owner);
  TTracked<TComponent> ref(owner);
  bool sawNil = false;
  probe->Watched = &ref;
  probe->SawNil = &sawNil;
  delete owner;
  EXPECT_TRUE(sawNil);
  EXPECT_FALSE(ref);
}

TEST(Tracked, WorksForObjectsThatAreNotComponents) {
  auto* object = new TObject();
  TTracked<const TObject> ref(object);
  EXPECT_EQ(ref.Get(), object);
  delete object;
  EXPECT_EQ(ref.Get(), nullptr);
}

}  // namespace
