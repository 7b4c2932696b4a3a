#include "shellsetup.h"

#include "applicationaccessible.h"
#include "formaccessible.h"

#include <QtGlobal>

namespace toolkit {

namespace {

constexpr char sessionBusVariable[] = "DBUS_SESSION_BUS_ADDRESS";

} // namespace

void setUpShell()
{
    QAccessible::installFactory(&ApplicationAccessible::create);
    QAccessible::installFactory(&FormAccessible::create);
    // Without the address of a session bus, D-Bus starts a bus of its own
    // for the program (dbus-launch --autolaunch), which writes below the home
    // folder and outlives the program. The program needs no bus that the
    // session does not have.
    if (!qEnvironmentVariableIsSet(sessionBusVariable))
        qputenv(sessionBusVariable, QByteArrayLiteral("disabled:"));
}

} // namespace toolkit
