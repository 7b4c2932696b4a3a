#ifndef KELM_SHELL_ERRORHANDLER_H
#define KELM_SHELL_ERRORHANDLER_H

#include "kelmerror.h"

#include <QString>

#include <exception>

namespace toolkit {

// The message as the error box shows it: a "." is appended when the last
// character sorts after ".".
QString errorBoxText(const QString &message);

// The application's default error handler: shows the error in a box with the
// error icon, one "OK" button and the application's title, then returns so
// that the program goes on.
void handleError(const std::exception &error);

// Runs an event handler; an error escaping it goes to the default error
// handler instead of unwinding through the toolkit's event dispatch.
template<typename Handler>
void guarded(Handler &&handler)
{
    try {
        handler();
    } catch (const std::exception &error) {
        handleError(error);
    }
}

} // namespace toolkit

#endif // KELM_SHELL_ERRORHANDLER_H
