/*
 * Loads a file into memory under a size cap, and turns each refusal into a phrase that can end a
 * sentence about the file. ReadRegularFile opens first and then examines the open descriptor, so
 * the kind and size it checks belong to the very file it reads.
 */
#include "platform/ReadRegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace platform {

namespace {

constexpr size_t kKiB = 1024;

// Closes on every way out of the scope; built only once the open has succeeded.
struct FileCloser {
  int fd;
  ~FileCloser() { ::close(fd); }
};

std::string KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "is a folder, not a file";
  if (S_ISFIFO(mode)) return "is a pipe, not a file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a file";
  if (S_ISSOCK(mode)) return "is a socket, not a file";
  return "is not a regular file";
}

std::string OpenFailure(int error) {
  if (error == ENOENT) return "does not exist";
  if (error == EACCES) return "cannot be read (no permission)";
  return std::string("cannot be read (") + std::strerror(error) + ")";
}

}  // namespace

// Uses a unit only when it divides exactly, so nothing is rounded: 65536 gives "64 KiB", 1536
// stays "1536 bytes".
std::string ReadableSize(size_t bytes) {
  if (bytes >= kKiB * kKiB && bytes % (kKiB * kKiB) == 0)
    return std::to_string(bytes / (kKiB * kKiB)) + " MiB";
  if (bytes >= kKiB && bytes % kKiB == 0) return std::to_string(bytes / kKiB) + " KiB";
  return std::to_string(bytes) + " bytes";
}

// Follows symbolic links. A path that cannot be examined for whatever reason also gives "".
std::string NotARegularFile(const std::filesystem::path& file) {
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0 || S_ISREG(info.st_mode)) return "";
  return KindOf(info.st_mode);
}

std::optional<std::string> ReadRegularFile(const std::filesystem::path& file, size_t maxBytes,
                                           std::string& why) {
  // Non-blocking: opening a pipe with no writer would otherwise wait for one.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    why = OpenFailure(errno);
    return std::nullopt;
  }
  FileCloser closer{fd};
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    why = OpenFailure(errno);
    return std::nullopt;
  }
  if (!S_ISREG(info.st_mode)) {
    why = KindOf(info.st_mode);
    return std::nullopt;
  }
  const std::string tooLarge = "is larger than " + ReadableSize(maxBytes);
  // Refuses by the reported size before any memory is taken for the contents.
  if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
    why = tooLarge;
    return std::nullopt;
  }
  // Read one byte past the cap: a file still growing is refused, not cut.
  std::string bytes(static_cast<size_t>(info.st_size) + 1, '\0');
  size_t filled = 0;
  while (true) {
    // A steady file of 10 bytes fits its 11-byte buffer, and the next read returns 0. If it grows
    // under a cap of 100, the buffer goes 11, 22, 44, 88, 101; once all 101 are filled the loop
    // stops and the file is refused.
    if (filled == bytes.size()) {
      if (bytes.size() > maxBytes) break;
      bytes.resize(std::min(bytes.size() * 2, maxBytes + 1));
    }
    const ssize_t got = ::read(fd, bytes.data() + filled, bytes.size() - filled);
    // A signal interrupted the read before any byte arrived, so it is simply repeated.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      why = OpenFailure(errno);
      return std::nullopt;
    }
    if (got == 0) break;
    filled += static_cast<size_t>(got);
  }
  if (filled > maxBytes) {
    why = tooLarge;
    return std::nullopt;
  }
  // Drops the spare byte and any unused growth.
  bytes.resize(filled);
  return bytes;
}

}  // namespace platform
