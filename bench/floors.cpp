/*
 * Gives the benchmarks bare Qt views to time beside the program's own, and a way to time what
 * reaches the screen. shownPixels grabs a widget's rectangle, and timeUntilShown repeats that
 * grab, handling events in between, until it equals a target image. The views time themselves, one
 * until a signal arrives, the other until a queued call runs.
 */
#include "floors.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSignalSpy>
#include <QWebEngineView>

namespace kelmbench {

namespace {

constexpr int timeout = 30000;

} // namespace

QImage shownPixels(QWidget *widget)
{
    // Window 0 is the whole screen, so the corner is global and whatever covers the widget is
    // grabbed too.
    const QPoint corner = widget->mapToGlobal(QPoint(0, 0));
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, corner.x(), corner.y(), widget->width(), widget->height())
        .toImage();
}

qint64 timeUntilShown(QWidget *widget, const QImage &target, const std::function<void()> &action)
{
    QElapsedTimer timer;
    timer.start();
    action();
    // A target already on screen ends this at the first grab, so it must differ from what the
    // widget showed before the action.
    while (shownPixels(widget) != target) {
        if (timer.elapsed() > timeout)
            return -1;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return timer.nsecsElapsed();
}

// The size of the main window's browser view, below its corner.
BareWebView::BareWebView()
    : m_view(std::make_unique<QWebEngineView>())
{
    m_view->resize(479, 409);
    m_view->move(0, 0);
    m_view->show();
}

BareWebView::~BareWebView() = default;

QWebEngineView *BareWebView::view() const
{
    return m_view.get();
}

qint64 BareWebView::showUntilLoaded(const QByteArray &page)
{
    QSignalSpy loads(m_view.get(), &QWebEngineView::loadFinished);
    QElapsedTimer timer;
    timer.start();
    m_view->setContent(page, QStringLiteral("text/html;charset=windows-1252"));
    if (!loads.wait(timeout) || !loads.first().first().toBool())
        return -1;
    return timer.nsecsElapsed();
}

BareTextView::BareTextView()
    : m_view(std::make_unique<QPlainTextEdit>())
{
    m_view->setReadOnly(true);
    m_view->resize(585, 265);
}

BareTextView::~BareTextView() = default;

qint64 BareTextView::showUntilShown(const QString &text)
{
    QElapsedTimer timer;
    QEventLoop shown;
    qint64 elapsed = 0;
    timer.start();
    m_view->setPlainText(text);
    m_view->show();
    // Queued, so it runs only inside exec below; run directly, quit would come before the loop
    // started and exec would not return.
    QMetaObject::invokeMethod(
        m_view.get(),
        [&] {
        elapsed = timer.nsecsElapsed();
        shown.quit();
        },
        Qt::QueuedConnection);
    shown.exec();
    m_view->hide();
    return elapsed;
}

} // namespace kelmbench
