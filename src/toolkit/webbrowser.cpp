#include "toolkit/webbrowser.h"

#include "toolkit/localpagehandler.h"

#include <QChildEvent>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlScheme>

#include <sys/stat.h>
#include <unistd.h>

namespace toolkit {

WebBrowser::WebBrowser(QWidget *parent)
    : QWebEngineView(parent)
{
    if (!LocalPageHandler::of(page()->profile()))
        throw BrowserError(QStringLiteral("Die Browser-Komponente kann nicht erstellt werden"));
    // The view takes its place in the Tab order also before it shows a page.
    setFocusPolicy(Qt::StrongFocus);
    settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    settings()->setAttribute(QWebEngineSettings::FocusOnNavigationEnabled, false);
}

// The view draws pages in a child widget that it creates when first shown and
// makes its focus proxy; Qt then takes the view out of its place in the Tab
// order. The view puts that child where the view itself stood.
void WebBrowser::showEvent(QShowEvent *event)
{
    if (!focusProxy()) {
        m_before = previousInFocusChain();
        m_after = nextInFocusChain();
    }
    QWebEngineView::showEvent(event);
}

void WebBrowser::childEvent(QChildEvent *event)
{
    QWebEngineView::childEvent(event);
    if (event->type() == QEvent::ChildPolished && m_before && focusProxy()) {
        QWidget::setTabOrder(m_before, this);
        QWidget::setTabOrder(this, m_after);
        m_before = m_after = nullptr;
    }
}

void WebBrowser::registerUrlScheme()
{
    QWebEngineUrlScheme local(LocalPageHandler::scheme);
    local.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    local.setFlags(QWebEngineUrlScheme::LocalScheme | QWebEngineUrlScheme::LocalAccessAllowed);
    QWebEngineUrlScheme::registerScheme(local);
}

void WebBrowser::navigate(const QString &address, const QByteArray &localFile, const QByteArray &charset)
{
    struct stat status;
    if (!localFile.startsWith('/') || stat(localFile.constData(), &status) != 0 || !S_ISREG(status.st_mode)
        || access(localFile.constData(), R_OK) != 0)
        throw BrowserError(QStringLiteral("Die Adresse %1 kann nicht geöffnet werden").arg(address));

    load(LocalPageHandler::of(page()->profile())->pageOf(localFile, charset));
}

} // namespace toolkit
