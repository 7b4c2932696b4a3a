#include "browserhost.h"

#include "browsercomponent.h"
#include "browsermodule.h"
#include "embeddedbrowser.h"
#include "errorhandler.h"

#include <QPaintEvent>
#include <QPainter>
#include <QThread>
#include <QVBoxLayout>

namespace toolkit {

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
// The view is started once it has loaded, in the event loop's turn.
void BrowserHost::paintEvent(QPaintEvent *event)
{
    QPainter(this).fillRect(event->rect(), palette().base());
    if (m_browser || m_loading || m_failed)
        return;
    m_loading.reset(QThread::create(&BrowserModule::load));
    connect(m_loading.get(), &QThread::finished, this, &BrowserHost::start);
    m_loading->start();
}

void BrowserHost::start()
{
    if (m_browser || m_failed)
        return;
    if (m_loading) {
        m_loading->wait();
        m_loading.reset();
    }
    try {
        m_browser = BrowserModule::createBrowser(this);
    } catch (const BrowserError &error) {
        m_failed = true;
        handleError(error);
        emit failed();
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
