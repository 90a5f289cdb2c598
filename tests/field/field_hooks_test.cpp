// The world in the game loop's hooks.

#include "field/field_hooks.h"

#include <gtest/gtest.h>

#include "app/game_hooks.h"
#include "field/field.h"
#include "platform/kit_testing.h"

namespace {

TEST(FieldHooks, TheLoopBuildsRedrawsAndDestroysTheWorld) {
  ASSERT_TRUE(KitTesting::OpenHeadlessDevice());
  Hooks = GameHooks{};
  InstallFieldHooks();
  ASSERT_NE(Hooks.createWorld, nullptr);
  Hooks.createWorld();
  ASSERT_NE(World, nullptr);

  // After a device reset the captured picture is drawn again in the mode of
  // the last capture.
  World->Redraw(1);
  World->hud.alpha_scale = 0.25f;
  Hooks.redraw();
  EXPECT_EQ(World->hud.alpha_scale, 0.5f);

  Hooks.destroyWorld();
  EXPECT_EQ(World, nullptr);
  EXPECT_EQ(PlayerChara, nullptr);
  Hooks.redraw();  // no world: nothing to draw
  Hooks = GameHooks{};
  KitTesting::CloseHeadlessDevice();
}

}  // namespace
