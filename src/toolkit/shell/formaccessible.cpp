/*
 * Gives forms their accessible interface through a factory; the role is fixed at construction, the
 * modal state read at every query.
 */
#include "formaccessible.h"

#include "form.h"

namespace toolkit {

namespace {

QAccessible::Role roleOf(const Form *form)
{
    return form->windowType() == Qt::Dialog ? QAccessible::Dialog : QAccessible::Window;
}

} // namespace

FormAccessible::FormAccessible(Form *form)
    : QAccessibleWidget(form, roleOf(form))
{
}

QAccessibleInterface *FormAccessible::create(const QString &className, QObject *object)
{
    // Qt also asks with base class names, so classes derived from Form match too.
    if (className == QLatin1String("toolkit::Form"))
        return new FormAccessible(static_cast<Form *>(object));
    return nullptr;
}

QAccessible::State FormAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.modal = widget()->isModal();
    return state;
}

} // namespace toolkit
