// The captured field picture that transitions, menus and frozen events show.

#include "field/field.h"
#include "platform/kit3d.h"

void CField::Redraw(i8 hudMode) {
  if (hudMode >= 0) redraw_mode = hudMode;
  Kit3D::SetRenderTarget(CaptureSurface);
  Draw(0, 0);
  if (redraw_mode == 1) {
    hud.Draw(1);
  } else if (redraw_mode >= 2) {
    hud.Draw(0);
  }
  Kit3D::ResetRenderTarget();
}
