/*
 * Starts a program with posix_spawnp, its input from /dev/null and its output and errors into
 * temporary files, then waits and reads both back. ChildEnvironment strips the locale variables,
 * adds LC_ALL=C and lets the caller's entries replace any of the same name. wait4 supplies the
 * exit status and CPU time together.
 */
#include "tests/support/program_runner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>

extern char** environ;

namespace pelix3 {
namespace {

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

std::string ReadAll(std::FILE* file) {
  // The child wrote through a shared file offset left at the end, so reading starts from the
  // beginning.
  std::rewind(file);
  std::string text;
  char buffer[65536];
  for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
    text.append(buffer, got);
  return text;
}

// An entry without '=' is all name.
std::string NameOf(const std::string& entry) {
  return entry.substr(0, entry.find('='));
}

bool IsLocaleVariable(const std::string& name) {
  return name.starts_with("LC_") || name == "LANG" || name == "LANGUAGE" || name == "LOCPATH";
}

std::vector<std::string> ChildEnvironment(const std::vector<std::string>& environment) {
  std::vector<std::string> entries;
  for (char** e = environ; *e; ++e) {
    if (!IsLocaleVariable(NameOf(*e))) entries.emplace_back(*e);
  }
  // Added before the caller's entries so that an LC_ALL among them replaces it.
  entries.emplace_back("LC_ALL=C");
  for (const std::string& entry : environment) {
    // Every older entry of that name goes, so of two caller entries with one name the later wins.
    std::erase_if(entries, [&](const std::string& old) { return NameOf(old) == NameOf(entry); });
    entries.push_back(entry);
  }
  return entries;
}

}  // namespace

ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<std::string>& environment) {
  ProgramResult result;
  // Output goes to unnamed files, so a chatty program can never block on a
  // full pipe.
  const File out(std::tmpfile(), &std::fclose);
  const File err(std::tmpfile(), &std::fclose);
  if (!out || !err) return result;

  std::vector<std::string> argStrings{program};
  argStrings.insert(argStrings.end(), args.begin(), args.end());
  const std::vector<std::string> envStrings = ChildEnvironment(environment);
  std::vector<char*> argv;
  // posix_spawnp takes non-const pointers; the strings outlive the call.
  for (const std::string& a : argStrings) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (const std::string& e : envStrings) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, fileno(out.get()), 1);
  posix_spawn_file_actions_adddup2(&actions, fileno(err.get()), 2);
  pid_t pid = 0;
  const int spawned =
      posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawnp returns an error number rather than setting errno; exitCode stays -1.
  if (spawned != 0) {
    result.err = "cannot start " + program;
    return result;
  }
  int status = 0;
  struct rusage usage {};
  while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  // A program ended by a signal keeps exitCode -1.
  if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  result.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                      static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  result.out = ReadAll(out.get());
  result.err = ReadAll(err.get());
  return result;
}

}  // namespace pelix3
