// Data that tries to take the game somewhere else: file names with ".." in an
// area's chara list, in a save's ally strings and in a frame file's pictures;
// a pipe in place of a save or of system.dat; a save whose sword lies outside
// the article tables when the status menu closes. Each reader behaves as it
// does for a missing or invalid file, or ends with the game's own message.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/file_system.h"
#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "app/game_hooks.h"
#include "app/game_rand.h"
#include "app/key_assign.h"
#include "app/math_tables.h"
#include "app/mode_request.h"
#include "event/event_manager.h"
#include "field/map/area_file.h"
#include "field/chara/chara.h"
#include "field/field.h"
#include "field/field_hooks.h"
#include "field/game_globals.h"
#include "field/map/map.h"
#include "platform/kit3d.h"
#include "platform/kit_app.h"
#include "platform/kit_testing.h"
#include "app/article_rows.h"
#include "screens/title/title_screen.h"
#include "tests/e2e/field_play_fixture.h"
#include "tests/support/fatal_text.h"
#include "tests/support/field_world_fixture.h"
#include "tests/support/game_harness.h"
#include "tests/support/temp_game_folder.h"
#include "tools/lib/bmp_writer.h"
#include "tools/lib/testdata_field.h"

namespace {

namespace fs = std::filesystem;

constexpr u8 kPictureCode = 0x50;  // an entry of no area

void Put(const std::string& path, const std::vector<u8>& bytes) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

// A name into a char[32] field of a file.
void PutName(std::vector<u8>& bytes, u32 at, const std::string& name) {
  ASSERT_LT(name.size(), 32u);
  std::fill(bytes.begin() + at, bytes.begin() + at + 32, 0);
  std::copy(name.begin(), name.end(), bytes.begin() + at);
}

// The game folder holds the test data set and sits one folder below a folder
// of the test's own. Each file a name can reach is there twice: as x\<file>
// in the game's folder it is named from, and in x/ beside the game folder,
// where frame\..\..\x\<file> (and motion\, chara\) would lead.
class HostileNames : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "hostile_names-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    outer_ = pattern;
    game_ = std::make_unique<TempGameFolder>(true, (outer_ + "/game-XXXXXX").c_str());
    ASSERT_FALSE(game_->Path().empty());
    game_->CopyTestData();
    game_->MakeSaveData();
    ASSERT_TRUE(KitTesting::OpenHeadlessDevice());
    SetFileLoader(&CFileSystem::LoadFile);
    LoadMathTables();
    const std::vector<u8> picture = MakeBmp(Picture(8, 8, 0xFFFFFF));
    struct Planted {
      const char* folder;
      const char* file;
      std::vector<u8> bytes;
    };
    for (const Planted& p :
         {Planted{"frame", "F.DAT", Packed(std::string("frame\\") + FIELD_TALKER_FRAME_FILE)},
          Planted{"motion", "M.DAT", Packed(std::string("motion\\") + FIELD_TALKER_MOTION_FILE)},
          Planted{"chara", "P.bmp", picture}}) {
      Put(outer_ + "/x/" + p.file, p.bytes);
      ASSERT_TRUE(game_->Write(std::string(p.folder) + "\\x\\" + p.file, p.bytes));
    }
  }

  void TearDown() override {
    fieldtest::CloseFieldWorld(world_);
    SetFileLoader(nullptr);
    game_.reset();
    std::error_code ignored;
    fs::remove_all(outer_, ignored);
  }

  static std::vector<u8> Packed(const std::string& name) {
    void* buffer = nullptr;
    u32 size = 0;
    EXPECT_TRUE(CFileSystem::LoadFile(name.c_str(), &buffer, &size)) << name;
    std::vector<u8> bytes(static_cast<u8*>(buffer), static_cast<u8*>(buffer) + size);
    std::free(buffer);
    return bytes;
  }

  // A new world with the heroine's start in the field area.
  void NewWorld() {
    for (i8 slot = 0; slot < CHARA_ENTRY_COUNT; ++slot) UnloadCharaEntry(slot);
    world_.reset();
    ResetGameGlobals();
    SetFieldStart(0, FIELD_HEROINE_X, FIELD_HEROINE_Y);
    ClearModeRequests();
    ResetGameRand();
    world_ = std::make_unique<CField>();
  }

  // The field area's east block, where the villager stands.
  std::string LoadEastBlock() {
    return FatalText([&] { world_->LoadArea(FIELD_AREA, 1, 0, 60); });
  }

  // The loaders the table runs, each with the name where data would hold it.
 public:
  // The area file with the villager's frame or motion file named so.
  std::string AreaNaming(u32 field, const std::string& name) {
    std::vector<u8> area = Packed(std::string("area\\") + FIELD_AREA_FILE);
    u32 at = 0;
    while (at < AreaFile::ENTRY_SIZE * AREA_ENTRY_COUNT && area[at] != FIELD_TALKER_CODE) {
      at += AreaFile::ENTRY_SIZE;
    }
    EXPECT_LT(at, AreaFile::ENTRY_SIZE * AREA_ENTRY_COUNT) << "the villager's record";
    PutName(area, at + field, name);
    const std::string loose = std::string("data1\\area\\") + FIELD_AREA_FILE;
    EXPECT_TRUE(game_->Write(loose, area));  // found before the pack's
    NewWorld();
    const std::string outcome = LoadEastBlock();
    fs::remove(game_->PathOf(loose));
    return outcome;
  }

  // A save whose ally, staying in the east block, has its frame or motion
  // file named so; loaded from its file, then the area.
  std::string SaveNaming(i32 string, const std::string& name) {
    NewWorld();
    constexpr u8 c = FIELD_ALLY_CODE;
    GameFlags->SetStr(STR_ALLY_FRAME + c, FIELD_TALKER_FRAME_FILE);
    GameFlags->SetStr(STR_ALLY_MOTION + c, FIELD_TALKER_MOTION_FILE);
    GameFlags->SetStr(string + c, name.c_str());
    GameFlags->SetNum(NUM_ALLY_MAP + c, MapCode(FIELD_AREA, 1, 0));
    GameFlags->SetNum(NUM_ALLY_FRAME + c, FIELD_TALKER_FRAME);
    GameFlags->SetNum(NUM_ALLY_X + c, 400);
    GameFlags->SetNum(NUM_ALLY_Y + c, 300);
    EXPECT_TRUE(GameFlags->SaveFile("SaveData\\svdata01.dat"));
    GameFlags->ClearLive();
    EXPECT_TRUE(GameFlags->LoadFile("SaveData\\svdata01.dat"));
    return LoadEastBlock();
  }

  // A frame file whose first picture is named so: whether the entry's
  // texture got the picture.
  std::string FramePictureNaming(const std::string& name) {
    std::vector<u8> frame = Packed(std::string("frame\\") + FIELD_TALKER_FRAME_FILE);
    PutName(frame, FrameFile::NAMES, name);
    EXPECT_TRUE(game_->Write("frame\\Pic.dat", frame));
    NewWorld();
    const std::string fatal = FatalText(
        [&] { LoadCharaEntry(kPictureCode, "Pic.dat", FIELD_TALKER_MOTION_FILE, -1); });
    if (!fatal.empty()) return fatal;
    const i32 slot = FindCharaEntry(kPictureCode);
    if (slot < 0) return "no entry";
    return CTexture::GetWidth(CharaEntries[slot].textures[0]) == 8 ? "picture" : "no picture";
  }

 protected:
  std::string outer_;
  std::unique_ptr<TempGameFolder> game_;
  std::unique_ptr<CField> world_;
};

// x\<file> loads; ..\..\x\<file>, the same bytes outside the game folder, is
// a missing file for that reader.
TEST_F(HostileNames, ANameLeavingTheGameFolderIsAMissingFile) {
  using Load = std::function<std::string(HostileNames&, const std::string&)>;
  struct Case {
    const char* what;
    const char* file;
    Load load;
    const char* inside;   // the outcome for x\<file>
    const char* outside;  // the outcome for ..\..\x\<file>
  };
  const Case cases[] = {
      {"area frame file", "F.DAT",
       [](HostileNames& t, const std::string& n) { return t.AreaNaming(AreaFile::ENTRY_FRAME, n); },
       "", "キャラコード21の、フレーム情報dat ..\\..\\x\\F.DATが見つかりません"},
      {"area motion file", "M.DAT",
       [](HostileNames& t, const std::string& n) { return t.AreaNaming(AreaFile::ENTRY_MOTION, n); },
       "", "キャラコード21の、フレーム情報dat ..\\..\\x\\M.DATが見つかりません"},
      {"save's ally frame", "F.DAT",
       [](HostileNames& t, const std::string& n) { return t.SaveNaming(STR_ALLY_FRAME, n); }, "",
       "キャラコード2の、フレーム情報dat ..\\..\\x\\F.DATが見つかりません"},
      {"save's ally motion", "M.DAT",
       [](HostileNames& t, const std::string& n) { return t.SaveNaming(STR_ALLY_MOTION, n); }, "",
       "キャラコード2の、フレーム情報dat ..\\..\\x\\M.DATが見つかりません"},
      {"frame file's picture", "P.bmp",
       [](HostileNames& t, const std::string& n) { return t.FramePictureNaming(n); }, "picture",
       "no picture"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.load(*this, std::string("x\\") + c.file), c.inside);
    EXPECT_EQ(c.load(*this, std::string("..\\..\\x\\") + c.file), c.outside);
  }
}

// The program started with the field's hooks over a SaveData folder in which
// a pipe stands in place of one file.
class HostileFiles : public ::testing::Test {
 protected:
  void TearDown() override {
    harness_.reset();
    Hooks = GameHooks{};
  }

  void Launch(bool systemData, const char* pipe, const std::vector<const char*>& validSaves) {
    Hooks = GameHooks{};
    InstallFieldHooks();
    GameHarness::Options options;
    options.saveData = true;
    options.systemData = systemData;
    harness_ = std::make_unique<GameHarness>(options);
    const fs::path saveData = fs::path(harness_->GameDirectory()) / "SaveData";
    ASSERT_EQ(::mkfifo((saveData / pipe).c_str(), 0600), 0);
    CFlagStore save(FLAG_BIT_COUNT, FLAG_NUM_COUNT, FLAG_STR_COUNT, FLAG_STR_LENGTH, FLAG_STORE_ID,
                    GAME_VERSION_TEXT);
    for (const char* name : validSaves) Put((saveData / name).string(), save.BuildImage());
    ResetKeyAssign();
    ResetGameRand();
    ASSERT_TRUE(harness_->Start());
  }

 public:
  // Runs frames until the condition holds, at most max.
  bool StepUntil(const std::function<bool()>& done, int max = 120) {
    for (int i = 0; i < max && !done(); ++i) {
      if (!harness_->Step()) break;
    }
    return done();
  }

  CEventManager* Event() { return World ? World->hud.event.Get() : nullptr; }
  CTitleScreen* Title() {
    CEventManager* e = Event();
    return e ? static_cast<CTitleScreen*>(e->subScreens[SLOT_TITLE]) : nullptr;
  }

 protected:
  std::unique_ptr<GameHarness> harness_;
};

TEST_F(HostileFiles, APipeIsReadAsNoFile) {
  struct Case {
    const char* pipe;
    bool systemData;
    std::vector<const char*> validSaves;
    std::function<void(HostileFiles&)> check;
  };
  const Case cases[] = {
      // system.dat: the first start, to the key configuration.
      {"system.dat", false, {},
       [](HostileFiles& t) {
         ASSERT_TRUE(t.StepUntil([&] { return t.Event() != nullptr; }));
         EXPECT_STREQ(t.Event()->name, "etc_keysys.dat");
         EXPECT_EQ(World->map.area, 0x19);
       }},
      // The first save, beside a valid second one: the title shows the
      // first slot as no data.
      {"svdata01.dat", true, {"svdata02.dat"},
       [](HostileFiles& t) {
         ASSERT_TRUE(t.StepUntil([&] { return t.Title() != nullptr; }));
         const u8* valid = t.Title()->slotValid;
         std::vector<u8> want(SAVE_SLOT_COUNT, 0);
         want[1] = 1;
         EXPECT_EQ(std::vector<u8>(valid, valid + SAVE_SLOT_COUNT), want);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pipe);
    ASSERT_NO_FATAL_FAILURE(Launch(c.systemData, c.pipe, c.validSaves));
    c.check(*this);
    EXPECT_TRUE(harness_->TakeMessageBoxes().empty());
    harness_.reset();
  }
}

// A loaded save's sword number outside the tables: the heroine's set-up as
// the status menu closes ends the game with the runner's message.
class HostileSave : public fieldplay::FieldPlay {};

TEST_F(HostileSave, ASwordOutsideTheTablesEndsWithTheMessageWhenTheMenuCloses) {
  ASSERT_NO_FATAL_FAILURE(Play(1, 300, 300));
  PressButton(3);
  h().Step(20);
  ASSERT_NE(World->hud.menu.Get(), nullptr);
  GameFlags->SetNum(NUM_eq_sword, ARTICLE_ROWS);
  PressButton(3);
  h().RunToEnd(60);
  EXPECT_TRUE(h().Finished());
  const std::vector<KitTesting::MessageBoxRecord> boxes = h().TakeMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, "イベント実行時エラー");
  EXPECT_EQ(boxes[0].text, "剣の番号12が範囲 0 から 11 を超えています。");
}

}  // namespace
