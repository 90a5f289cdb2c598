// The world in the game loop's hooks, and what the set-up loads for it.

#include "field/field_hooks.h"

#include <gtest/gtest.h>

#include "app/game_hooks.h"
#include "field/field.h"
#include "platform/kit3d.h"
#include "platform/kit_testing.h"

namespace {

TEST(FieldHooks, TheLoopBuildsRedrawsAndDestroysTheWorld) {
  ASSERT_TRUE(KitTesting::OpenHeadlessDevice());
  Hooks = GameHooks{};
  InstallFieldHooks();
  ASSERT_NE(Hooks.createWorld, nullptr);
  Hooks.createWorld();
  ASSERT_NE(World, nullptr);
  // The set-up's loads: the drops' picture and batch, bound together.
  ASSERT_NE(Hooks.loadData, nullptr);
  Hooks.loadData();
  ASSERT_NE(DropSprite, nullptr);
  EXPECT_NE(DropTexture, nullptr);
  EXPECT_EQ(CSprite2D::GetTexture(DropSprite, 0), DropTexture);

  // After a device reset the captured picture is drawn again in the mode of
  // the last capture.
  World->Redraw(1);
  World->hud.alpha_scale = 0.25f;
  Hooks.redraw();
  EXPECT_EQ(World->hud.alpha_scale, 0.5f);

  Hooks.destroyWorld();
  EXPECT_EQ(World, nullptr);
  EXPECT_EQ(PlayerChara, nullptr);
  EXPECT_EQ(DropSprite, nullptr) << "released with the world";
  EXPECT_EQ(DropTexture, nullptr);
  Hooks.redraw();  // no world: nothing to draw
  Hooks = GameHooks{};
  KitTesting::CloseHeadlessDevice();
}

}  // namespace
