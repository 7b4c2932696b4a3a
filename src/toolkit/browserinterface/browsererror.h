#ifndef KELM_BROWSERINTERFACE_BROWSERERROR_H
#define KELM_BROWSERINTERFACE_BROWSERERROR_H

#include "kelmerror.h"

#include <QString>

namespace toolkit {

// The browser view refused to show an address, or could not be created.
// Raised and caught on one side of the module's boundary only: across it a
// failure travels as its message.
class BrowserError : public kelm::Error
{
public:
    using kelm::Error::Error;
};

// The message of every failure that keeps the browser component from
// starting.
inline QString browserComponentFailure()
{
    return QStringLiteral("Die Browser-Komponente kann nicht erstellt werden");
}

} // namespace toolkit

#endif // KELM_BROWSERINTERFACE_BROWSERERROR_H
