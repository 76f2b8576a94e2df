/*
 * Inspects a store's database file and its "-wal" log as raw bytes, and tests or restores write
 * access to the "-wal" and "-shm" files through permissions. LogIsForeign decodes the database
 * header into marks and a page size, then walks the log frame by frame, comparing each copy of
 * page 1 with those marks. The functions share no state: each looks at the files afresh, so an
 * answer holds only for the moment of the call.
 */
#include "platform/PrefsFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <optional>
#include <random>
#include <string_view>
#include <system_error>

namespace platform::prefs_files {

namespace fs = std::filesystem;

namespace {

// The SQLite file formats (sqlite.org/fileformat.html).
constexpr size_t kDatabaseHeader = 100;
// Byte offsets within the database header. Page 1 begins with that header, so they also serve for
// a copy of page 1 inside the log.
constexpr size_t kPageSizeAt = 16;
constexpr size_t kUserVersionAt = 60;
constexpr size_t kApplicationIdAt = 68;
constexpr size_t kLogHeader = 32;
constexpr size_t kFrameHeader = 24;
constexpr uint32_t kLogMagic = 0x377f0682;  // the low bit says the checksums' byte order
constexpr char kDatabaseMagic[] = "SQLite format 3";

// Owns one descriptor for its scope. After a failed open fd stays -1 and Read returns false, so a
// missing file needs no check of its own.
struct OpenFile {
  int fd = -1;
  explicit OpenFile(const fs::path& file) : fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC)) {}
  ~OpenFile() {
    if (fd >= 0) ::close(fd);
  }
  // A short read counts as failure, which is how the walk over the log ends at a frame cut off by
  // the end of the file.
  bool Read(void* into, size_t size, off_t at) const {
    return fd >= 0 && ::pread(fd, into, size, at) == static_cast<ssize_t>(size);
  }
};

// Each byte is widened before the shift, since a byte of 0x80 or more shifted by 24 would not fit
// an int. 00 00 10 00 gives 4096.
uint32_t BigEndian32(const unsigned char* bytes) {
  return (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) |
         uint32_t{bytes[3]};
}

struct DatabaseHeader {
  HeaderMarks marks;
  uint32_t pageSize = 0;
};

std::optional<DatabaseHeader> ReadDatabaseHeader(const OpenFile& file) {
  std::array<unsigned char, kDatabaseHeader> header{};
  if (!file.Read(header.data(), header.size(), 0)) return std::nullopt;
  // The array's closing zero is part of the 16 bytes compared, so both views are given an explicit
  // length.
  if (std::string_view(reinterpret_cast<const char*>(header.data()), sizeof kDatabaseMagic) !=
      std::string_view(kDatabaseMagic, sizeof kDatabaseMagic))
    return std::nullopt;
  DatabaseHeader read;
  // Stored as two bytes; 1 stands for 65536.
  read.pageSize = (uint32_t{header[kPageSizeAt]} << 8) | header[kPageSizeAt + 1];
  if (read.pageSize == 1) read.pageSize = 65536;
  read.marks.commits = BigEndian32(&header[kUserVersionAt]);
  read.marks.storeId = BigEndian32(&header[kApplicationIdAt]);
  return read;
}

}  // namespace

bool LogIsForeign(const fs::path& file, std::string& why) {
  const OpenFile database(file);
  const std::optional<DatabaseHeader> own = ReadDatabaseHeader(database);
  // A zero id marks nothing to compare with, so the log passes as the file's own.
  if (!own || own->marks.storeId == 0) return false;
  const OpenFile log(file.string() + "-wal");
  std::array<unsigned char, kLogHeader> header{};
  if (!log.Read(header.data(), header.size(), 0)) return false;
  if ((BigEndian32(&header[0]) & ~1u) != kLogMagic) return false;
  const uint32_t pageSize = BigEndian32(&header[8]);
  // Must come before the walk: the step from frame to frame is built from this size.
  if (pageSize != own->pageSize) {
    why = "its pages are of another size";
    return true;
  }
  const uint32_t salt1 = BigEndian32(&header[16]), salt2 = BigEndian32(&header[20]);
  // The first commit after the file's last copy of the log; frames of an older
  // round of the log (other salts) are not read by SQLite either.
  std::optional<uint32_t> firstNewer;
  std::array<unsigned char, kFrameHeader> frame{};
  std::array<unsigned char, kDatabaseHeader> page{};
  for (off_t at = kLogHeader; log.Read(frame.data(), frame.size(), at);
       at += static_cast<off_t>(kFrameHeader + pageSize)) {
    if (BigEndian32(&frame[8]) != salt1 || BigEndian32(&frame[12]) != salt2) break;
    // The frame's first word is its page number, and only page 1 carries the marks.
    if (BigEndian32(&frame[0]) != 1) continue;
    if (!log.Read(page.data(), page.size(), at + static_cast<off_t>(kFrameHeader))) break;
    const uint32_t storeId = BigEndian32(&page[kApplicationIdAt]);
    const uint32_t commits = BigEndian32(&page[kUserVersionAt]);
    if (storeId != own->marks.storeId) {
      why = "it belongs to another store";
      return true;
    }
    // Marks up to the file's own count are already in the file and say nothing. With the file at
    // 7, a log holding 6, 8 and 9 gives 8, which follows on; one holding 10 and 11 gives 10, a
    // gap, and is foreign.
    if (commits > own->marks.commits && (!firstNewer || commits < *firstNewer))
      firstNewer = commits;
  }
  if (firstNewer && *firstNewer != own->marks.commits + 1) {
    why = "it does not follow the file's last commit";
    return true;
  }
  return false;
}

// The folder matters too, because SQLite creates and deletes its side files there. A bare file
// name is checked against the current folder.
bool CanWrite(const fs::path& file) {
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  return ::access(file.c_str(), W_OK) == 0 && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

bool SideFilesCanBeWritten(const fs::path& file) {
  for (const char* suffix : {"-wal", "-shm"}) {
    const fs::path side = file.string() + suffix;
    std::error_code error;
    if (fs::exists(side, error) && ::access(side.c_str(), W_OK) != 0) return false;
  }
  return true;
}

void MakeSideFilesWritable(const fs::path& file) {
  if (!CanWrite(file)) return;
  for (const char* suffix : {"-wal", "-shm"}) {
    const fs::path side = file.string() + suffix;
    std::error_code error;
    if (!fs::exists(side, error) || ::access(side.c_str(), W_OK) == 0) continue;
    fs::permissions(side, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add,
                    error);
    // Asks for the outcome instead of trusting the error: changing the mode fails on a file of
    // another user.
    if (::access(side.c_str(), W_OK) == 0) continue;
    // Someone else's file. The index is only a cache of the log: SQLite makes it anew.
    if (std::string_view(suffix) == "-shm") {
      fs::remove(side, error);
      continue;
    }
    // The log holds commits: a copy of our own takes its place.
    const fs::path copy = side.string() + ".copy";
    // The copy is finished under another name and then renamed over the log, so a failure on the
    // way leaves the original log in place. A leftover copy goes first, as copy_file refuses an
    // existing target.
    fs::remove(copy, error);
    if (fs::copy_file(side, copy, error)) {
      fs::permissions(copy, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add,
                      error);
      if (!error) fs::rename(copy, side, error);
    }
    if (error) fs::remove(copy, error);
  }
}

bool StartsAsDatabase(const fs::path& file) {
  std::array<char, sizeof kDatabaseMagic> start{};
  const OpenFile opened(file);
  struct stat info {};
  if (opened.fd < 0 || ::fstat(opened.fd, &info) != 0) return false;
  // SQLite takes an empty file as a new database, so there is no header to ask for.
  if (info.st_size == 0) return true;
  return opened.Read(start.data(), start.size(), 0) &&
         std::string_view(start.data(), start.size()) ==
             std::string_view(kDatabaseMagic, sizeof kDatabaseMagic);
}

// Draws again on 0, which LogIsForeign reads as a file without an id.
uint32_t NewStoreId() {
  std::random_device entropy;
  uint32_t id = 0;
  while (id == 0) id = entropy();
  return id;
}

}  // namespace platform::prefs_files
