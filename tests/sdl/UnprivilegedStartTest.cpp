// A start as a phone makes it: an ordinary user with no HOME and no XDG
// folders, in the working folder "/". The game must find a folder for its
// store by itself, keep what the player did across runs, and never tell the
// player that progress cannot be saved.
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/FileBytes.h"
#include "support/GameProgram.h"
#include "support/TempFolder.h"

namespace {

class UnprivilegedStart : public ::testing::Test {
 protected:
  void SetUp() override {
    if (getuid() != 0 || !IsOnPath("useradd") || !IsOnPath("userdel"))
      GTEST_SKIP() << "making a test user needs root and useradd";
    folder_ = FreshTempFolder("popsling-unprivileged");
    home_ = folder_ / "home";
    std::filesystem::create_directories(home_);
    user_ = "popsling-t" + std::to_string(getpid() % 100000);
    ASSERT_EQ(RunProgram({"useradd", "--home-dir", home_.string(), "--no-create-home", "--shell",
                          "/usr/sbin/nologin", "--user-group", user_}),
              0);
    made_ = true;
    const passwd* entry = getpwnam(user_.c_str());
    ASSERT_NE(entry, nullptr);
    uid_ = entry->pw_uid;
    gid_ = entry->pw_gid;
    ASSERT_EQ(chown(home_.c_str(), uid_, gid_), 0);
  }
  void TearDown() override {
    if (made_) RunProgram({"userdel", user_});
    RemoveTempFolder(folder_);
  }

  // The game as the test user, with only a path and a window in memory.
  int RunAsUser(const std::string& name, const std::vector<std::string>& extra = {}) {
    std::vector<std::string> args = {POPSLING_GAME_BINARY,
                                     "--scene",
                                     "map",
                                     "--frames",
                                     "80",
                                     "--screenshot",
                                     (home_ / (name + ".png")).string(),
                                     "--dump-ui",
                                     Dump(name).string()};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<std::string> env = {"PATH=/usr/bin:/bin", "SDL_VIDEODRIVER=dummy",
                                    "SDL_RENDER_DRIVER=software"};
    std::vector<char*> argv = Pointers(args);
    std::vector<char*> envp = Pointers(env);
    const pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
      if (setgroups(0, nullptr) != 0 || setgid(gid_) != 0 || setuid(uid_) != 0 || chdir("/") != 0)
        _exit(126);
      execve(argv[0], argv.data(), envp.data());
      _exit(127);
    }
    return ExitStatus(pid);
  }
  std::filesystem::path Dump(const std::string& name) const { return home_ / (name + ".json"); }
  // A tape that taps the centre of each rect at its frame (y counted up from the bottom).
  std::string Tape(const std::string& name,
                   const std::vector<std::pair<int, std::array<float, 4>>>& taps) {
    const std::filesystem::path tape = folder_ / (name + ".tape");
    std::ofstream out(tape);
    out << "popsling-tape 1\n";
    for (int frame = 0; frame < 80; ++frame) {
      out << "F 0.016666666666666666\n";
      for (const auto& [at, rect] : taps) {
        const float x = rect[0] + rect[2] / 2, y = 800 - (rect[1] + rect[3] / 2);
        if (frame == at) out << "E down " << x << ' ' << y << " 0\n";
        if (frame == at + 1) out << "E up " << x << ' ' << y << " 0\n";
      }
    }
    return tape.string();
  }
  static std::string LivesShown(const std::filesystem::path& dump) {
    const std::string text = ReadBytes(dump);
    const std::string key = "LifesPlate/Lifes\"";
    const size_t at = text.find(key);
    if (at == std::string::npos) return "";
    const size_t value = text.find("\"text\":\"", at) + 8;
    return text.substr(value, text.find('"', value) - value);
  }

  std::filesystem::path folder_, home_;
  std::string user_;
  bool made_ = false;
  uid_t uid_ = 0;
  gid_t gid_ = 0;
};

TEST_F(UnprivilegedStart, ALifeSpentInOneRunIsStillSpentInTheNext) {
  ASSERT_EQ(RunAsUser("first"), 0);
  EXPECT_EQ(LivesShown(Dump("first")), "5");
  EXPECT_TRUE(std::filesystem::exists(home_ / ".local/share/popsling/progress.db"));
  const auto level = RectInDump(Dump("first"), "Canvas/Levels/Level1");
  ASSERT_TRUE(level);
  ASSERT_EQ(RunAsUser("panel", {"--replay", Tape("panel", {{10, *level}})}), 0);
  const auto play = RectInDump(Dump("panel"), "Canvas/MenuPlay/[^\"]*Play");
  ASSERT_TRUE(play);
  // Play spends a life and opens the level.
  ASSERT_EQ(RunAsUser("play", {"--replay", Tape("play", {{10, *level}, {50, *play}})}), 0);

  ASSERT_EQ(RunAsUser("again"), 0);
  EXPECT_EQ(LivesShown(Dump("again")), "4");
  for (const char* run : {"first", "panel", "play", "again"}) {
    EXPECT_EQ(ReadBytes(Dump(run)).find("cannot be saved"), std::string::npos) << run;
  }
}

}  // namespace
