// Chara entries: the frame file read field by field, the motion file, the
// choice of slot, unloading, and the fatal errors of missing or malformed
// files and of frames an entry does not hold.

#include <cstring>

#include "platform/kit3d.h"
#include "tests/field/chara/chara_fixture.h"

namespace {

using namespace charatest;

// Each test writes its own frame and motion files into the fresh game directory that CharaTest
// opens, then loads them through LoadCharaEntry.
class EntryFiles : public CharaTest {};

// Every header field and every frame field lands where the file has it.
TEST_F(EntryFiles, FrameFileIsReadFieldByField) {
  FrameFileDesc file;
  EntryHeaderDesc& h = file.header;
  h.code = 0x77;  // the loader's code wins
  h.headerByte = 0x5A;
  h.flugHit = 0x0430;
  h.hitrectSx = 1.5f, h.hitrectSy = 2.5f, h.hitrectEx = 3.5f, h.hitrectEy = 4.5f;
  h.hitareaCent = 12.0f, h.hitareaSize = 9.0f;
  h.hp = 50, h.mp = 60, h.attack = 7, h.defence = -3;
  h.weight = 0.5f;
  h.money = 123;
  // Every motion starts at frame 0 except DIE, which starts at frame 1; this is why frame_stopA
  // reads 0 and frame_die reads 1 below.
  for (u16 m = 0; m < MOTION_COUNT; ++m) h.motionFrame[m] = static_cast<u16>(m == DIE ? 1 : 0);
  file.textures[0] = "a.bmp";
  file.textures[3] = "d.bmp";
  // Frame 0 is a plain standing frame. The detailed record f becomes frame 1, which is what
  // GetFrameInfo(PLAYER_ENTRY_SLOT, 1) reads back.
  file.frames.push_back(Frame());
  FrameDesc f;
  f.direcIndex = 2, f.direcMax = 4, f.phase = 1, f.direcFrames = 3, f.blend = 2, f.motion = DIE;
  f.motionMask = 0x8401, f.actionFlags = 0x0104, f.next = 0xFFFF, f.duration = 7, f.texture = 3;
  f.Cell(16, 32, 48, 64);
  f.hotX = -5, f.hotY = 40;
  f.shotFrame = 9, f.shotCodeStart = 0x12345, f.se = 0x101, f.effectType = 77;
  f.effectCodeStart = 0xABCDEF;
  file.frames.push_back(f);
  chasm::ChAsm code;
  code.Op(chasm::NOP).Op(chasm::STOP);
  // Entry names the files "f" and "m" plus the code in decimal, which is why PlayerFrameFile is
  // expected to be "f1.dat".
  Entry(CODE_PLAYER, PLAYER_ENTRY_SLOT, file, code);

  const CharaEntry& e = CharaEntries[PLAYER_ENTRY_SLOT];
  // The slot keeps the code passed to the loader, not the 0x77 written into the header.
  EXPECT_EQ(e.code, CODE_PLAYER);
  EXPECT_EQ(e.header_byte, 0x5A);
  EXPECT_EQ(e.flug_hit, 0x0430);
  EXPECT_EQ(e.hitrect_sx, 1.5f);
  EXPECT_EQ(e.hitrect_ey, 4.5f);
  EXPECT_EQ(e.hitarea_cent, 12.0f);
  EXPECT_EQ(e.hitarea_size, 9.0f);
  EXPECT_EQ(e.hp, 50);
  EXPECT_EQ(e.mp, 60);
  EXPECT_EQ(e.attack, 7);
  EXPECT_EQ(e.defence, -3);
  EXPECT_EQ(e.weight, 0.5f);
  EXPECT_EQ(e.money, 123);
  EXPECT_EQ(e.frame_stopA, 0);
  EXPECT_EQ(e.frame_die, 1);
  EXPECT_EQ(e.frame_count, 2);
  EXPECT_STREQ(PlayerFrameFile, "f1.dat");

  const FrameInfo& r = GetFrameInfo(PLAYER_ENTRY_SLOT, 1);
  EXPECT_EQ(r.direc_idx, 2);
  EXPECT_EQ(r.direc_max, 4);
  EXPECT_EQ(r.phase, 1);
  EXPECT_EQ(r.direc_frames, 3);
  EXPECT_EQ(r.blend, 2);
  EXPECT_EQ(r.motion, DIE);
  EXPECT_EQ(r.motion_mask, 0x8401);
  EXPECT_EQ(r.action_flags, 0x0104);
  EXPECT_EQ(r.next, 0xFFFF);
  EXPECT_EQ(r.duration, 7);
  EXPECT_EQ(r.texture, 3);
  EXPECT_EQ(r.src_l, 8);
  EXPECT_EQ(r.src_t, 16);
  EXPECT_EQ(r.src_r, 32);
  EXPECT_EQ(r.src_b, 48);
  EXPECT_EQ(r.hot_x, -5);
  EXPECT_EQ(r.hot_y, 40);
  EXPECT_EQ(r.width, 48);
  EXPECT_EQ(r.height, 64);
  EXPECT_EQ(r.shot_frame, 9);
  EXPECT_EQ(r.shot_code_start, 0x12345u);
  EXPECT_EQ(r.se, 0x101u);
  EXPECT_EQ(r.effect_type, 77);
  EXPECT_EQ(r.effect_code_start, 0xABCDEFu);

  // Named textures get a texture and a sprite showing it; empty names none.
  for (int i = 0; i < ENTRY_TEXTURE_COUNT; ++i) {
    // Only textures 0 and 3 were given names, so only those two slots get a texture and a sprite.
    const bool named = i == 0 || i == 3;
    EXPECT_EQ(e.textures[i] != nullptr, named) << i;
    EXPECT_EQ(EntrySprites[PLAYER_ENTRY_SLOT][i] != nullptr, named) << i;
    if (named) {
      EXPECT_EQ(CSprite2D::GetTexture(EntrySprites[PLAYER_ENTRY_SLOT][i], 0), e.textures[i]);
    }
  }
  // The motion file is the code, byte for byte.
  std::vector<u8> bytes;
  std::string error;
  // The same listing is assembled again here, so the bytes the entry holds can be compared against
  // what the assembler produces.
  ASSERT_TRUE(code.Assemble(&bytes, &error));
  ASSERT_EQ(e.code_size, bytes.size());
  EXPECT_EQ(std::memcmp(e.code_buf, bytes.data(), bytes.size()), 0);

  // A new character takes the header over.
  CChara* c = Make(CODE_PLAYER);
  // Make creates the character at frame 0; each field checked below comes from the entry header
  // loaded above.
  EXPECT_EQ(c->entry_code, CODE_PLAYER);
  EXPECT_EQ(c->hp, 50);
  EXPECT_EQ(c->weight, 0.5f);
  EXPECT_EQ(c->frame_die, 1);
  EXPECT_EQ(c->flug_hit, 0x0430);
}

TEST_F(EntryFiles, MissingFilesNameTheFileAndTheCode) {
  EXPECT_EQ(FatalText([] { LoadCharaEntry(0x42, "nothere.dat", "m.dat", -1); }),
            "キャラコード42の、フレーム情報dat nothere.datが見つかりません");
  FrameFileDesc file;
  file.frames.push_back(Frame());
  // Writing here.dat means the frame file exists, so only the missing motion file can fail in the
  // second call.
  WriteFrames("here.dat", file);
  // The motion file's message is the frame file's text.
  EXPECT_EQ(FatalText([] { LoadCharaEntry(0x42, "here.dat", "gone.dat", -1); }),
            "キャラコード42の、フレーム情報dat gone.datが見つかりません");
}

TEST_F(EntryFiles, MalformedFrameFilesAreFatal) {
  // A valid motion file exists, so every failure in this table comes from the frame file alone.
  Write("motion/m.dat", {'<', 50, '>'});
  std::vector<u8> withCodeField(FrameFile::FRAMES + FrameFile::FRAME_SIZE, 0);
  // This is a zero-filled header plus one frame with byte 4 set; the table below expects loading
  // it to be fatal with the double-load message.
  withCodeField[4] = 1;
  struct Case {
    const char* what;
    std::vector<u8> bytes;
    const char* text;
  };
  // The sizes quoted in the messages work out as follows. The header is 440 bytes (439 + 1). Each
  // frame record is 44 bytes, so 483 is one byte short of a full frame. A file of 440 + 1025 × 44
  // = 45540 bytes holds one frame more than FRAMES_PER_ENTRY, which is 1024.
  const Case cases[] = {
      {"shorter than its header and names", std::vector<u8>(FrameFile::FRAMES - 1, 0),
       "キャラコード42の、フレーム情報dat bad.datの大きさ 439 バイトが正しくありません。"},
      {"a frame record cut short", std::vector<u8>(FrameFile::FRAMES + 43, 0),
       "キャラコード42の、フレーム情報dat bad.datの大きさ 483 バイトが正しくありません。"},
      {"more frames than a slot holds",
       std::vector<u8>(FrameFile::FRAMES + (FRAMES_PER_ENTRY + 1) * FrameFile::FRAME_SIZE, 0),
       "キャラコード42の、フレーム情報dat bad.datの大きさ 45540 バイトが正しくありません。"},
      {"a code buffer of its own", withCodeField,
       "エントリ作成中、2重にモーション定義を読み込もうとしました。"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Write("frame/bad.dat", k.bytes);
    EXPECT_EQ(FatalText([] { LoadCharaEntry(0x42, "bad.dat", "m.dat", -1); }), k.text);
    // After a fatal load, no slot is left holding the code.
    EXPECT_EQ(FindCharaEntry(0x42), -1);
  }
  // A file of full size holds 1024 frames; one without frames loads, but no
  // frame of it can be shown.
  Write("frame/full.dat",
        std::vector<u8>(FrameFile::FRAMES + FRAMES_PER_ENTRY * FrameFile::FRAME_SIZE, 0));
  LoadCharaEntry(0x43, "full.dat", "m.dat", 8);
  EXPECT_EQ(CharaEntries[8].frame_count, FRAMES_PER_ENTRY);
  Write("frame/empty.dat", std::vector<u8>(FrameFile::FRAMES, 0));
  LoadCharaEntry(0x44, "empty.dat", "m.dat", 9);
  EXPECT_EQ(CharaEntries[9].code, 0x44);
  // A zero-frame entry loads, but creating a character at frame 0 fails, because frame 0 is past
  // frame_count.
  EXPECT_EQ(FatalText([&] { world().CreateChara(0x44, 0, 0, 0, 0, nullptr, 0); }),
            "エントリ9のフレーム番号 0 は、フレーム情報datにありません。");
}

TEST_F(EntryFiles, FramesOutsideTheEntryAreFatal) {
  Entry(0x42, 3);
  // A frame inside the entry is returned straight from FrameTable with no copy.
  EXPECT_EQ(&GetFrameInfo(3, 0), &FrameTable[3][0]);
  EXPECT_EQ(FatalText([] { GetFrameInfo(3, 1); }),
            "エントリ3のフレーム番号 1 は、フレーム情報datにありません。");
  EXPECT_EQ(FatalText([] { GetFrameInfo(CHARA_ENTRY_COUNT, 0); }),
            "エントリ24のフレーム番号 0 は、フレーム情報datにありません。");
}

// Slot -1 replaces the entry of the code (and its living characters); a
// given slot is used only while free; slots outside the table load nothing.
TEST_F(EntryFiles, SlotChoiceReplacesOrRefuses) {
  Entry(0x42, 6);
  Entry(0x43, 2);
  CChara* old = Make(0x42);
  CChara* other = Make(0x43);
  world().map.enemy_count = 0;

  FrameFileDesc two;
  two.frames = {Frame(), Frame()};
  // Slot -1 frees slot 6, which held code 0x42, and ends its characters. The new load then takes
  // slot 0, the lowest free slot, while characters of other codes live on.
  Entry(0x42, -1, two);
  EXPECT_EQ(CharaEntries[6].code, CODE_FREE);
  EXPECT_EQ(FindCharaEntry(0x42), 0);  // the first free slot
  EXPECT_EQ(CharaEntries[0].frame_count, 2);
  EXPECT_FALSE(old->IsLive());
  EXPECT_TRUE(other->IsLive());

  Entry(0x44, 2);  // occupied: nothing
  EXPECT_EQ(CharaEntries[2].code, 0x43);
  EXPECT_EQ(FindCharaEntry(0x44), -1);
  // Both 30 and -2 fall outside the table, so neither load leaves an entry.
  Entry(0x45, 30);
  Entry(0x45, -2);
  EXPECT_EQ(FindCharaEntry(0x45), -1);

  // Every free slot is filled here so that the slot -1 load below has nowhere to go.
  for (i8 s = 0; s < CHARA_ENTRY_COUNT; ++s) {
    if (CharaEntries[s].code == CODE_FREE) Entry(static_cast<u8>(0x50 + s), s);
  }
  Entry(0x46, -1);  // a full table: nothing
  EXPECT_EQ(FindCharaEntry(0x46), -1);
}

TEST_F(EntryFiles, AreaUnloadKeepsTheHeroineShotsEffectsAndArts) {
  FrameFileDesc file;
  file.frames.push_back(Frame());
  file.textures[0] = "a.bmp";
  const u8 codes[] = {CODE_SHOT, CODE_EFFECT, CODE_ART0, CODE_ART1, CODE_PLAYER, 0x30, 5};
  // Slots 0 to 4 hold the kept kinds; slots 5 and 6 hold an enemy code and an ally code.
  for (i8 s = 0; s < 7; ++s) Entry(codes[s], s, file);
  CChara* enemy = Make(0x30);
  CChara* ally = Make(5);

  UnloadAreaEntries();
  for (i8 s = 0; s < 5; ++s) EXPECT_EQ(CharaEntries[s].code, codes[s]) << int(s);
  // Freed slots lose their code buffer, first texture and first sprite, not just their code.
  for (i8 s = 5; s < 7; ++s) {
    EXPECT_EQ(CharaEntries[s].code, CODE_FREE) << int(s);
    EXPECT_EQ(CharaEntries[s].code_buf, nullptr);
    EXPECT_EQ(CharaEntries[s].textures[0], nullptr);
    EXPECT_EQ(EntrySprites[s][0], nullptr);
  }
  // Unloading also ends the characters of the freed entries and leaves entry 5 of the ally table
  // empty.
  EXPECT_FALSE(enemy->IsLive());
  EXPECT_FALSE(ally->IsLive());
  EXPECT_EQ(AllyCharas[5], nullptr);
}

}  // namespace
