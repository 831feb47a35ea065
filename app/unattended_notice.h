// Telling the user why orveler could not start when nobody reads its standard error: started
// from the desktop's menu there is no terminal, and without an X display there is no window to
// show either. The desktop's notification tool (notify-send) reaches the user when it is
// installed and a notification service answers; otherwise the message goes to the journal
// (logger, or syslog itself), where "why did it not start?" is looked up.
#pragma once

#include <string>

namespace orv {

// Whether standard input or standard error is a terminal, where a message on stderr is read.
bool StartedFromTerminal();

// Tries notify-send, then logger, then syslog(3), and stops at the first that takes it. Each
// tool runs as a child with a fixed argument vector (no shell); a tool that has not finished
// within a few seconds is ended.
void PassOnUnattended(const std::string& summary, const std::string& body);

}  // namespace orv
