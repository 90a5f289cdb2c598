// The entries every area load puts into slots 0..3: shots (code 16),
// effects (17) and the two art entries (18, 19). Shots and effects draw from
// one picture, the shots' first texture: shot cells in its top 256 rows,
// effect cells 256 rows lower.

#include "tools/lib/bmp_writer.h"
#include "tools/lib/testdata_field.h"

namespace {

using namespace chasm;

// Frame numbers other parts of the game rely on.
constexpr int kShotFrames = 161;  // magic shots of the swords up to 80, the swing 160
constexpr u16 kSwingFrame = 160;
constexpr int kEffectFrames = 661;  // every frame an effect spawner names

constexpr i32 kEffectRows = 256;  // effects are drawn this much lower in the picture

// Cells of the shared picture (effect cells relative to kEffectRows).
struct Cell {
  i32 x, y, w, h;
};
constexpr Cell kSwing = {0, 0, 64, 64};
constexpr Cell kBolt = {64, 0, 16, 16};
constexpr Cell kPuff = {0, 0, 16, 16};
constexpr Cell kSparkle = {16, 0, 8, 8};
constexpr Cell kSpark = {32, 0, 32, 32};
constexpr Cell kGlint = {64, 0, 16, 16};

Picture ShotPicture() {
  Picture pic(256, kEffectRows + 64);
  // The swing: an arc above the centre of its cell, turned by the shot's facing.
  for (i32 y = 0; y < kSwing.h; ++y) {
    for (i32 x = 0; x < kSwing.w; ++x) {
      const i32 dx = x - 32, dy = y - 40, d2 = dx * dx + dy * dy;
      if (d2 >= 22 * 22 && d2 <= 30 * 30 && dy < 0) pic.Put(kSwing.x + x, kSwing.y + y, 0xC0E0FF);
    }
  }
  pic.Ellipse(kBolt.x + 2, kBolt.y + 2, 12, 12, 0xFFE040);
  pic.Ellipse(kBolt.x + 5, kBolt.y + 5, 6, 6, 0xFFFFC0);
  const i32 e = kEffectRows;
  pic.Ellipse(kPuff.x, e + kPuff.y, kPuff.w, kPuff.h, 0xB0A890);
  pic.Ellipse(kSparkle.x, e + kSparkle.y, kSparkle.w, kSparkle.h, 0xFFF080);
  pic.Fill(kSpark.x + 14, e + kSpark.y, 4, 32, 0xFFFFFF);
  pic.Fill(kSpark.x, e + kSpark.y + 14, 32, 4, 0xFFFFFF);
  pic.Ellipse(kSpark.x + 8, e + kSpark.y + 8, 16, 16, 0xFFD040);
  pic.Ellipse(kGlint.x + 4, e + kGlint.y, 8, 16, 0xFFE060);
  return pic;
}

FrameDesc CellFrame(const Cell& c, u8 duration, u16 next) {
  FrameDesc f;
  f.Cell(c.x, c.y, c.w, c.h);
  f.hotX = static_cast<i16>(c.w / 2);
  f.hotY = static_cast<i16>(c.h / 2);
  f.duration = duration;
  f.next = next;
  return f;
}

u32 At(const ChAsm& a, const char* label) {
  u32 offset = 0;
  if (!a.Offset(label, &offset)) FixtureRefused("shot code", std::string("no label ") + label);
  return offset;
}

// Shots: at offset 0 a fade that hurts nothing, where a shot an event turned
// into a coin plays out; a bolt for every magic shot; and the sword's swing,
// which hits every enemy it touches and follows the heroine while it lasts.
ChAsm ShotCode() {
  ChAsm a;
  a.Label("fade");
  a.Op(SUB_MIN, V::trans, 16, 0);
  a.Op(WAIT, 1);
  a.Jump("fade");
  a.Label("bolt");
  a.Op(SET_STATUS, 0x4 | 0x200, 6, Tgt(V::attack), 255);
  a.Op(STOP);
  a.Label("swing");
  a.Op(SET_STATUS, 0x4 | 0x800, 16, Tgt(V::attack), 255);
  // The swing is drawn at its own size.
  a.Op(SET, V::wide_x, 256);
  a.Op(SET, V::wide_y, 256);
  a.Label("follow");
  a.Op(POS_TARGET, Tgt(V::direc), 20 * 256);
  a.Op(WAIT, 1);
  a.Jump("follow");
  return a;
}

FrameFileDesc ShotFrames(const ChAsm& code) {
  FrameFileDesc f;
  f.textures[0] = "Blet.bmp";
  for (int i = 0; i < kShotFrames; ++i) {
    FrameDesc fr = CellFrame(kBolt, 60, FrameDesc::NEXT_DELETE);
    fr.shotCodeStart = At(code, "bolt");
    f.frames.push_back(fr);
  }
  FrameDesc& swing = f.frames[kSwingFrame];
  swing = CellFrame(kSwing, 12, FrameDesc::NEXT_DELETE);
  swing.hotY = 40;
  swing.shotCodeStart = At(code, "swing");
  swing.se = 0x13;       // heard when it hits
  swing.effectType = 3;  // the hit spark
  return f;
}

// Effects only live out their frame: their spawners give them their motion.
FrameFileDesc EffectFrames() {
  FrameFileDesc f;
  f.textures[0] = "Blet.bmp";
  for (int i = 0; i < kEffectFrames; ++i) {
    const Cell& c = (i == 8 || i == 14)   ? kSparkle
                    : (i >= 20 && i < 32) ? kSpark
                    : (i >= 80 && i < 84) ? kGlint
                                          : kPuff;
    FrameDesc fr = CellFrame(c, 16, FrameDesc::NEXT_DELETE);
    f.frames.push_back(fr);
  }
  return f;
}

ChAsm StandStill() {
  ChAsm a;
  a.Op(STOP);
  return a;
}

Picture ArtPicture() {
  Picture pic(64, 32);
  pic.Fill(2, 6, 28, 24, 0x9A6A3A);  // crate
  pic.Outline(2, 6, 28, 24, 0x5A3A1A);
  pic.Fill(15, 6, 2, 24, 0x5A3A1A);
  pic.Fill(46, 14, 4, 16, 0x7A5A3A);  // sign: post and board
  pic.Fill(36, 4, 24, 12, 0xC8A870);
  pic.Outline(36, 4, 24, 12, 0x7A5A3A);
  return pic;
}

// An art entry: one solid standing object.
FrameFileDesc ArtFrames(i32 cellX) {
  FrameFileDesc f;
  f.header.flugHit = 0x2;
  f.header.hitrectSx = 14, f.header.hitrectSy = 10, f.header.hitrectEx = 14;
  f.header.hitrectEy = 2;
  f.header.hitareaSize = 14;
  f.header.weight = 8.0f;
  f.textures[0] = "Art.bmp";
  FrameDesc fr = CellFrame({cellX, 0, 32, 32}, 255, 0);
  fr.hotY = 30;
  f.frames.push_back(fr);
  return f;
}

}  // namespace

void AddFixedEntryFiles(std::vector<PackItem>* items) {
  const ChAsm shots = ShotCode();
  AddFixtureFile(items, "frame\\0bFrm10blet.dat", FixtureFrameFile(ShotFrames(shots), "shots"));
  AddFixtureFile(items, "motion\\0bMtn10blet.dat", FixtureCode(shots, "shots"));
  AddFixtureFile(items, "frame\\0aFrm11efct.dat", FixtureFrameFile(EffectFrames(), "effects"));
  AddFixtureFile(items, "motion\\0aMtn11efct.dat", FixtureCode(StandStill(), "effects"));
  AddFixtureFile(items, "chara\\Blet.bmp", MakeBmp(ShotPicture()), true);

  AddFixtureFile(items, "frame\\Frm12ArtA.dat", FixtureFrameFile(ArtFrames(0), "art A"));
  AddFixtureFile(items, "motion\\Mtn12ArtA.dat", FixtureCode(StandStill(), "art A"));
  AddFixtureFile(items, "frame\\Frm13ArtB.dat", FixtureFrameFile(ArtFrames(32), "art B"));
  AddFixtureFile(items, "motion\\Mtn13ArtB.dat", FixtureCode(StandStill(), "art B"));
  AddFixtureFile(items, "chara\\Art.bmp", MakeBmp(ArtPicture()), true);
}
