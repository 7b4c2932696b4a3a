/*
 * Makes the view's accessible object report itself as not valid at all times.
 */
#include "memoviewaccessible.h"

#include "memoview.h"

namespace toolkit {

MemoViewAccessible::MemoViewAccessible(MemoView *view)
    : QAccessibleWidget(view, QAccessible::Client)
{
}

bool MemoViewAccessible::isValid() const
{
    return false;
}

} // namespace toolkit
