#ifndef KELM_SHELL_BUTTONPANELACCESSIBLE_H
#define KELM_SHELL_BUTTONPANELACCESSIBLE_H

#include <QAccessibleWidget>

class QDialogButtonBox;

namespace toolkit {

// What assistive tools learn of the row of buttons in a message box: a
// grouping of the buttons, as with Qt's own interface, but focused only when
// it has the keyboard focus itself. The row passes its focus on to a button,
// and Qt's interface then calls both focused, so that a screen reader would
// meet two focused objects and might read the row's empty name.
class ButtonPanelAccessible : public QAccessibleWidget
{
public:
    explicit ButtonPanelAccessible(QDialogButtonBox *panel);

    // Serves the button rows; to be installed with
    // QAccessible::installFactory.
    static QAccessibleInterface *create(const QString &className, QObject *object);

    QAccessible::State state() const override;
};

} // namespace toolkit

#endif // KELM_SHELL_BUTTONPANELACCESSIBLE_H
