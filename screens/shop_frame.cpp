#include "screens/shop_frame.h"

void InitShopFrame(ShopFrame* frame) { *frame = ShopFrame{}; }

bool UpdateShopFrame(u8 /*state*/, ShopFrame* /*frame*/) { return false; }

void DrawShopFrame(const ShopFrame& /*frame*/, CSprite2D* /*skin*/, CSprite2D* /*textSprite*/) {}
