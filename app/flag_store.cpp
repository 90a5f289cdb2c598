/*
 * Keeps game state as packed bits, i32 numbers and fixed-stride strings, each mirrored by a
 * snapshot copy that SaveSnapshot and RestoreSnapshot copy whole. BuildImage and ApplyImage lay
 * the six arrays after a 32-byte id and version header, live before snapshot for each kind. The
 * file functions read or patch single values at the same offsets. Every accessor checks against
 * the counts the constructor fixed. The game's one store is built during static initialisation and
 * deleted at exit.
 */
#include "app/flag_store.h"

#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "app/save_file_io.h"
#include "platform/sjis.h"

namespace {

// GetStr returns this for an index outside the slots, so callers get a readable C string instead
// of null.
constexpr const char* kBadStringText = "文字列フラグエラーなのだ";


// How many bytes of a text fit in limit bytes without splitting a
// double-byte character: up to the terminator or the limit, a lead byte whose
// trail would fall past the limit left out. A lead byte right before the
// terminator counts as a single byte.
u32 SjisPrefixLength(const char* text, u32 limit) {
  const u8* p = reinterpret_cast<const u8*>(text);
  u32 i = 0;
  while (i < limit && p[i]) {
    if (IsSjisLead(p[i]) && p[i + 1]) {
      // With limit 3 and text A, B, lead, trail, i reaches 2 and the pair would end at 4, past 3,
      // so the result is 2 and the pair is dropped whole.
      if (i + 2 > limit) break;
      i += 2;
    } else {
      ++i;
    }
  }
  return i;
}

template <typename T>
T* ZeroedArray(u32 count) {
  // The () value-initialises every element to zero; a count of 0 gives null, which the rest of the
  // file meets with sizes of 0.
  return count ? new T[count]() : nullptr;
}

void PutLe32(u8* at, i32 value) {
  // Byte k takes bits 8k to 8k+7, lowest first, so 0x01020304 is written as 04 03 02 01 on any
  // host.
  u32 v = static_cast<u32>(value);
  for (int k = 0; k < 4; ++k) at[k] = static_cast<u8>(v >> (8 * k));
}

i32 GetLe32(const u8* at) {
  u32 v = 0;
  for (int k = 0; k < 4; ++k) v |= static_cast<u32>(at[k]) << (8 * k);
  return static_cast<i32>(v);
}

// Sums stop at the i32 limits instead of wrapping round to the other sign.
i32 SaturatingAdd(i32 value, i32 delta) {
  // The i64 sum cannot overflow: 2147483000 + 1000 is 2147484000, above the limit, so 2147483647
  // comes back.
  i64 sum = static_cast<i64>(value) + delta;
  if (sum > std::numeric_limits<i32>::max()) return std::numeric_limits<i32>::max();
  if (sum < std::numeric_limits<i32>::min()) return std::numeric_limits<i32>::min();
  return static_cast<i32>(sum);
}

void CopyBytes(void* dst, const void* src, u32 size) {
  // memcpy with a null pointer is undefined even for zero bytes, and the arrays of a zero-sized
  // kind are null.
  if (size) std::memcpy(dst, src, size);
}

}  // namespace

CFlagStore::CFlagStore(i32 bitCountIn, i32 numCountIn, i32 strCountIn, i32 strLength,
                       const char* idText, const char* versionText) {
  // strncpy zero-fills the rest of the 16 bytes, so the header bytes copied into images are all
  // defined; a null text counts as empty.
  std::strncpy(id, idText ? idText : "", sizeof id);
  std::strncpy(version, versionText ? versionText : "", sizeof version);
  if (bitCountIn > 0) {
    bitCount = bitCountIn;
    // One byte more than the bits need: 1024 bits give 129 bytes, matching
    // FlagStoreFile::BIT_BYTES, which the file edits use as their offsets.
    bitBytes = static_cast<u32>(bitCount / 8 + 1);
  }
  if (numCountIn > 0) {
    numCount = numCountIn;
    numBytes = static_cast<u32>(numCount) * 4;
  }
  if (strCountIn > 0 && strLength > 0) {
    strCount = strCountIn;
    strStride = strLength + 1;
    strBytes = static_cast<u32>(strStride) * static_cast<u32>(strCount);
  }
  bits = ZeroedArray<u8>(bitBytes);
  snapBits = ZeroedArray<u8>(bitBytes);
  numbers = ZeroedArray<i32>(static_cast<u32>(numCount));
  snapNumbers = ZeroedArray<i32>(static_cast<u32>(numCount));
  strings = ZeroedArray<char>(strBytes);
  snapStrings = ZeroedArray<char>(strBytes);
}

CFlagStore::~CFlagStore() {
  delete[] bits;
  delete[] numbers;
  delete[] strings;
  delete[] snapBits;
  delete[] snapNumbers;
  delete[] snapStrings;
}

void CFlagStore::ClearLive() {
  if (bits) std::memset(bits, 0, bitBytes);
  if (numbers) std::memset(numbers, 0, numBytes);
  if (strings) std::memset(strings, 0, strBytes);
}

void CFlagStore::SetBit(i32 index, bool on) {
  if (index < 0 || index >= bitCount) return;
  // Bit index lies in byte index / 8 at position index % 8, so index 13 is byte 1 with mask 0x20.
  const u8 mask = static_cast<u8>(1u << (index % 8));
  if (on) {
    bits[index / 8] |= mask;
  } else {
    bits[index / 8] &= static_cast<u8>(~mask);
  }
}

void CFlagStore::SetNum(i32 index, i32 value) {
  if (index < 0 || index >= numCount) return;
  numbers[index] = value;
}

void CFlagStore::AddNum(i32 index, i32 delta) {
  if (index < 0 || index >= numCount) return;
  numbers[index] = SaturatingAdd(numbers[index], delta);
}

void CFlagStore::SetStr(i32 index, const char* text) {
  if (index < 0 || index >= strCount) return;
  char* slot = strings + static_cast<std::size_t>(index) * strStride;
  if (!text) text = "";
  // memmove: the text may be this very slot.
  const u32 n = SjisPrefixLength(text, static_cast<u32>(strStride - 1));
  std::memmove(slot, text, n);
  // n is at most strStride - 1, so at least one zero byte follows the text and the old text's tail
  // is wiped; an empty text clears the slot.
  std::memset(slot + n, 0, static_cast<std::size_t>(strStride) - n);
}

bool CFlagStore::GetBit(i32 index) const {
  // A negative index is a condition that always holds.
  if (index < 0) return true;
  if (index >= bitCount) return false;
  return (bits[index / 8] >> (index % 8)) & 1;
}

i32 CFlagStore::GetNum(i32 index) const {
  if (index < 0 || index >= numCount) return 0;
  return numbers[index];
}

const char* CFlagStore::GetStr(i32 index) const {
  if (index < 0 || index >= strCount) return kBadStringText;
  return strings + static_cast<std::size_t>(index) * strStride;
}

void CFlagStore::SaveSnapshot() {
  CopyBytes(snapBits, bits, bitBytes);
  CopyBytes(snapNumbers, numbers, numBytes);
  CopyBytes(snapStrings, strings, strBytes);
}

void CFlagStore::RestoreSnapshot() {
  CopyBytes(bits, snapBits, bitBytes);
  CopyBytes(numbers, snapNumbers, numBytes);
  CopyBytes(strings, snapStrings, strBytes);
}

// --- The image -------------------------------------------------------------

u32 CFlagStore::ImageSize() const {
  // The 32 header bytes plus each kind twice: 32 + 2 x (129 + 4096 + 768) = 10018 for the game's
  // store, FlagStoreFile::SIZE.
  return FLAG_STORE_ID_SIZE + FLAG_STORE_VERSION_SIZE + 2 * (bitBytes + numBytes + strBytes);
}

u32 CFlagStore::NumberOffset(i32 index) const {
  // Live numbers follow both bit arrays, so index 5 lies at 32 + 258 + 20 = 310.
  return FLAG_STORE_ID_SIZE + FLAG_STORE_VERSION_SIZE + 2 * bitBytes + 4 * static_cast<u32>(index);
}

std::vector<u8> CFlagStore::BuildImage() const {
  // The vector starts zero-filled at full size, and p walks it in the order ApplyImage and
  // NumberOffset assume; changing one order without the others misplaces every value.
  std::vector<u8> image(ImageSize());
  u8* p = image.data();
  std::memcpy(p, id, sizeof id);
  p += sizeof id;
  std::memcpy(p, version, sizeof version);
  p += sizeof version;
  CopyBytes(p, bits, bitBytes);
  p += bitBytes;
  CopyBytes(p, snapBits, bitBytes);
  p += bitBytes;
  // Numbers go through PutLe32 one at a time rather than memcpy, so the file is little-endian
  // whatever the host.
  for (const i32* array : {numbers, snapNumbers}) {
    for (i32 i = 0; i < numCount; ++i, p += 4) PutLe32(p, array[i]);
  }
  CopyBytes(p, strings, strBytes);
  p += strBytes;
  CopyBytes(p, snapStrings, strBytes);
  return image;
}

void CFlagStore::ApplyImage(const u8* image) {
  // Starts past the 32 header bytes; the store keeps its own id and version, which the next
  // BuildImage writes.
  const u8* p = image + FLAG_STORE_ID_SIZE + FLAG_STORE_VERSION_SIZE;
  CopyBytes(bits, p, bitBytes);
  p += bitBytes;
  CopyBytes(snapBits, p, bitBytes);
  p += bitBytes;
  for (i32* array : {numbers, snapNumbers}) {
    for (i32 i = 0; i < numCount; ++i, p += 4) array[i] = GetLe32(p);
  }
  CopyBytes(strings, p, strBytes);
  p += strBytes;
  CopyBytes(snapStrings, p, strBytes);
  // Every slot must end inside itself, and never half-way through a
  // double-byte character, whatever the file held.
  for (char* array : {strings, snapStrings}) {
    for (i32 i = 0; i < strCount; ++i) {
      char* slot = array + static_cast<std::size_t>(i) * strStride;
      // With stride 24, a slot whose byte 22 is a lead byte followed by a non-zero byte is cut at
      // 22, and a slot with no zero byte is cut at 23.
      slot[SjisPrefixLength(slot, static_cast<u32>(strStride - 1))] = '\0';
    }
  }
}

// --- Image files -------------------------------------------------------------

bool CFlagStore::SaveFile(const char* path) const {
  return ReplaceFileWhole(ResolveGameFileForWriting(path), BuildImage());
}

bool CFlagStore::LoadFile(const char* path) {
  std::vector<u8> image;
  if (!ReadFileStart(ResolveExistingGameFile(path), ImageSize(), &image)) return false;
  ApplyImage(image.data());
  return true;
}

bool CFlagStore::IsValidFile(const char* path) const {
  std::vector<u8> image;
  if (!ReadFileStart(ResolveExistingGameFile(path), ImageSize(), &image)) return false;
  return IsValidImage(image);
}

bool CFlagStore::IsValidImage(const std::vector<u8>& file) const {
  if (file.size() < ImageSize()) return false;
  // Compared like C strings: the id's characters and its terminator; what
  // follows the terminator does not count.
  return std::strncmp(reinterpret_cast<const char*>(file.data()), id, sizeof id) == 0;
}

i32 CFlagStore::GetNumFromImage(const std::vector<u8>& file, i32 index) const {
  if (index < 0 || index >= numCount) return 0;
  const u32 at = NumberOffset(index);
  // at + 4 is taken in size_t so the test cannot wrap; a short file gives -1, while a bad index
  // gives 0 as GetNum does.
  if (file.size() < static_cast<std::size_t>(at) + 4) return -1;
  return GetLe32(file.data() + at);
}

// The edits below write only their own bytes, in place, whatever follows the
// image in the file.

bool CFlagStore::SetBitInFile(const char* path, i32 index, bool on) const {
  if (index < 0 || index >= bitCount) return false;
  // For index 13, mask 0x20 is applied to the byte at 32 + 1 = 33; only that byte is read and
  // written.
  const u8 mask = static_cast<u8>(1u << (index % 8));
  const FileSpan byte = {FlagStoreFile::BITS + static_cast<u32>(index) / 8, 1};
  return EditFileInPlace(ResolveExistingGameFile(path), ImageSize(), {byte}, [&](u8* bytes) {
    bytes[0] = on ? static_cast<u8>(bytes[0] | mask) : static_cast<u8>(bytes[0] & ~mask);
  });
}

template <typename Change>
bool CFlagStore::EditNumInFile(const char* path, i32 index, Change change) const {
  if (index < 0 || index >= numCount) return false;
  // The 32 header bytes at offset 0; the callback gets them first and the number's four after
  // them, hence value = bytes + header.count.
  const FileSpan header = {FlagStoreFile::ID, sizeof id + sizeof version};
  const FileSpan number = {NumberOffset(index), 4};
  return EditFileInPlace(ResolveExistingGameFile(path), ImageSize(), {header, number},
                         [&](u8* bytes) {
                           std::memcpy(bytes, id, sizeof id);
                           std::memcpy(bytes + sizeof id, version, sizeof version);
                           u8* value = bytes + header.count;
                           PutLe32(value, change(GetLe32(value)));
                         });
}

bool CFlagStore::SetNumInFile(const char* path, i32 index, i32 value) const {
  return EditNumInFile(path, index, [&](i32) { return value; });
}

bool CFlagStore::AddNumInFile(const char* path, i32 index, i32 delta) const {
  // The base is the file's stored value, not the live store's, and the sum stops at the i32
  // limits.
  return EditNumInFile(path, index, [&](i32 old) { return SaturatingAdd(old, delta); });
}

bool CFlagStore::GetBitFromFile(const char* path, i32 index) const {
  if (index < 0) return true;
  if (index >= bitCount) return false;
  u8 byte = 0;
  // Reads just the byte holding the bit; a failed read answers false, the same as a clear bit.
  if (!ReadFileAt(ResolveExistingGameFile(path), FlagStoreFile::BITS + index / 8, 1, &byte)) {
    return false;
  }
  return (byte >> (index % 8)) & 1;
}

i32 CFlagStore::GetNumFromFile(const char* path, i32 index) const {
  if (index < 0 || index >= numCount) return 0;
  u8 bytes[4];
  if (!ReadFileAt(ResolveExistingGameFile(path), NumberOffset(index), 4, bytes)) return -1;
  return GetLe32(bytes);
}

// --- The game's store --------------------------------------------------------

CFlagStore* GameFlags = nullptr;

void ExitFlagStore() {
  delete GameFlags;
  GameFlags = nullptr;
}

void InitFlagStore() {
  GameFlags = new CFlagStore(FLAG_BIT_COUNT, FLAG_NUM_COUNT, FLAG_STR_COUNT, FLAG_STR_LENGTH,
                             FLAG_STORE_ID, GAME_VERSION_TEXT);
  std::atexit(ExitFlagStore);
}

namespace {
// Built during static initialisation, before the program's entry runs.
[[maybe_unused]] const bool g_flagStoreBuilt = (InitFlagStore(), true);
}  // namespace
