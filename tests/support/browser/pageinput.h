#ifndef KELM_TESTBROWSER_PAGEINPUT_H
#define KELM_TESTBROWSER_PAGEINPUT_H

#include <QByteArray>
#include <QString>
#include <QVariant>

class QWebEnginePage;

namespace kelmtest {

// The input a page has taken in, as listeners of the test's own report it.
// They run in a script world apart from the page's, where scripts run
// although the page's own are off, and see each event before the page acts
// on it. A test that must show that the page's input leads to nothing waits
// with it until the page has acted on that input.
class PageInput
{
public:
    explicit PageInput(QWebEnginePage *page);

    // Starts listening; false if the page does not answer. A key is told by
    // the key it gives, as "keyup:  " for the space bar, any other event by
    // its type, as "click".
    bool listen();

    // Waits until the page has taken an event in and the program has heard
    // all the page asked of it for that event. The page answers only once it
    // is done with the events before, so whatever it asks of the program for
    // this event (a window, a download, a drag) it has asked for by then.
    // Its requests come over the one channel from the renderer in the order
    // they were sent, but some, such as a file chooser's, over a connection
    // of their own that the program takes up in a later turn of its event
    // loop: one more answer from the page, which takes several such turns,
    // comes after that.
    bool waitFor(const QByteArray &event);

    // Waits until the condition, a script, holds in the page.
    bool waitUntil(const QString &condition);

private:
    QVariant answer(const QString &script);

    QWebEnginePage *m_page;
};

} // namespace kelmtest

#endif // KELM_TESTBROWSER_PAGEINPUT_H
