#ifndef KELM_SHELL_FORMACCESSIBLE_H
#define KELM_SHELL_FORMACCESSIBLE_H

#include <QAccessibleWidget>

namespace toolkit {

class Form;

// What assistive tools learn of a form: a frame named by its caption, or a
// dialog for a form of type Qt::Dialog (one shown only modally), modal while
// it is shown so. Qt's own interface makes any other top-level widget a plain
// client area and tells of no window that it is modal.
class FormAccessible : public QAccessibleWidget
{
public:
    explicit FormAccessible(Form *form);

    // Serves the forms; to be installed with QAccessible::installFactory.
    static QAccessibleInterface *create(const QString &className, QObject *object);

    QAccessible::State state() const override;
};

} // namespace toolkit

#endif // KELM_SHELL_FORMACCESSIBLE_H
