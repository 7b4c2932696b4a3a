/*
 * Makes accessible interfaces for dialog button boxes that keep the base class's state except for
 * the focus flag.
 */
#include "buttonpanelaccessible.h"

#include <QApplication>
#include <QDialogButtonBox>

namespace toolkit {

ButtonPanelAccessible::ButtonPanelAccessible(QDialogButtonBox *panel)
    : QAccessibleWidget(panel, QAccessible::Grouping)
{
}

QAccessibleInterface *ButtonPanelAccessible::create(const QString &className, QObject *object)
{
    if (className == QLatin1String("QDialogButtonBox"))
        return new ButtonPanelAccessible(static_cast<QDialogButtonBox *>(object));
    // Null lets Qt ask the next factory.
    return nullptr;
}

QAccessible::State ButtonPanelAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    // hasFocus() would follow the focus proxy and be true while a button has the focus.
    state.focused = QApplication::focusWidget() == widget();
    return state;
}

} // namespace toolkit
