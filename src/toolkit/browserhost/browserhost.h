#ifndef KELM_BROWSERHOST_BROWSERHOST_H
#define KELM_BROWSERHOST_BROWSERHOST_H

#include <QWidget>

namespace toolkit {

class EmbeddedBrowser;

// The place of the browser view in a form. Made with the form, it checks
// only that the browser component can start, and throws BrowserError, after
// one line on the terminal, when it cannot: so such a form is never shown.
// The view itself comes from the browser module once the host has been
// painted for the first time, that is once its window is on screen, or at
// the first navigate(), whichever is first; until then the host stands in its
// place, blank, and in its place in the Tab order. A browser component that
// fails only then is shown in the error box, and the host stays blank.
class BrowserHost : public QWidget
{
    Q_OBJECT

public:
    explicit BrowserHost(QWidget *parent = nullptr);

    // Starts the browser view now unless it has started, then shows the file
    // in it as EmbeddedBrowser::navigate() does; throws BrowserError with the
    // view's message when the view refuses it.
    void navigate(const QString &address, const QByteArray &localFile, const QByteArray &charset);

    // Starts the browser view now unless it has started or failed.
    void start();

    // The browser view, or null before it has started.
    QWidget *view() const;

signals:
    // The browser view could not be started; the error box has been shown.
    void failed();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The view, a child of the host, or null before it has started.
    EmbeddedBrowser *m_browser = nullptr;
    bool m_startPending = false;
    bool m_failed = false;
};

} // namespace toolkit

#endif // KELM_BROWSERHOST_BROWSERHOST_H
