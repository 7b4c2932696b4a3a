#ifndef KELM_SHELL_FORMACCESSIBLE_H
#define KELM_SHELL_FORMACCESSIBLE_H

#include <QAccessibleWidget>

namespace toolkit {

class Form;

// What assistive tools learn of a form: a frame named by its caption, or a
// dialog for a form of type Qt::Dialog (one shown only modally). Qt's own
// interface makes any other top-level widget a plain client area.
class FormAccessible : public QAccessibleWidget
{
public:
    explicit FormAccessible(Form *form);

    // Serves the forms; to be installed with QAccessible::installFactory.
    static QAccessibleInterface *create(const QString &className, QObject *object);
};

} // namespace toolkit

#endif // KELM_SHELL_FORMACCESSIBLE_H
