// Watchers of an object's changes: told in order, either side freed first,
// and a watcher that goes while the others are told.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tastora/platform/core/Watchers.h"

using namespace tastora;

namespace {

TEST(Watchers, TellEachWatcherInOrderAndSurviveEitherSideGoingFirst) {
  std::string told;
  auto watchers = std::make_unique<TWatchers>();
  TWatcher a([&] { told += "a"; });
  auto b = std::make_unique<TWatcher>([&] { told += "b"; });
  a.Watch(watchers.get());
  b->Watch(watchers.get());
  watchers->Notify();
  EXPECT_EQ(told, "ab");
  b.reset();  // the watcher goes first
  watchers->Notify();
  EXPECT_EQ(told, "aba");
  watchers.reset();  // the watched object goes first
  EXPECT_EQ(a.Watched(), nullptr);
  TWatchers other;
  a.Watch(&other);
  a.Watch(&other);  // once only
  other.Notify();
  EXPECT_EQ(told, "abaa");
}

TEST(Watchers, AWatcherFreedWhileTheOthersAreToldIsNotTold) {
  TWatchers watchers;
  std::string told;
  std::unique_ptr<TWatcher> second;
  TWatcher first([&] {
    told += "1";
    second.reset();
  });
  second = std::make_unique<TWatcher>([&] { told += "2"; });
  TWatcher third([&] { told += "3"; });
  first.Watch(&watchers);
  second->Watch(&watchers);
  third.Watch(&watchers);
  watchers.Notify();
  EXPECT_EQ(told, "13");
  watchers.Notify();
  EXPECT_EQ(told, "1313");
}

}  // namespace
