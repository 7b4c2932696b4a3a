#ifndef KELM_SHELL_APPLICATIONACCESSIBLE_H
#define KELM_SHELL_APPLICATIONACCESSIBLE_H

#include <QAccessibleObject>

namespace toolkit {

// The program as assistive tools see it: its shown windows and nothing else.
// Qt's own interface also lists the windows that are hidden, such as a form
// not open now and the offscreen window the browser view draws into.
class ApplicationAccessible : public QAccessibleApplication
{
public:
    // Serves the program's application object; to be installed with
    // QAccessible::installFactory.
    static QAccessibleInterface *create(const QString &className, QObject *object);

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;

private:
    static QList<QAccessibleInterface *> shownWindows();
};

} // namespace toolkit

#endif // KELM_SHELL_APPLICATIONACCESSIBLE_H
