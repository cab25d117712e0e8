#pragma once
// `velorin` without a command: the workstation. Runs the start-up (checks, start-up screen,
// language, fonts, settings), the windows' message loop, and the shut-down. Needs a
// QApplication.
#include <ostream>
#include <string>

namespace velorin {

// Exit codes: 0 after a normal shut-down, 1 when start-up failed (the failure box was shown).
int runWorkstation(const std::string& home, std::ostream& out, std::ostream& err);

}  // namespace velorin
