#include "browserhost.h"

#include "browsercomponent.h"
#include "browsermodule.h"
#include "embeddedbrowser.h"
#include "errorhandler.h"

#include <QPaintEvent>
#include <QPainter>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

namespace toolkit {

namespace {

constexpr std::chrono::milliseconds viewDelay(1);

} // namespace

BrowserHost::BrowserHost(QWidget *parent)
    : QWidget(parent)
{
    checkBrowserComponent();
    // The view takes its place in the Tab order also before it has started.
    setFocusPolicy(Qt::StrongFocus);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

BrowserHost::~BrowserHost()
{
    if (m_loading)
        m_loading->wait();
}

// Blank as an empty view until the view covers it. The module is loaded once
// the first frame of the window is on its way to the screen, and off the GUI
// thread: loading Qt WebEngine and its libraries takes longer than a frame.
// Once it has loaded, the browser component is started in one turn of the
// event loop and the view is made in the next, so that a key typed meanwhile
// waits for one of them at most.
void BrowserHost::paintEvent(QPaintEvent *event)
{
    QPainter(this).fillRect(event->rect(), palette().base());
    if (m_browser || m_loading || m_failed || m_componentStarted)
        return;
    m_loading.reset(QThread::create(&BrowserModule::load));
    connect(m_loading.get(), &QThread::finished, this, &BrowserHost::startComponent);
    m_loading->start();
}

void BrowserHost::startComponent()
{
    if (m_browser || m_failed || m_componentStarted)
        return;
    waitForModule();
    try {
        BrowserModule::startBrowser(this);
    } catch (const BrowserError &error) {
        fail(error);
        return;
    }
    m_componentStarted = true;
    // By a timer, not by a call queued at once: the event loop handles the
    // keys that came in meanwhile before the timer is due, and then the
    // repaints they asked for before the timer's turn.
    QTimer::singleShot(viewDelay, Qt::PreciseTimer, this, &BrowserHost::start);
}

void BrowserHost::start()
{
    if (m_browser || m_failed)
        return;
    waitForModule();
    try {
        m_browser = BrowserModule::createBrowser(this);
    } catch (const BrowserError &error) {
        fail(error);
        return;
    }
    QWidget *browser = m_browser->widget();
    layout()->addWidget(browser);
    // The view takes the host's place in the Tab order, and the host, no
    // longer needed there, passes the focus on to it.
    const bool focused = hasFocus();
    QWidget::setTabOrder(this, browser);
    setFocusPolicy(Qt::NoFocus);
    browser->show();
    if (focused)
        browser->setFocus();
}

void BrowserHost::waitForModule()
{
    if (m_loading) {
        m_loading->wait();
        m_loading.reset();
    }
}

void BrowserHost::fail(const BrowserError &error)
{
    m_failed = true;
    handleError(error);
    emit failed();
}

QWidget *BrowserHost::view() const
{
    return m_browser ? m_browser->widget() : nullptr;
}

void BrowserHost::navigate(const QString &address, const QByteArray &localFile, const QByteArray &charset)
{
    start();
    if (!m_browser)
        return;
    const QString failure = m_browser->navigate(address, localFile, charset);
    if (!failure.isEmpty())
        throw BrowserError(failure);
}

} // namespace toolkit
