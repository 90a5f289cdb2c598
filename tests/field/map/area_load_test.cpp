// Loading an area from its files: the entries, the allies, the music, the
// start block, the overlay effect, a second load and the fatal errors.

#include <string>
#include <vector>

#include "app/sound.h"
#include "field/map/area_file.h"
#include "field/field.h"
#include "platform/kit_app.h"
#include "platform/kit_sound.h"
#include "tests/field/world_fixture.h"
#include "tools/lib/area_writer.h"
#include "tools/lib/block_writer.h"
#include "tools/lib/wav_writer.h"

namespace worldtest {
namespace {

constexpr u8 kArea = 0x40;
constexpr const char* kAreaFile = "area/40Grass.dat";

class AreaLoad : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    ResetMusic();
    for (const char* name : {"0bFrm10blet.dat", "0aFrm11efct.dat", "Frm12ArtA.dat", "Frm13ArtB.dat",
                             PLAYER_FRAME_FILE, "ally.dat"}) {
      WriteEntry(name, EntryDesc{});
    }
    for (const char* name :
         {"0bMtn10blet.dat", "0aMtn11efct.dat", "Mtn12ArtA.dat", "Mtn13ArtB.dat"}) {
      Write(std::string("motion/") + name, {0});
    }
    GameFlags->SetStr(STR_ALLY_FRAME + CODE_PLAYER, PLAYER_FRAME_FILE);
    GameFlags->SetStr(STR_ALLY_MOTION + CODE_PLAYER, "m.dat");
    Write("mpf/empty.mpf", Block());

    desc_.charas[2] = {0x77, "plain.dat", "m.dat"};  // a fixed slot: never loaded
    desc_.charas[5] = {kNpc, "plain.dat", "m.dat"};
    desc_.tileset = "tiles.bmp";
    desc_.effectSlot = 5;
    desc_.effectType = 3;
    desc_.blocks = {Entry(3, 2), Entry(0, 0)};
  }

  static std::vector<u8> Block() {
    std::vector<u8> bytes;
    std::string error;
    EXPECT_TRUE(MakeBlockFile(BlockDesc{}, &bytes, &error)) << error;
    return bytes;
  }
  static AreaBlockDesc Entry(u8 b1, u8 b2) {
    AreaBlockDesc e;
    e.file = "empty.mpf";
    e.b1 = b1;
    e.b2 = b2;
    return e;
  }
  void WriteArea() {
    std::vector<u8> bytes;
    std::string error;
    ASSERT_TRUE(MakeAreaFile(desc_, &bytes, &error)) << error;
    Write(kAreaFile, bytes);
  }
  void Load(u8 b1 = AREA_DEFAULT_BLOCK, u8 b2 = AREA_DEFAULT_BLOCK) {
    WriteArea();
    world().LoadArea(kArea, b1, b2, 60);
  }
  std::vector<int> EntryCodes() const {
    std::vector<int> codes;
    for (const CharaEntry& e : CharaEntries) codes.push_back(e.code);
    while (!codes.empty() && codes.back() == 0) codes.pop_back();
    return codes;
  }

  AreaDesc desc_;
};

TEST_F(AreaLoad, LoadsTheEntriesEntersTheStartBlockAndStartsTheEffect) {
  GameFlags->SetNum(NUM_HERO_DEST_MAP, MapCode(kArea, 3, 2));
  GameFlags->SetNum(NUM_ALLY_X + CODE_PLAYER, 320);
  GameFlags->SetNum(NUM_ALLY_Y + CODE_PLAYER, 240);
  Load();
  EXPECT_EQ(EntryCodes(),
            (std::vector<int>{CODE_SHOT, CODE_EFFECT, CODE_ART0, CODE_ART1, CODE_PLAYER, kNpc}));
  EXPECT_EQ(world().map.area, kArea);
  EXPECT_EQ(world().map.b1, 3);
  EXPECT_EQ(world().map.b2, 2);
  // The heroine arrives where her destination says.
  ASSERT_TRUE(world().charas[0].IsLive());
  EXPECT_EQ(world().charas[0].pos_x, 320.0f);
  EXPECT_EQ(world().area_effect.type, 3);
  EXPECT_EQ(world().area_effect.Entry(), &CharaEntries[5]);

  // Asked for, another block of the area.
  Load(0, 0);
  EXPECT_EQ(world().map.b1, 0);
  EXPECT_EQ(world().map.b2, 0);
  EXPECT_FALSE(world().charas[0].IsLive());
}

TEST_F(AreaLoad, ASecondLoadKeepsTheFixedEntriesAndReloadsTheAreasOwn) {
  Load();
  // Both files change: only the area's own entry is read again.
  EntryDesc longer;
  longer.frames.resize(4);
  WriteEntry("plain.dat", longer);
  WriteEntry("0bFrm10blet.dat", longer);
  Load();
  EXPECT_EQ(CharaEntries[5].frame_count, 4);
  EXPECT_EQ(CharaEntries[SHOT_ENTRY_SLOT].frame_count, 1);
}

TEST_F(AreaLoad, AlliesStayingInTheAreaGetTheirEntries) {
  constexpr u8 kStays = 6, kElsewhere = 7, kFollower = 8;
  for (u8 code : {kStays, kElsewhere, kFollower}) {
    GameFlags->SetStr(STR_ALLY_FRAME + code, "ally.dat");
    GameFlags->SetStr(STR_ALLY_MOTION + code, "m.dat");
  }
  GameFlags->SetNum(NUM_ALLY_MAP + kStays, MapCode(kArea, 3, 2));
  GameFlags->SetNum(NUM_ALLY_X + kStays, 64);
  GameFlags->SetNum(NUM_ALLY_MAP + kElsewhere, MapCode(kArea + 1, 3, 2));
  // The follower goes where the heroine goes.
  GameFlags->SetNum(NUM_PARTY, kFollower);
  GameFlags->SetNum(NUM_HERO_DEST_MAP, MapCode(kArea, 0, 0));
  Load();
  EXPECT_GE(FindCharaEntry(kStays), 0);
  EXPECT_EQ(FindCharaEntry(kElsewhere), -1);
  EXPECT_GE(FindCharaEntry(kFollower), 0);
  EXPECT_EQ(GameFlags->GetNum(NUM_ALLY_MAP + kFollower), MapCode(kArea, 0, 0));
  // Placed when their block is entered: this one stays in the start block.
  ASSERT_NE(AllyCharas[kStays], nullptr);
  EXPECT_EQ(AllyCharas[kStays]->pos_x, 64.0f);
  EXPECT_EQ(AllyCharas[kFollower], nullptr);

  // A follower number from a damaged save writes no number outside the allies'.
  GameFlags->SetNum(NUM_PARTY, 200);
  GameFlags->SetNum(NUM_ALLY_MAP + 200, 0);
  Load();
  EXPECT_EQ(GameFlags->GetNum(NUM_ALLY_MAP + 200), 0);
}

TEST_F(AreaLoad, TheLastPassingMusicPairWinsAndAChangeFadesTheMusicOut) {
  struct Case {
    const char* what;
    u32 playing;  // the music number playing before the load
    std::vector<AreaMusicDesc> pairs;
    u32 bgm;     // the area's music after the load
    i32 getBgm;  // what GetBGM gives after it (0: a fade to silence pending)
  };
  const Case cases[] = {
      {"none passes, same music plays", 5, {{0, 9}, {701, 9}}, 5, 5},
      {"none passes, other music plays", 2, {{701, 9}}, 5, 0},
      {"last passing pair", 5, {{-1, 3}, {700, 7}, {701, 9}}, 7, 0},
      {"passing pair equals the playing music", 7, {{-1, 7}}, 7, 7},
  };
  GameFlags->SetBit(700, true);
  for (const Case& c : cases) {
    ResetMusic();
    RequestBGM(static_cast<i32>(c.playing), 0);
    UpdateBGM();
    world().map.bgm = 5;
    desc_ = AreaDesc{};
    desc_.blocks = {Entry(0, 0)};
    for (std::size_t i = 0; i < c.pairs.size(); ++i) desc_.music[i] = c.pairs[i];
    Load();
    EXPECT_EQ(world().map.bgm, c.bgm) << c.what;
    EXPECT_EQ(GetBGM(), c.getBgm) << c.what;
  }
}

TEST_F(AreaLoad, MusicConditionBitsReadAsTheStoreReadsThem) {
  // A negative bit always holds and one past the store's end never does:
  // the music pair then leaves the music alone.
  struct Case {
    i32 condition;
    bool holds;
  };
  const Case cases[] = {{-7, true}, {-1, true}, {1023, true}, {1024, false}, {5000, false}};
  GameFlags->SetBit(1023, true);
  for (const Case& c : cases) {
    world().map.bgm = 5;
    desc_.music[0] = {c.condition, 3};
    EXPECT_EQ(FatalText([&] { Load(); }), "") << c.condition;
    EXPECT_EQ(world().map.bgm, c.holds ? 3 : 5) << c.condition;
  }
}

TEST_F(AreaLoad, TheAreasSoundsPlayAsItsOwnNumbers) {
  for (const char* name : {"se/door.wav", "se/bell.wav"}) {
    std::vector<u8> wav;
    ASSERT_TRUE(MakeWav(std::vector<i16>(64, 1000), 22050, 1, &wav));
    Write(name, wav);
  }
  KitTesting::UseHeadlessDrivers();
  SetFileLoader(&CFileSystem::LoadFile);
  KitSound::SetMaxSounds(256);
  ASSERT_TRUE(KitSound::Initialize());
  InitSound();
  desc_.sounds[0] = {"door.wav", 1};
  desc_.sounds[15] = {"bell.wav", 0};
  Load();
  KitTesting::TakeSoundEvents();
  PlaySE(EXTRA_SE_BASE + 0);
  PlaySE(EXTRA_SE_BASE + 3);  // no sound of its own
  PlaySE(EXTRA_SE_BASE + 15);
  UpdateSE();
  std::vector<std::string> played;
  for (const KitTesting::SoundEvent& e : KitTesting::TakeSoundEvents()) {
    if (e.kind == KitTesting::SoundEvent::PLAY) played.push_back(e.path);
  }
  EXPECT_EQ(played, (std::vector<std::string>{"se\\door.wav", "se\\bell.wav"}));
  KitSound::Finalize();
  SetFileLoader(nullptr);
}

TEST_F(AreaLoad, FilesThatCannotBeUsedAreFatalErrors) {
  EXPECT_EQ(FatalText([&] { world().LoadArea(kArea, 0, 0, 60); }),
            "コード40, エリア.dat 40Grass.dat の読み込みに失敗しました。");
  EXPECT_EQ(FatalText([&] { world().LoadArea(0x93, 0, 0, 60); }),
            "コード93, エリア.dat  の読み込みに失敗しました。");

  WriteArea();
  std::vector<u8> shortFile(AreaFile::SIZE - 1, 0);
  Write(kAreaFile, shortFile);
  EXPECT_EQ(FatalText([&] { world().LoadArea(kArea, 0, 0, 60); }),
            "コード40, エリア.dat 40Grass.dat の読み込みに失敗しました。");

  // The start block comes from block entry 0 even when it is not used.
  desc_.blocks = {Entry(9, 0), Entry(0, 0)};
  desc_.blocks[0].used = false;
  EXPECT_EQ(FatalText([&] { Load(); }),
            "コード40, エリア.dat 40Grass.dat の開始ブロックが不正です。");
  EXPECT_EQ(FatalText([&] { Load(0, 0); }), "");
}

}  // namespace
}  // namespace worldtest
