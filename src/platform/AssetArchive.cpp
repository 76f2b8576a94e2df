/*
 * Serves assets out of a zip archive through minizip. Open builds the object and reads the
 * archive's directory once into entries_, which stays unchanged afterwards; Read then jumps
 * straight to an entry by its stored position. The single minizip handle has one current file, so
 * Read uses it under lock_, while lookups in entries_ need no lock.
 */
#include "platform/AssetArchive.h"

#include <unzip.h>

#include "platform/Log.h"

namespace platform {

namespace {
// No asset is near this; a larger entry is damage or a trick, not art.
constexpr uint64_t kMaxEntryBytes = 64ull << 20;
constexpr size_t kMaxNameBytes = 1024;
}  // namespace

std::unique_ptr<AssetArchive> AssetArchive::Open(const std::filesystem::path& file,
                                                 std::string& why) {
  unzFile handle = unzOpen64(file.c_str());
  if (!handle) {
    why = "is not a zip archive, or cannot be read";
    return nullptr;
  }
  // The object owns the handle from here on, so a failed ReadIndex closes it through the
  // destructor. The constructor is not public, which is why make_unique is not used.
  std::unique_ptr<AssetArchive> archive(new AssetArchive(file, handle));
  if (!archive->ReadIndex()) {
    why = "is a damaged zip archive";
    return nullptr;
  }
  return archive;
}

AssetArchive::AssetArchive(std::filesystem::path file, void* handle)
    : file_(std::move(file)), handle_(handle) {}

AssetArchive::~AssetArchive() { unzClose(handle_); }

// Walks the whole directory and unpacks nothing; one unreadable record fails the archive.
bool AssetArchive::ReadIndex() {
  int status = unzGoToFirstFile(handle_);
  while (status == UNZ_OK) {
    unz_file_info64 info{};
    char name[kMaxNameBytes];
    if (unzGetCurrentFileInfo64(handle_, &info, name, sizeof name, nullptr, 0, nullptr, 0) !=
        UNZ_OK) {
      return false;
    }
    unz64_file_pos position{};
    if (unzGetFilePos64(handle_, &position) != UNZ_OK) return false;
    std::string_view entry = name;
    // Folders are listed too; only files are assets.
    if (!entry.empty() && entry.back() != '/') {
      // Keeps the position in the directory, so Read needs no search by name. If a name occurs
      // twice, the later record replaces the earlier.
      entries_[std::string(entry)] = {position.pos_in_zip_directory, position.num_of_file,
                                      info.uncompressed_size};
    }
    status = unzGoToNextFile(handle_);
  }
  // The walk must stop by reaching the end of the list; any other status means it broke off early.
  return status == UNZ_END_OF_LIST_OF_FILE;
}

// Gives the complete, checked bytes or nothing, never a part. An unknown path returns quietly,
// while an oversized or damaged entry is logged.
std::optional<std::string> AssetArchive::Read(std::string_view path) const {
  auto it = entries_.find(path);
  if (it == entries_.end()) return std::nullopt;
  const Entry& entry = it->second;
  // Tested before the buffer is allocated, since the size is only what the archive claims. It also
  // keeps the later cast to unsigned within range.
  if (entry.size > kMaxEntryBytes) {
    Log("Assets: " + std::string(path) + " in " + file_.string() + " is too large to be an asset");
    return std::nullopt;
  }
  // Held from the jump to the close: another thread moving the handle in between would mix two
  // entries.
  std::lock_guard hold(lock_);
  unz64_file_pos position{entry.directoryPosition, entry.fileNumber};
  std::string bytes(entry.size, '\0');
  bool whole =
      unzGoToFilePos64(handle_, &position) == UNZ_OK && unzOpenCurrentFile(handle_) == UNZ_OK;
  if (whole) {
    const int read = bytes.empty() ? 0
                                   : unzReadCurrentFile(handle_, bytes.data(),
                                                        static_cast<unsigned>(bytes.size()));
    // Closing checks the CRC once everything was read.
    const bool checked = unzCloseCurrentFile(handle_) == UNZ_OK;
    // A short read counts as damage too: an entry listed with 100 bytes that yields 90 is
    // rejected.
    whole = read >= 0 && static_cast<uint64_t>(read) == entry.size && checked;
  }
  if (!whole) {
    Log("Assets: " + std::string(path) + " in " + file_.string() + " is damaged");
    return std::nullopt;
  }
  return bytes;
}

// Looks at the index only, so a path that exists can still be turned down by Read for its size or
// damage.
bool AssetArchive::Exists(std::string_view path) const { return entries_.contains(path); }

std::string AssetArchive::Describe() const { return file_.string(); }

}  // namespace platform
