#ifndef KELM_SHELL_SHELLSETUP_H
#define KELM_SHELL_SHELLSETUP_H

namespace toolkit {

// Sets the process up for the shell, before the application object exists:
// assistive tools learn of the application and of its forms through the
// shell's own accessible interfaces (ApplicationAccessible, FormAccessible).
// A session without a D-Bus session bus gets none started for the program.
void setUpShell();

} // namespace toolkit

#endif // KELM_SHELL_SHELLSETUP_H
