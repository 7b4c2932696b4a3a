/*
 * Presents a group box to assistive tools with its children filtered. The three child methods each
 * build the list anew through shownControls, so an index holds only until a control is shown,
 * hidden, added or removed.
 */
#include "groupboxaccessible.h"

#include "groupbox.h"

#include <QFocusFrame>

namespace toolkit {

GroupBoxAccessible::GroupBoxAccessible(QGroupBox *box)
    : QAccessibleWidget(box, QAccessible::Grouping)
{
}

QAccessibleInterface *GroupBoxAccessible::create(const QString &className, QObject *object)
{
    if (className == QLatin1String("toolkit::GroupBox"))
        return new GroupBoxAccessible(static_cast<GroupBox *>(object));
    return nullptr;
}

QString GroupBoxAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name) {
        const QString name = widget()->accessibleName();
        return name.isEmpty() ? static_cast<QGroupBox *>(widget())->title() : name;
    }
    return QAccessibleWidget::text(t);
}

int GroupBoxAccessible::childCount() const
{
    return int(shownControls().size());
}

QAccessibleInterface *GroupBoxAccessible::child(int index) const
{
    // An index out of range gives a null pointer here rather than failing.
    QWidget *control = shownControls().value(index);
    return control ? QAccessible::queryAccessibleInterface(control) : nullptr;
}

int GroupBoxAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    if (!child)
        return -1;
    // An object that is no widget casts to null, which is never in the list, so the answer is -1.
    return int(shownControls().indexOf(qobject_cast<QWidget *>(child->object())));
}

// The box's own controls that are not hidden, in the order Qt lists them;
// a focus frame is a mark of another control, as Qt counts it.
QList<QWidget *> GroupBoxAccessible::shownControls() const
{
    QList<QWidget *> controls;
    const auto children = widget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *control : children) {
        // isHidden looks at the control's own state, so controls still count while the box itself
        // is out of sight, when isVisible would be false for them all.
        if (!control->isWindow() && !control->isHidden() && !qobject_cast<QFocusFrame *>(control))
            controls.append(control);
    }
    return controls;
}

} // namespace toolkit
