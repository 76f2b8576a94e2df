// The game in its window, ended by SIGTERM as a phone's system or a developer's
// `kill` sends it: it leaves its loop at the next frame, saves and exits 0.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/GameProgram.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Kills what is left of the run when the test ends, and shows what it printed
// when the test failed.
struct ProcessGroupGuard {
  pid_t leader;
  std::string output;
  ~ProcessGroupGuard() {
    ::kill(-leader, SIGKILL);
    while (waitpid(leader, nullptr, 0) < 0 && errno == EINTR) {
    }
    if (!::testing::Test::HasFailure()) return;
    std::ifstream in(output);
    std::cerr << "the run printed:\n" << in.rdbuf() << "\n";
  }
};

int LinesIn(const fs::path& file) {
  std::ifstream in(file);
  int lines = 0;
  for (std::string line; std::getline(in, line);) ++lines;
  return lines;
}

// The game's own process under xvfb-run: the one whose command line names `store`.
std::optional<pid_t> GameWithStore(const fs::path& store) {
  std::error_code error;
  for (const auto& entry : fs::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream in(entry.path() / "cmdline", std::ios::binary);
    const std::string line((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (line.starts_with(POPSLING_GAME_BINARY) && line.find(store.string()) != std::string::npos)
      return static_cast<pid_t>(std::stoi(name));
  }
  return std::nullopt;
}

TEST(GameSignal, SigtermEndsTheGameAtTheNextFrameAndItExitsCleanly) {
  if (!IsOnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
  const fs::path folder = FreshTempFolder("popsling-sigterm");
  const fs::path store = folder / "progress.db";
  const fs::path tape = folder / "frames.tape";
  std::vector<std::string> args{"xvfb-run",
                                "-a",
                                "-n",
                                std::to_string(100 + getpid() % 800),
                                POPSLING_GAME_BINARY,
                                "--save",
                                store.string(),
                                "--record",
                                tape.string(),
                                "--assets",
                                POPSLING_SOURCE_ASSETS};
  std::vector<std::string> env = OwnEnvironment();
  env.push_back("XDG_CACHE_HOME=" + folder.string());
  std::vector<char*> argv = Pointers(args);
  std::vector<char*> envp = Pointers(env);
  // Its own process group and output file: whatever happens below, nothing of
  // it outlives the test or holds the test's output open.
  const std::string output = (folder / "output.txt").string();
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, output.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);
  pid_t runner = 0;
  const int spawned = posix_spawnp(&runner, argv[0], &files, &attributes, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&files);
  posix_spawnattr_destroy(&attributes);
  ASSERT_EQ(spawned, 0);
  ProcessGroupGuard group{runner, output};

  // The tape is flushed after every frame: a few frames mean the loop runs.
  std::optional<pid_t> game;
  for (int i = 0; i < 600 && !(game && LinesIn(tape) > 5); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (!game) game = GameWithStore(store);
  }
  ASSERT_TRUE(game) << "the game did not start";
  ASSERT_GT(LinesIn(tape), 5) << "the game's loop did not run";
  ASSERT_EQ(::kill(*game, SIGTERM), 0);

  int status = 0;
  pid_t ended = 0;
  for (int i = 0; i < 600 && ended == 0; ++i) {
    ended = waitpid(runner, &status, WNOHANG);
    if (ended == 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_NE(ended, 0) << "SIGTERM did not end the game";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  EXPECT_TRUE(fs::exists(store));
  RemoveTempFolder(folder);
}

}  // namespace
