// The frame file's layout: the entry header (with zeros where the game keeps
// its code buffer and texture handles), ten texture names, then the frame
// records.

#include "tools/lib/frame_writer.h"

#include "tools/lib/struct_packer.h"

namespace {

// Each texture name occupies 32 bytes, so the ten names fill offsets 120 to 440.
constexpr u32 kNameSize = 32;
constexpr i32 kMaxEdge = 510;

// The edge is stored as half its pixel value in one byte; 64 gives 32 and 510 gives 255. A
// negative, odd or larger edge fails.
bool Edge(i32 v, u8* out) {
  if (v < 0 || v > kMaxEdge || v % 2 != 0) return false;
  *out = static_cast<u8>(v / 2);
  return true;
}

void PackHeader(StructPacker& p, const EntryHeaderDesc& h) {
  // These fields occupy 4 bytes, the pad brings the offset to 48, and the fields after it end
  // exactly at 120, which is HEADER_SIZE.
  p.Seek(0).U8(h.code).U8(h.headerByte).U16(h.flugHit);
  p.Pad(4 + 4 * 10);  // code buffer and texture handles: the loader's own
  p.F32(h.hitrectSx).F32(h.hitrectSy).F32(h.hitrectEx).F32(h.hitrectEy);
  p.F32(h.hitareaCent).F32(h.hitareaSize);
  p.I32(h.hp).I32(h.mp).I32(h.attack).I32(h.defence);
  p.F32(h.weight).I32(h.money);
  for (u16 f : h.motionFrame) p.U16(f);
}

bool PackFrame(StructPacker& p, const FrameDesc& f, std::string* what) {
  u8 l = 0, t = 0, r = 0, b = 0;
  // Width and height are checked first. The right and bottom edges are x + w and y + h, so x 32
  // with w 32 stores 16 and 32.
  if (f.srcW < 0 || f.srcH < 0 || !Edge(f.srcX, &l) || !Edge(f.srcY, &t) ||
      !Edge(f.srcX + f.srcW, &r) || !Edge(f.srcY + f.srcH, &b)) {
    *what = "source (" + std::to_string(f.srcX) + ", " + std::to_string(f.srcY) + ", " +
            std::to_string(f.srcW) + ", " + std::to_string(f.srcH) +
            ") needs even edges within 0..510";
    return false;
  }
  // The fields from here through effectCodeStart sum to 44 bytes, which is FRAME_SIZE.
  p.U8(f.direcIndex).U8(f.direcMax).U8(f.phase).U8(f.direcFrames).U8(f.blend).U8(f.motion);
  p.U16(f.motionMask).U16(f.actionFlags).U16(f.next).U8(f.duration).U8(f.texture);
  p.U8(l).U8(t).U8(r).U8(b);
  p.I16(f.hotX).I16(f.hotY).U16(f.width).U16(f.height);
  p.U16(f.shotFrame).U32(f.shotCodeStart).U32(f.se).U8(f.effectType).Pad(3);
  p.U32(f.effectCodeStart);
  return true;
}

}  // namespace

bool MakeFrameFile(const FrameFileDesc& file, std::vector<u8>* out, std::string* error) {
  if (file.frames.size() > static_cast<std::size_t>(FrameFileDesc::MAX_FRAMES)) {
    if (error) *error = "a frame file holds at most 1024 frames";
    return false;
  }
  // The buffer is sized from the frame count. For example, 3 frames give 440 + 3 x 44 = 572 bytes.
  StructPacker p(FrameFileDesc::FRAMES + FrameFileDesc::FRAME_SIZE * file.frames.size());
  PackHeader(p, file.header);
  p.Seek(FrameFileDesc::NAMES);
  // A problem in Chars is not reported here; it surfaces through p.Ok() below.
  for (const std::string& name : file.textures) p.Chars(name, kNameSize);
  for (std::size_t i = 0; i < file.frames.size(); ++i) {
    std::string what;
    // Each record seeks to its fixed offset, so its position does not depend on what was written
    // before it.
    p.Seek(FrameFileDesc::FRAMES + FrameFileDesc::FRAME_SIZE * i);
    if (!PackFrame(p, file.frames[i], &what)) {
      if (error) *error = "frame file: frame " + std::to_string(i) + ": " + what;
      return false;
    }
  }
  if (!p.Ok()) {
    if (error) *error = "frame file: " + p.Error();
    return false;
  }
  *out = p.Take();
  return true;
}

u16 AddMotion(FrameFileDesc* file, const MotionRunDesc& run) {
  const u16 first = static_cast<u16>(file->frames.size());
  const bool directional = run.directions > 1;
  for (int d = 0; d < run.directions; ++d) {
    // For example, with first 10 and 3 phases, direction 2 starts at frame 16.
    const u16 dirFirst = static_cast<u16>(first + d * run.phases);
    for (int ph = 0; ph < run.phases; ++ph) {
      FrameDesc f;
      f.direcIndex = static_cast<u8>(d);
      f.direcMax = run.directions;
      f.phase = static_cast<u8>(ph);
      f.direcFrames = run.phases;
      f.blend = run.blend;
      f.motion = run.motion;
      f.motionMask =
          static_cast<u16>(run.motionMask | (directional ? FrameDesc::MASK_DIRECTIONAL : 0));
      f.actionFlags = run.actionFlags;
      f.duration = run.duration;
      f.texture = run.texture;
      // Inside a run each phase chains to the next one. The last phase either loops to its
      // direction's first frame or goes to next + d x nextStep; for example, next 40 with nextStep
      // 2 sends direction 1 to 42.
      if (ph + 1 < run.phases) {
        f.next = static_cast<u16>(dirFirst + ph + 1);
      } else if (run.next < 0) {
        f.next = dirFirst;
      } else {
        f.next = static_cast<u16>(run.next + d * run.nextStep);
      }
      f.Cell(run.x + d * run.dirStepX + ph * run.phaseStepX,
             run.y + d * run.dirStepY + ph * run.phaseStepY, run.w, run.h);
      f.hotX = run.hotX;
      f.hotY = run.hotY;
      // The sound is set on phase 0 only, so it plays once per direction.
      if (ph == 0) f.se = run.se;
      file->frames.push_back(f);
    }
  }
  // A motion of 12 or above still appends its frames and returns first, but no header slot is set.
  if (run.motion < 12) file->header.motionFrame[run.motion] = first;
  return first;
}
