/*
 * Checks the current block in a fixed order, forbidden first, then an undecided destiny block,
 * then enemies left; the first match wins.
 */
#include "screens/menu/save_refusal.h"

#include "field/field.h"
#include "field/map/map_flags.h"

SaveRefusal SaveRefusalReason() {
  if (!WorldMap) return SAVE_ALLOWED;
  const u32 mapflug = WorldMap->mapflug;
  if (mapflug & MAPFLUG_NO_SAVE) return SAVE_REFUSED_FORBIDDEN;
  if ((mapflug & MAPFLUG_DESTINY) && !(mapflug & MAPFLUG_DECIDED)) return SAVE_REFUSED_UNDECIDED;
  if (WorldMap->enemy_count > 0) return SAVE_REFUSED_ENEMIES;
  return SAVE_ALLOWED;
}
