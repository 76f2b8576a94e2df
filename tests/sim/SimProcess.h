/*
 * Starts a program with posix_spawn, waits for it to end and returns its exit code, process id and
 * captured output as one value. The child's stdout and stderr go to sim.out and sim.err in the
 * caller's folder and are read back whole afterwards. That folder must already exist, and a second
 * run in it overwrites both files, so runs side by side need folders of their own.
 */
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

// Runs the simulator binary without a shell and keeps what it printed.
struct SimProcess {
  // Stays -1 when the child could not be started or did not exit normally, for example when a
  // signal ended it; a normal exit gives 0 to 255.
  int exitCode = -1;
  // The child's process id: its scratch folders carry it in their names.
  pid_t pid = 0;
  std::string out;
  std::string err;

  // `extraEnv` entries ("NAME=value") are added to, or replace, ours.
  static SimProcess Run(const std::vector<std::string>& args, const std::filesystem::path& folder,
                        const std::vector<std::string>& extraEnv = {}) {
    return RunBinary(POPSLING_SIM_BINARY, args, folder, extraEnv);
  }

  // The same for another of our binaries (the game's refusals need no window).
  static SimProcess RunBinary(const std::string& binary, const std::vector<std::string>& args,
                              const std::filesystem::path& folder,
                              const std::vector<std::string>& extraEnv = {}) {
    SimProcess result;
    const std::filesystem::path outFile = folder / "sim.out";
    const std::filesystem::path errFile = folder / "sim.err";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Files rather than pipes, because nothing is read until the child has ended: a pipe that
    // filled up meanwhile would block the child while we wait for it.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);

    std::vector<std::string> argStrings{binary};
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    std::vector<std::string> envStrings = Environment(extraEnv);
    // These pointers lead into argStrings and envStrings, so both vectors must stay alive and
    // unchanged until posix_spawn returns.
    std::vector<char*> argv = Pointers(argStrings);
    std::vector<char*> envp = Pointers(envStrings);

    int status = 0;
    // The path is used as it stands, with no search of PATH. The order of the tests matters: pid
    // and status mean something only after a successful spawn and wait.
    if (posix_spawn(&result.pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0 &&
        waitpid(result.pid, &status, 0) == result.pid && WIFEXITED(status)) {
      result.exitCode = WEXITSTATUS(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    result.out = ReadAll(outFile);
    result.err = ReadAll(errFile);
    return result;
  }

  // The lines of stderr, for the one-line rule of a refusal.
  int ErrLines() const {
    int lines = 0;
    // Counts newline characters, so a last line without one is not counted: "a\nb" gives 1.
    for (char c : err) lines += c == '\n';
    return lines;
  }

 private:
  static std::vector<std::string> Environment(const std::vector<std::string>& extra) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
      const std::string entry = *e;
      bool replaced = false;
      for (const std::string& mine : extra) {
        // The '=' is part of the comparison, so an extra "HOME=/tmp" replaces "HOME=/root" but
        // leaves "HOMEPAGE=x" alone.
        replaced |= entry.substr(0, entry.find('=') + 1) == mine.substr(0, mine.find('=') + 1);
      }
      if (!replaced) env.push_back(entry);
    }
    env.insert(env.end(), extra.begin(), extra.end());
    return env;
  }

  static std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& s : strings) pointers.push_back(s.data());
    // The null pointer marks the end of the array, since no length is passed along with argv or
    // envp.
    pointers.push_back(nullptr);
    return pointers;
  }

  // Gives an empty string for a file that cannot be opened, just as for an empty one.
  static std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
};
