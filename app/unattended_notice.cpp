#include "app/unattended_notice.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <syslog.h>
#include <time.h>
#include <unistd.h>

#include <vector>

namespace orv {
namespace {

// How long a notification tool may take: a desktop without a notification service can keep
// notify-send waiting on the session bus.
constexpr int ToolTimeLimitMs = 3000;
constexpr int ToolPollMs = 20;
static_assert(ToolTimeLimitMs % ToolPollMs == 0);
constexpr int ExecFailedStatus = 127;  // as a shell reports a command it cannot run

constexpr char JournalTag[] = "orveler";

// Runs the tool found on PATH with these arguments, its output dropped, and says whether it
// ran and succeeded in time.
bool RunTool(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    // A group of its own, so that a tool that outlasts its time is ended with whatever it ran.
    setpgid(0, 0);
    // Nothing of the tool's belongs on our terminal or in a log of our output.
    const int nowhere = open("/dev/null", O_RDWR);
    if (nowhere >= 0) {
      dup2(nowhere, STDIN_FILENO);
      dup2(nowhere, STDOUT_FILENO);
      dup2(nowhere, STDERR_FILENO);
    }
    execvp(argv[0], argv.data());
    _exit(ExecFailedStatus);
  }
  setpgid(child, child);  // as the child does: whichever runs first makes the group
  for (int waitedMs = 0; waitedMs <= ToolTimeLimitMs; waitedMs += ToolPollMs) {
    int status = 0;
    const pid_t done = waitpid(child, &status, WNOHANG);
    if (done == child) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (done < 0) return false;
    const timespec pause{0, ToolPollMs * 1000L * 1000L};
    nanosleep(&pause, nullptr);
  }
  kill(-child, SIGKILL);
  waitpid(child, nullptr, 0);
  return false;
}

// The message on one line, as the journal shows an entry.
std::string OneLine(const std::string& text) {
  std::string line;
  for (const char c : text) {
    if (c == '\r') continue;
    if (c == '\n') {
      if (!line.empty() && line.back() != ' ') line += ' ';
      continue;
    }
    line += c;
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

}  // namespace

bool StartedFromTerminal() { return isatty(STDIN_FILENO) == 1 || isatty(STDERR_FILENO) == 1; }

void PassOnUnattended(const std::string& summary, const std::string& body) {
  if (RunTool(
          {"notify-send", "--app-name=Orveler", "--icon=orveler", "--urgency=critical", summary,
           body}))
    return;
  const std::string entry = summary + ". " + OneLine(body);
  if (RunTool({"logger", "--tag", JournalTag, "--priority", "user.err", "--", entry})) return;
  openlog(JournalTag, LOG_PID, LOG_USER);
  syslog(LOG_ERR, "%s", entry.c_str());
  closelog();
}

}  // namespace orv
