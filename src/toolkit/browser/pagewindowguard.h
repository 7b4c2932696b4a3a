#ifndef KELM_BROWSER_PAGEWINDOWGUARD_H
#define KELM_BROWSER_PAGEWINDOWGUARD_H

#include <QObject>

class QWidget;

namespace toolkit {

// Keeps a browser view's page inside the view. The browser component opens
// windows of its own for what a page's markup asks for: the colour dialog of
// a colour input, the pickers of date and time inputs, the lists of a
// <select> or a <datalist>, and tooltips. It makes each a child window of the
// view, so the guard refuses every window the view gets: the window is
// closed again at once, as if the user had dismissed it, without ever coming
// on the screen, taking the keyboard or making the program modal. The page's
// tooltips are not shown either. (The file chooser of a file input is the
// page's to refuse, see SealedPage.)
class PageWindowGuard : public QObject
{
    Q_OBJECT

public:
    explicit PageWindowGuard(QWidget *view);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static void keepOffTheScreen(QWidget *window);
    static void refuse(QWidget *window);

    QWidget *m_view;
};

} // namespace toolkit

#endif // KELM_BROWSER_PAGEWINDOWGUARD_H
