#ifndef KELM_SHELL_MODALWATCH_H
#define KELM_SHELL_MODALWATCH_H

#include <functional>

class QWidget;

namespace toolkit {

// A watcher sees every form and message box the program shows modally, from
// inside its modal loop, so that it can inspect and close it: the tests stand
// in for the user that way. The program itself installs none.
using ModalWatcher = std::function<void(QWidget *modalWindow)>;

// Replaces the watcher; an empty one watches nothing.
void setModalWatcher(ModalWatcher watcher);

// Called by whatever shows a window modally, right before its modal loop
// starts; the watcher runs once that loop dispatches events.
void modalWindowShown(QWidget *modalWindow);

} // namespace toolkit

#endif // KELM_SHELL_MODALWATCH_H
