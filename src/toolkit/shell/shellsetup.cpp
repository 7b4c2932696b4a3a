#include "shellsetup.h"

#include "applicationaccessible.h"
#include "formaccessible.h"

namespace toolkit {

void setUpShell()
{
    QAccessible::installFactory(&ApplicationAccessible::create);
    QAccessible::installFactory(&FormAccessible::create);
}

} // namespace toolkit
