/*
 * Shows an exception in the error box, reading what() in the local encoding unless the error is a
 * kelm::Error with its own message.
 */
#include "errorhandler.h"

#include "messagebox.h"

namespace toolkit {

QString errorBoxText(const QString &message)
{
    // Compared by character code: "e" lies above "." and gets a full stop, "." and "!" do not.
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

void handleError(const std::exception &error)
{
    const auto *ownError = dynamic_cast<const kelm::Error *>(&error);
    const QString message = ownError ? ownError->message() : QString::fromLocal8Bit(error.what());
    showErrorMessage(errorBoxText(message));
}

} // namespace toolkit
