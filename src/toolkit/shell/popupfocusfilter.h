#ifndef KELM_SHELL_POPUPFOCUSFILTER_H
#define KELM_SHELL_POPUPFOCUSFILTER_H

#include <QObject>
#include <QPointer>

class QWindow;

namespace toolkit {

// Keeps a form's window from telling assistive tools that it became active
// again when the keyboard focus only moves into one of the program's pop-ups,
// such as the open list of a drop-down list, and back. Qt's window reports
// every change of the focus window as a change of its active state; a window
// that assistive tools know as a frame or dialog is still active while its
// pop-up is open, so the report reads as the window being activated again,
// and a screen reader announces the whole window anew each time a list
// opens or closes. The window loses nothing by it: Qt acts on the focus
// entering a window only for the Tab keys.
class PopupFocusFilter : public QObject
{
    Q_OBJECT

public:
    // Watches the window, and is deleted with it.
    explicit PopupFocusFilter(QWindow *window);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The program's focus window before the change that Qt is reporting: it
    // tells of a change only once the windows have had their focus events.
    QPointer<QWindow> m_focusWindow;
};

} // namespace toolkit

#endif // KELM_SHELL_POPUPFOCUSFILTER_H
