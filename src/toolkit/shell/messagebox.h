#ifndef KELM_SHELL_MESSAGEBOX_H
#define KELM_SHELL_MESSAGEBOX_H

#include <QString>

namespace toolkit {

// A modal box with the text and one "OK" button, no icon, captioned with the
// application's title; returns when the user has closed it.
void showMessage(const QString &text);

// The same box with the error icon.
void showErrorMessage(const QString &text);

} // namespace toolkit

#endif // KELM_SHELL_MESSAGEBOX_H
