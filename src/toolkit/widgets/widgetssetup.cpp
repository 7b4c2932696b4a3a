/*
 * Registers the accessible-interface factories of the toolkit's widgets with Qt, which calls them
 * when an object's interface is asked for.
 */
#include "widgetssetup.h"

#include "bevelaccessible.h"
#include "dropdownlistaccessible.h"
#include "dropdownpopupaccessible.h"
#include "groupboxaccessible.h"
#include "longtextlineeditaccessible.h"
#include "memoaccessible.h"

namespace toolkit {

void setUpWidgets()
{
    // Qt tries the factory installed last first, so the order matters where two answer for one
    // class.
    QAccessible::installFactory(&BevelAccessible::create);
    QAccessible::installFactory(&DropDownListAccessible::create);
    QAccessible::installFactory(&DropDownPopupAccessible::create);
    QAccessible::installFactory(&GroupBoxAccessible::create);
    QAccessible::installFactory(&LongTextLineEditAccessible::create);
    QAccessible::installFactory(&MemoAccessible::create);
}

} // namespace toolkit
