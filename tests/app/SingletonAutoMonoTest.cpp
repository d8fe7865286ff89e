// The self-making singleton: one instance on a persistent object named
// after its type, and a new one once that object was destroyed.

#include <memory>

#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "app/scene/SingletonAutoMono.h"

namespace apptest {

class Downloads : public app::SingletonAutoMono<Downloads> {
 public:
  int made = ++count;
  static inline int count = 0;
};

namespace {

TEST(SingletonAutoMono, TheSameInstanceUntilItsObjectIsDestroyed) {
  auto objects = std::make_shared<FakeObjects>();
  app::InstallObjects(objects);
  const auto first = Downloads::getInstance();
  EXPECT_EQ(Downloads::getInstance(), first);
  const app::ObjectHandle object = Downloads::getObject();
  ASSERT_TRUE(objects->Alive(object));
  EXPECT_EQ(objects->objects.Get(object)->name, "apptest::Downloads");
  EXPECT_TRUE(objects->objects.Get(object)->persistent) << "it survives scene changes";

  objects->Destroy(object);
  const auto second = Downloads::getInstance();
  EXPECT_NE(second, first);
  EXPECT_EQ(second->made, first->made + 1);
  EXPECT_TRUE(objects->Alive(Downloads::getObject()));
  EXPECT_EQ(first->made, 1) << "a holder of the old one still holds a valid object";
  app::InstallObjects(nullptr);
}

}  // namespace
}  // namespace apptest
