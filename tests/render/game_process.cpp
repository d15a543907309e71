/*
 * Runs a program through the shell with its output sent to a temporary file, then builds the
 * result from the shell's status and that file. The call blocks until the program ends.
 */
#include "game_process.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace render_check {

namespace {
// Single quotes keep the shell from interpreting anything but the quote itself, so each quote
// closes the string, adds an escaped one and reopens it: it's becomes 'it'\''s'.
std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}
}  // namespace

ProcessResult RunProcess(const std::string& exe, const std::vector<std::string>& args,
                         const std::vector<std::string>& env) {
  std::string log = (std::filesystem::temp_directory_path() / "sf-render-XXXXXX").string();
  // mkstemp replaces the X's inside log itself, so log names the real file from here on; the
  // descriptor is not needed, as the shell opens the file by name.
  int fd = mkstemp(log.data());
  if (fd >= 0) close(fd);
  std::string command = "env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy";
  // env applies assignments from left to right, so an entry given here wins over the defaults
  // before it.
  for (const auto& e : env) command += " " + Quote(e);
  command += " " + Quote(exe);
  for (const auto& a : args) command += " " + Quote(a);
  command += " > " + Quote(log) + " 2>&1";
  int status = std::system(command.c_str());
  ProcessResult r;
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(log);
  std::stringstream text;
  text << in.rdbuf();
  r.output = text.str();
  std::remove(log.c_str());
  // The shot tool exits with 77 when it has no window. Its code 2 also stands for a bad command
  // line or script, so 2 counts only together with the message.
  r.noWindow = r.exitCode == 77 ||
               (r.exitCode == 2 && r.output.find("cannot open a window") != std::string::npos);
  return r;
}

}  // namespace render_check
