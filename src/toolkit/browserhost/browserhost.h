#ifndef KELM_BROWSERHOST_BROWSERHOST_H
#define KELM_BROWSERHOST_BROWSERHOST_H

#include <QWidget>

#include <memory>

class QThread;

namespace toolkit {

class BrowserError;
class EmbeddedBrowser;

// The place of the browser view in a form. Made with the form, it checks
// only that the browser component can start, and throws BrowserError, after
// one line on the terminal, when it cannot: so such a form is never shown.
// Once the host has been painted for the first time, that is once its window
// is on screen, the browser module is loaded on a thread of its own, while
// the window goes on answering the user; once it has loaded, the browser
// component is started on the GUI thread in one turn of the event loop and
// the view is made in the next. At the first navigate() before, all of that
// is done at once. Until then the host stands in its place, blank, and in its
// place in the Tab order. A browser component that fails only then is shown
// in the error box, and the host stays blank.
class BrowserHost : public QWidget
{
    Q_OBJECT

public:
    explicit BrowserHost(QWidget *parent = nullptr);
    // Waits for the module's load, if it is being loaded still.
    ~BrowserHost() override;

    // Starts the browser view now unless it has started, then shows the file
    // in it as EmbeddedBrowser::navigate() does; throws BrowserError with the
    // view's message when the view refuses it.
    void navigate(const QString &address, const QByteArray &localFile, const QByteArray &charset);

    // Starts the browser view now unless it has started or failed, waiting
    // for the module if it is being loaded, and the browser component with
    // it unless that has started.
    void start();

    // The browser view, or null before it has started.
    QWidget *view() const;

signals:
    // The browser view could not be started; the error box has been shown.
    void failed();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Starts the browser component unless it has started or failed, waiting
    // for the module if it is being loaded, and the view in the next turn.
    void startComponent();
    void waitForModule();
    // Shows the error in the box and gives up the view.
    void fail(const BrowserError &error);

    // The view, a child of the host, or null before it has started.
    EmbeddedBrowser *m_browser = nullptr;
    // Loads the module, from the first paint until the view starts.
    std::unique_ptr<QThread> m_loading;
    bool m_componentStarted = false;
    bool m_failed = false;
};

} // namespace toolkit

#endif // KELM_BROWSERHOST_BROWSERHOST_H
