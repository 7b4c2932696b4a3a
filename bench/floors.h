#ifndef KELM_BENCH_FLOORS_H
#define KELM_BENCH_FLOORS_H

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>

class QPlainTextEdit;
class QWebEngineView;
class QWidget;

// The floors the program's answers are measured against in the same run: what
// Qt and Chromium take for the same work without the program around it.
namespace kelmbench {

// What part of the screen shows of the widget now, as the window system has
// it: the window's last frame.
QImage shownPixels(QWidget *widget);

// Runs the action, then the event loop until the widget shows exactly the
// pixels of target on the screen; the nanoseconds that took, or -1 after 30
// seconds.
qint64 timeUntilShown(QWidget *widget, const QImage &target, const std::function<void()> &action);

// A bare QWebEngineView of the program's browser view's size, a window of its
// own beside the main window, given pages by setContent().
class BareWebView
{
public:
    BareWebView();
    ~BareWebView();

    QWebEngineView *view() const;

    // Gives the view the bytes as an HTML page in windows-1252, as the
    // program's preview file is; the nanoseconds until it has loaded them,
    // or -1.
    qint64 showUntilLoaded(const QByteArray &page);

private:
    std::unique_ptr<QWebEngineView> m_view;
};

// A bare QPlainTextEdit of the code window's text area's size, a window of
// its own, given the text at once.
class BareTextView
{
public:
    BareTextView();
    ~BareTextView();

    // Sets the text and shows the view; the nanoseconds until the event loop
    // comes back to a call queued once it is shown, as the benchmarks time the
    // code window. Hides the view again afterwards.
    qint64 showUntilShown(const QString &text);

private:
    std::unique_ptr<QPlainTextEdit> m_view;
};

} // namespace kelmbench

#endif // KELM_BENCH_FLOORS_H
