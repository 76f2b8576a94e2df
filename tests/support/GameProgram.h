#pragma once

// Runs the game binary (or any program) without a shell and reads the PNGs it
// writes: for the tests that drive the real window under a virtual X server.
#include <SDL.h>
#include <SDL_image.h>
#include <sched.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};

inline bool IsOnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::stringstream folders(path ? path : "");
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    if (!folder.empty() && access((folder + "/" + program).c_str(), X_OK) == 0) return true;
  }
  return false;
}

inline std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Our own environment. A sanitized game reports its leaks at exit and fails
// the run with them (the system libraries' own are suppressed by the game).
inline std::vector<std::string> OwnEnvironment() {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  return env;
}

inline int ExitStatus(pid_t pid) {
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// Runs a program without a shell; its exit status, or -1.
inline int RunProgram(std::vector<std::string> args,
                      std::vector<std::string> env = OwnEnvironment()) {
  std::vector<char*> argv = Pointers(args);
  std::vector<char*> envp = Pointers(env);
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
  return ExitStatus(pid);
}

// The exit status a run gets when it cannot hide the folders (no root, no namespaces).
inline constexpr int kCannotHide = 77;

// Runs a program in a mount namespace of its own where each of `hidden` is an
// empty folder, as on a phone that has none of them. kCannotHide when this
// process may not make one.
inline int RunWithFoldersHidden(std::vector<std::string> args,
                                const std::vector<std::filesystem::path>& hidden) {
  std::vector<std::string> env = OwnEnvironment();
  std::vector<char*> argv = Pointers(args);
  std::vector<char*> envp = Pointers(env);
  std::vector<std::string> folders;
  for (const auto& folder : hidden) folders.push_back(folder.string());
  const pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    // Only system calls between fork and exec: the test runner has threads.
    if (unshare(CLONE_NEWNS) != 0 ||
        mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
      _exit(kCannotHide);
    for (const std::string& folder : folders) {
      if (mount("tmpfs", folder.c_str(), "tmpfs", MS_RDONLY, "size=16k") != 0) _exit(kCannotHide);
    }
    execvpe(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  return ExitStatus(pid);
}

class Screenshot {
 public:
  explicit Screenshot(const std::filesystem::path& file) {
    if (SDL_Surface* loaded = IMG_Load(file.string().c_str())) {
      pixels_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(loaded);
    }
  }
  ~Screenshot() {
    if (pixels_) SDL_FreeSurface(pixels_);
  }
  Screenshot(const Screenshot&) = delete;
  Screenshot& operator=(const Screenshot&) = delete;

  bool loaded() const { return pixels_ != nullptr; }
  int width() const { return pixels_->w; }
  int height() const { return pixels_->h; }
  // x from the left, y from the top, as an image viewer counts.
  Rgb At(int x, int y) const {
    const auto* row = static_cast<const Uint8*>(pixels_->pixels) + y * pixels_->pitch;
    const Uint8* p = row + x * 4;
    return {p[0], p[1], p[2]};
  }

 private:
  SDL_Surface* pixels_ = nullptr;
};

// The window rect (x, y, w, h from the top-left) of the first element of a
// --dump-ui file whose path matches `path` (a regular expression).
inline std::optional<std::array<float, 4>> RectInDump(const std::filesystem::path& dump,
                                                      const std::string& path) {
  std::ifstream in(dump);
  const std::regex line("\\{\"path\":\"" + path +
                        "\",\"rect\":\\[([-0-9.e]+),([-0-9.e]+),([-0-9.e]+),([-0-9.e]+)\\]");
  std::smatch m;
  for (std::string text; std::getline(in, text);) {
    if (std::regex_search(text, m, line)) {
      return std::array<float, 4>{std::stof(m[1]), std::stof(m[2]), std::stof(m[3]),
                                  std::stof(m[4])};
    }
  }
  return std::nullopt;
}
