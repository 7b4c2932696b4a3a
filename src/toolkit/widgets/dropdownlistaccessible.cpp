#include "dropdownlistaccessible.h"

#include <QAbstractItemView>
#include <QComboBox>

namespace toolkit {

DropDownListAccessible::DropDownListAccessible(QComboBox *list)
    : QAccessibleWidget(list, QAccessible::ComboBox)
{
}

QAccessibleInterface *DropDownListAccessible::create(const QString &className, QObject *object)
{
    if (className == QLatin1String("toolkit::DropDownList"))
        return new DropDownListAccessible(static_cast<QComboBox *>(object));
    return nullptr;
}

QString DropDownListAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return list()->currentText();
    return QAccessibleWidget::text(t);
}

// Opening and closing the list comes first, as with Qt's own combo boxes.
QStringList DropDownListAccessible::actionNames() const
{
    return QStringList(showMenuAction()) + QAccessibleWidget::actionNames();
}

void DropDownListAccessible::doAction(const QString &actionName)
{
    if (actionName != showMenuAction()) {
        QAccessibleWidget::doAction(actionName);
        return;
    }
    if (list()->view()->isVisible())
        list()->hidePopup();
    else
        list()->showPopup();
}

QComboBox *DropDownListAccessible::list() const
{
    return static_cast<QComboBox *>(widget());
}

} // namespace toolkit
