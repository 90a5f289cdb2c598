// The status menu's object and its runner: construction, the per-frame
// order, the help line, the closing and the equipment applied at the end.

#include "screens/menu/status_menu.h"

#include <algorithm>

#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "app/mode_request.h"
#include "app/sound.h"
#include "event/event_manager.h"
#include "field/menu_world.h"
#include "field/chara/value_functions.h"
#include "platform/kit3d.h"
#include "platform/kit_app.h"
#include "screens/menu/save_refusal.h"
#include "screens/hud/status_hud.h"
#include "screens/text_atlas.h"

StatusMenuMemory MenuMemory;

void ResetStatusMenuMemory() { MenuMemory = StatusMenuMemory{}; }

namespace {

constexpr const char* kHelpScript = "status_help.dat";
constexpr u32 kColorKeyBlack = 0xFF000000;
constexpr i32 kTextureFormat = 14;
constexpr u32 kMenuSpriteVertices = 4096;
constexpr u32 kTextSpriteVertices = 128;
constexpr f32 kHelpX = 20.0f;
constexpr f32 kHelpY = 408.0f;
constexpr i32 kArmorWornInMenu = 6;  // taken off again when the menu closes
// The transitions the closing queues: to area 1 block (0, 0), whose script
// loads the slot number 0 names, and to area 0x1A block (1, 0), whose script
// shows the title screen.
constexpr u32 kLoadTransition = 0x10034;
constexpr u32 kTitleTransition = 0x1A0134;

}  // namespace

CStatusMenu::CStatusMenu(CSprite2D* skinSprite) : skin(skinSprite) {
  // A fatal error half way leaves no destructor to run: what was built is
  // released here.
  try {
    menu_texture = CTexture::CreateFromFile("menu.bmp", kTextureFormat, kColorKeyBlack, 0);
    menu_sprite = CSprite2D::Create(kMenuSpriteVertices, 1, false);
    CSprite2D::SetTexture(menu_sprite, 0, menu_texture);
    for (i32 t = 0; t < MENU_TEXT_TEXTURES; ++t) {
      text_textures[t] = CreateTextAtlas();
      text_sprites[t] = CSprite2D::Create(kTextSpriteVertices, 1, false);
      CSprite2D::SetTexture(text_sprites[t], 0, text_textures[t]);
    }
    font24 = CFont::Create(WINDOW_FONT_FACE, 24, 0, 0);
    font18 = CFont::Create(WINDOW_FONT_FACE, 18, 0, 0);

    help = new CEventManager(skin, -1, kHelpScript);
    help->SetWindowPos(kHelpX, kHelpY);

    MenuWorld::CaptureDimmed();
    state = MENU_TOP;
    sword_at_open = GameFlags->GetNum(NUM_eq_sword);
    InitPanels();
    refusal = SaveRefusalReason();
    OpenTop(true);
  } catch (...) {
    delete help;
    help = nullptr;
    ReleaseHandle(menu_sprite);
    ReleaseHandle(menu_texture);
    for (i32 t = 0; t < MENU_TEXT_TEXTURES; ++t) {
      ReleaseHandle(text_sprites[t]);
      ReleaseHandle(text_textures[t]);
    }
    ReleaseHandle(font24);
    ReleaseHandle(font18);
    throw;
  }
}

// Only releases: nothing here may throw. The heroine's set-up, which can end
// in a fatal error, is Finish's.
CStatusMenu::~CStatusMenu() {
  ReleaseHandle(menu_sprite);
  ReleaseHandle(menu_texture);
  for (i32 t = 0; t < MENU_TEXT_TEXTURES; ++t) {
    ReleaseHandle(text_textures[t]);
    ReleaseHandle(text_sprites[t]);
  }
  ReleaseHandle(font24);
  ReleaseHandle(font18);
  delete help;
}

bool CStatusMenu::Update() {
  AnimateTiles();
  if ((state == MENU_CLOSING || state == MENU_CLOSING_LOAD || state == MENU_CLOSING_TITLE) &&
      ClosingComplete()) {
    if (state == MENU_CLOSING_LOAD) QueueMode(SCROLL, kLoadTransition, 0, nullptr);
    if (state == MENU_CLOSING_TITLE) QueueMode(SCROLL, kTitleTransition, 0, nullptr);
    state = MENU_CLOSED;
  }
  AnimateTopPanel();
  AnimateListPanel();
  AnimateSystemPanel();
  AnimateSlotPanel();
  AnimateSavedNotice();
  AnimateConfirmPanel();
  AnimateKeyPanel();
  TickEquipFlash();
  UpdateHelp();
  const bool finished = state == MENU_CLOSED;
  if (finished) ApplyEquipment();
  return finished;
}

void CStatusMenu::ApplyEquipment() {
  if (GameFlags->GetNum(NUM_eq_armor) == kArmorWornInMenu) {
    MenuWorld::SetHeroineValue(VAL_eq_armor, 0);
  }
  if (GameFlags->GetNum(NUM_eq_sword) != sword_at_open) {
    MenuWorld::SetHeroineValue(VAL_statB, 0);
  }
}

void CStatusMenu::Finish() { MenuWorld::ApplyPlayerSetup(); }

u32 CStatusMenu::HelpLabel() const {
  const u32 s = static_cast<u32>(state) << 16;
  const i32 c = cursor[state];
  switch (state) {
    case MENU_TOP:
    case MENU_ASK_TITLE:
    case MENU_KEYS:
    case MENU_ASK_OVERWRITE:
    case MENU_ASK_LOAD:
      return s + static_cast<u32>(c);
    case MENU_ITEMS:
    case MENU_SWORDS:
    case MENU_ARMOR:
      return s + static_cast<u32>(list[std::clamp(c, 0, MENU_LIST_SIZE)]);
    case MENU_SYSTEM: {
      u32 label = 0x60000 + static_cast<u32>(c);
      if (c == 0) label += 0x1000 * static_cast<u32>(refusal);
      if (c == 3 && !IsFullScreen()) label += 0x1000;
      return label;
    }
    case MENU_SAVE_SLOTS:
    case MENU_LOAD_SLOTS:
      return s;
    default:
      return 0;
  }
}

void CStatusMenu::UpdateHelp() {
  if (help_counter > 0) --help_counter;
  if (help_counter >= 1) return;
  if (state != help_state || cursor[state] != help_cursor) {
    const bool isList = state >= MENU_ITEMS && state <= MENU_ARMOR;
    const bool isSlots = state == MENU_SAVE_SLOTS || state == MENU_LOAD_SLOTS;
    // An empty list keeps the text it has; moving through the slots too.
    const bool keep = (isList && list[std::clamp(cursor[state], 0, MENU_LIST_SIZE)] < 0) ||
                      (isSlots && state == help_state);
    if (!keep) help->CtrlGoto(HelpLabel());
    help_state = state;
    help_cursor = cursor[state];
  }
  help->Step();
}

// --- the runner ------------------------------------------------------------

bool CStatusHud::RunMenuMode() {
  bool finished = false;
  menu.Run(
      [&] {
        MenuWorld::StoreAllyStates();
        CStatusMenu* m = new CStatusMenu(skin);
        SetBGMVolume(66.7f, 0, 1);
        PlaySE(6);
        return m;
      },
      [&](CStatusMenu& m) {
        m.Input();
        m.AnimateCursor();
        finished = m.Update();
        m.Draw();
        // Before the menu is deleted, so that a fatal error of the set-up
        // leaves through the game loop's message like any other.
        if (finished) m.Finish();
        return finished;
      });
  if (finished) SetBGMVolume(100.0f, 0, 1);
  return finished;
}
