/*
 * Stands in for Qt's accessible interface of the application object. Qt calls create() as a
 * factory, and the interface it returns answers the child queries from shownWindows(). That list
 * is built anew for each query, so an index holds only until a window is shown or hidden.
 */
#include "applicationaccessible.h"

#include <QGuiApplication>
#include <QWindow>

namespace toolkit {

QAccessibleInterface *ApplicationAccessible::create(const QString &className, QObject *object)
{
    if (className == QLatin1String("toolkit::Application") && object == qApp)
        return new ApplicationAccessible;
    // Null leaves the object to Qt's other factories.
    return nullptr;
}

int ApplicationAccessible::childCount() const
{
    return int(shownWindows().size());
}

QAccessibleInterface *ApplicationAccessible::child(int index) const
{
    // Null for an index out of range.
    return shownWindows().value(index);
}

int ApplicationAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    // Comparing pointers works because Qt caches one interface per object; a window not shown
    // gives -1.
    return int(shownWindows().indexOf(const_cast<QAccessibleInterface *>(child)));
}

// As Qt lists them, without pop-ups and the desktop, but only those shown.
QList<QAccessibleInterface *> ApplicationAccessible::shownWindows()
{
    QList<QAccessibleInterface *> windows;
    const QWindowList topLevels = QGuiApplication::topLevelWindows();
    for (QWindow *window : topLevels) {
        if (!window->isVisible() || window->type() == Qt::Popup || window->type() == Qt::Desktop)
            continue;
        QAccessibleInterface *root = window->accessibleRoot();
        if (root && root->object())
            windows.append(QAccessible::queryAccessibleInterface(root->object()));
    }
    return windows;
}

} // namespace toolkit
