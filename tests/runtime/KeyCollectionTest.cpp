/*
 * Checks who owns a key and when it is freed. Tracked keys write their id into a log as they are
 * destroyed, so the tests read from it what was freed and in which order. Taking a key out with
 * DeleteKey leaves it to the caller, while DeleteAndFreeKey, DeleteAllKeys and the end of the
 * collection destroy it. Controls assigned to keys outlive them in both cases tested.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tastora/platform/core/Exceptions.h"
#include "tastora/runtime/keys/KeyCollection.h"
#include "tastora/runtime/keys/KeyControl.h"

using namespace tastora;

namespace {

// A key that reports its own destruction, to check what is freed and when.
class TTrackedKey : public TKey {
 public:
  // The log is held by reference and written to in the destructor, so it has to outlive the key.
  TTrackedKey(std::vector<int>& log, int id) : TKey(ktNormal), FLog(log), FId(id) {}
  ~TTrackedKey() override { FLog.push_back(FId); }

 private:
  std::vector<int>& FLog;
  int FId;
};

class KeyCollectionTest : public ::testing::Test {
 protected:
  TTrackedKey* Add(int id) {
    auto* key = new TTrackedKey(Freed, id);
    Keys.AddKey(key);
    return key;
  }
  // Has to stay declared before Keys: members are destroyed in reverse order, and the keys still
  // held then write their ids here.
  std::vector<int> Freed;
  TKeyCollection Keys;
};

TEST_F(KeyCollectionTest, NewCollectionIsEmpty) {
  EXPECT_EQ(Keys.GetCount(), 0);
  Keys.DeleteAllKeys();
  EXPECT_EQ(Keys.GetCount(), 0);
}

TEST_F(KeyCollectionTest, DeleteByIndexHandsTheKeyBack) {
  TKey* a = Add(1);
  TKey* b = Add(2);
  EXPECT_EQ(Keys.GetItem(0), a);
  EXPECT_EQ(Keys.GetItem(1), b);
  Keys.DeleteKey(0);
  EXPECT_EQ(Keys.GetItem(0), b);
  EXPECT_EQ(Keys.GetCount(), 1);
  EXPECT_TRUE(Freed.empty());
  delete a;  // the caller owns it now
  EXPECT_EQ(Freed, std::vector<int>{1});
}

TEST_F(KeyCollectionTest, DeleteByKeyIgnoresForeignKeys) {
  Add(1);
  // Lives on the stack, so DeleteKey must not free it.
  TTrackedKey foreign(Freed, 9);
  Keys.DeleteKey(&foreign);
  EXPECT_EQ(Keys.GetCount(), 1);
  EXPECT_TRUE(Freed.empty());
}

TEST_F(KeyCollectionTest, DeleteAndFreeForeignKeyFreesItAnyway) {
  Add(1);
  auto* foreign = new TTrackedKey(Freed, 9);
  Keys.DeleteAndFreeKey(foreign);
  EXPECT_EQ(Keys.GetCount(), 1);
  EXPECT_EQ(Freed, std::vector<int>{9});
}

TEST_F(KeyCollectionTest, DeleteAndFreeByKeyRemovesTheEntry) {
  Add(1);
  TKey* b = Add(2);
  Add(3);
  Keys.DeleteAndFreeKey(b);
  EXPECT_EQ(Freed, std::vector<int>{2});
  EXPECT_EQ(Keys.GetCount(), 2);
}

TEST_F(KeyCollectionTest, BadIndexesRaiseTheListErrorAndChangeNothing) {
  Add(1);
  Add(2);
  Add(3);
  // With three keys, 3 is the first index past the end.
  for (int index : {-1, 3, 100}) {
    SCOPED_TRACE(index);
    EXPECT_THROW(Keys.GetItem(index), EListError);
    EXPECT_THROW(Keys.DeleteKey(index), EListError);
    EXPECT_THROW(Keys.DeleteAndFreeKey(index), EListError);
  }
  EXPECT_EQ(Keys.GetCount(), 3);
  EXPECT_TRUE(Freed.empty());
  try {
    Keys.GetItem(3);
  } catch (const EListError& e) {
    EXPECT_EQ(e.Message(), "List index out of bounds (3)");
  }
}

TEST_F(KeyCollectionTest, DeleteAllKeysFreesFirstToLastAndLeavesControls) {
  TKeyControl control(nullptr);
  for (int id = 1; id <= 4; ++id) Add(id);
  Keys.GetItem(2)->AssignControl(&control);
  Keys.DeleteAllKeys();
  EXPECT_EQ(Freed, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(Keys.GetCount(), 0);
  EXPECT_EQ(control.Width(), 32);  // the control is not the collection's
}

TEST(KeyCollection, DestructionFreesEveryKeyButNoControl) {
  std::vector<int> freed;
  // The inner block ends the collection while the log and the control can still be looked at.
  TKeyControl control(nullptr);
  {
    TKeyCollection keys;
    for (int id = 1; id <= 3; ++id) keys.AddKey(new TTrackedKey(freed, id));
    keys.GetItem(0)->AssignControl(&control);
  }
  EXPECT_EQ(freed, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(control.Height(), 32);
}

}  // namespace
