/*
 * Hands assistive tools a separator for a bevel, through a factory function that answers one class
 * name and returns null for others.
 */
#include "bevelaccessible.h"

#include "bevel.h"

namespace toolkit {

BevelAccessible::BevelAccessible(Bevel *bevel)
    : QAccessibleWidget(bevel, QAccessible::Separator)
{
}

QAccessibleInterface *BevelAccessible::create(const QString &className, QObject *object)
{
    if (className == QLatin1String("toolkit::Bevel"))
        return new BevelAccessible(static_cast<Bevel *>(object));
    return nullptr;
}

QString BevelAccessible::text(QAccessible::Text t) const
{
    // A name set on the widget itself still gets through.
    if (t == QAccessible::Name)
        return widget()->accessibleName();
    return QAccessibleWidget::text(t);
}

} // namespace toolkit
