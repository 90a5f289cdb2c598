// The case-insensitive lookup of loose names, over kept folder listings.

#include "app/folder_listing.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <unordered_map>

#include "app/file_system.h"

namespace {

// A folder's names as they were when it was listed: the folded name to the
// entry it stands for, and what the folder was then.
struct Listing {
  dev_t device = 0;
  ino_t inode = 0;
  timespec modified{};
  std::unordered_map<std::string, std::string> byFolded;
};

// The game looks in a handful of folders (the slots' folders, their
// sub-folders, the game directory, SaveData); past this many, every listing
// is dropped and the folders are listed anew as they are needed.
constexpr std::size_t kMaxListings = 64;

std::unordered_map<std::string, Listing> g_listings;
u64 g_listingCount = 0;

// Names are folded as pack names are (ASCII letters upper-cased, Shift-JIS
// pairs kept as they are): two names fold alike exactly when they differ only
// in the case of their letters. A name inside a folder holds no '/' for the
// fold to turn.
std::string FoldCase(const std::string& name) { return NormalizePackName(name.c_str()); }

bool SameTime(const timespec& a, const timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// Lists a folder whose status is st. For each folded name the entry first in
// byte order stands. False when the folder cannot be read to its end.
bool ListFolder(const std::string& folder, const struct stat& st, Listing* listing) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return false;
  ++g_listingCount;
  listing->device = st.st_dev;
  listing->inode = st.st_ino;
  listing->modified = st.st_mtim;
  for (;;) {
    errno = 0;
    dirent* entry = ::readdir(dir);
    if (!entry) break;
    std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    auto [it, added] = listing->byFolded.try_emplace(FoldCase(name), name);
    if (!added && name < it->second) it->second = name;
  }
  const bool complete = errno == 0;
  ::closedir(dir);
  return complete;
}

// The folder's listing, kept while the folder is the same one, unchanged
// since it was listed. The status is taken before listing, so a change made
// during the listing makes the next lookup list it again. Null when the
// folder cannot be listed.
const Listing* CurrentListing(const std::string& folder) {
  struct stat st;
  if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return nullptr;
  auto kept = g_listings.find(folder);
  if (kept != g_listings.end() && kept->second.device == st.st_dev &&
      kept->second.inode == st.st_ino && SameTime(kept->second.modified, st.st_mtim)) {
    return &kept->second;
  }
  Listing listing;
  if (!ListFolder(folder, st, &listing)) return nullptr;
  if (kept == g_listings.end() && g_listings.size() >= kMaxListings) g_listings.clear();
  Listing& stored = g_listings[folder];
  stored = std::move(listing);
  return &stored;
}

}  // namespace

bool FindInFolder(const std::string& folder, const std::string& name, std::string* found) {
  struct stat st;
  std::string exact = folder + "/" + name;
  if (::stat(exact.c_str(), &st) == 0) {
    *found = name;
    return true;
  }
  if (name == "." || name == "..") return false;
  const Listing* listing = CurrentListing(folder);
  if (!listing) return false;
  auto it = listing->byFolded.find(FoldCase(name));
  if (it == listing->byFolded.end()) return false;
  *found = it->second;
  return true;
}

void ForgetFolderListings() { g_listings.clear(); }

u64 FolderListingsForTesting() { return g_listingCount; }
