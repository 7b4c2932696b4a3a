#include "webbrowser.h"

#include "browsererror.h"
#include "componentstart.h"
#include "localpagehandler.h"
#include "pagewindowguard.h"
#include "rendererendnotice.h"
#include "sealedpage.h"
#include "tableroles.h"

#include <QChildEvent>
#include <QContextMenuEvent>
#include <QMenu>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

#include <sys/stat.h>
#include <unistd.h>

namespace toolkit {

namespace {

// A page longer than this is hidden while it comes in.
constexpr off_t longPageBytes = 64 * 1024;

} // namespace

WebBrowser::WebBrowser(QWidget *parent)
    : QWebEngineView(startableParent(parent))
    , m_page(new SealedPage(startedProfile(parent), this))
{
    // Before the page makes any child of the view.
    new PageWindowGuard(this);
    setPage(m_page);
    insertTableRoles(m_page);
    if (!LocalPageHandler::of(m_page->profile()))
        throw BrowserError(browserComponentFailure());
    // The view takes its place in the Tab order also before it shows a page.
    setFocusPolicy(Qt::StrongFocus);
    settings()->setAttribute(QWebEngineSettings::FocusOnNavigationEnabled, false);
    connect(this, &QWebEngineView::renderProcessTerminated, this, &WebBrowser::reportRendererEnd);
    new RendererEndNotice(this);
    // Starting the empty page now makes the view's drawing child at once,
    // while the program waits for the user, rather than at the first preview.
    m_page->triggerAction(QWebEnginePage::Stop);
    connect(m_page, &QWebEnginePage::loadFinished, this, &WebBrowser::showLoadedPage);
}

// The first view's base starts Qt WebEngine, which must be readied first.
// Whether it can start at all the program has checked before it loaded the
// module.
QWidget *WebBrowser::startableParent(QWidget *parent)
{
    startBrowserComponent();
    return parent;
}

void WebBrowser::startAhead(QWidget *parent)
{
    startBrowserComponent();
    auto *profile = new QWebEngineProfile(parent);
    if (!LocalPageHandler::of(profile)) {
        delete profile;
        throw BrowserError(browserComponentFailure());
    }
}

// The profile started ahead for a view in parent, or a new one.
QWebEngineProfile *WebBrowser::startedProfile(QWidget *parent)
{
    if (parent) {
        if (auto *profile = parent->findChild<QWebEngineProfile *>(QString(), Qt::FindDirectChildrenOnly))
            return profile;
    }
    return new QWebEngineProfile;
}

QWidget *WebBrowser::widget()
{
    return this;
}

// The browser component logs only fatal errors of its own, so the end of a
// page's renderer is told here, once.
void WebBrowser::reportRendererEnd(QWebEnginePage::RenderProcessTerminationStatus status, int exitCode)
{
    if (status != QWebEnginePage::NormalTerminationStatus)
        qWarning("Die Anzeige der Vorschau ist unerwartet beendet worden (Exit-Code %d).", exitCode);
}

// The view draws pages in a child widget that it makes its focus proxy. It
// makes a new child whenever a page moves to a new renderer, as on the way
// back from about:blank, and Qt then takes the view out of its place in the
// Tab order. The view keeps the place its form gave it by the first show, and
// puts every new child there. A child takes no drops, so that no file or
// link dragged onto the view reaches the page, and the view tells the page of
// the user's clicks and keys in it.
void WebBrowser::showEvent(QShowEvent *event)
{
    if (!m_before) {
        m_before = neighbourInFocusChain(&QWidget::previousInFocusChain);
        m_after = neighbourInFocusChain(&QWidget::nextInFocusChain);
    }
    QWebEngineView::showEvent(event);
}

// The nearest widget in one direction of the focus chain that takes the
// focus and is neither the view nor one of its children, such as a button
// beside the view, but not the widget the view stands in; none if the chain
// holds nothing else, as for a view that is a window of its own.
QWidget *WebBrowser::neighbourInFocusChain(QWidget *(QWidget::*step)() const) const
{
    for (QWidget *widget = (this->*step)(); widget && widget != this; widget = (widget->*step)()) {
        if (!isAncestorOf(widget) && widget->focusPolicy() != Qt::NoFocus)
            return widget;
    }
    return nullptr;
}

void WebBrowser::childEvent(QChildEvent *event)
{
    QWebEngineView::childEvent(event);
    if (event->type() != QEvent::ChildPolished)
        return;
    if (auto *child = qobject_cast<QWidget *>(event->child())) {
        child->setAcceptDrops(false);
        child->installEventFilter(this);
    }
    // The first child is the focus proxy by now; a later one becomes it only
    // after it has been polished.
    keepPlaceInTabOrder();
    QMetaObject::invokeMethod(this, &WebBrowser::keepPlaceInTabOrder, Qt::QueuedConnection);
}

void WebBrowser::keepPlaceInTabOrder()
{
    if (!m_before || !m_after || !focusProxy() || focusProxy() == m_orderedProxy)
        return;
    QWidget::setTabOrder(m_before, this);
    QWidget::setTabOrder(this, m_after);
    m_orderedProxy = focusProxy();
}

bool WebBrowser::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == focusProxy()
        && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress))
        m_page->noteUserInput();
    return QWebEngineView::eventFilter(watched, event);
}

QString WebBrowser::navigate(const QString &address, const QByteArray &localFile, const QByteArray &charset)
{
    struct stat status;
    if (!localFile.startsWith('/') || stat(localFile.constData(), &status) != 0 || !S_ISREG(status.st_mode)
        || access(localFile.constData(), R_OK) != 0)
        return QStringLiteral("Die Adresse %1 kann nicht geöffnet werden").arg(address);

    m_page->open(LocalPageHandler::of(m_page->profile())->pageOf(localFile, charset));
    // Chromium draws a page while it still comes in, and lays it out anew for
    // every frame it draws. A pasted text can make one cell of the page a
    // million characters long, and each of those layouts then takes as long
    // as the whole page's: ten of them made the view take a second to load.
    // A hidden page draws no frames, so it is laid out as a whole once it has
    // come in; it is shown when it has loaded. A page of a few pages of text
    // is laid out in a few milliseconds and comes in at once, so it stays
    // shown: Chromium draws it as soon as it can, without waiting for the
    // end of the load to show it. Hidden only after the load has begun:
    // before its first load the page would take it back.
    if (status.st_size > longPageBytes)
        m_page->setVisible(false);
    return QString();
}

void WebBrowser::showLoadedPage()
{
    m_page->setVisible(isVisible());
}

// The page offers only what works on a page that cannot be left: copying
// text out of it. Saving it, showing its source, reloading it or opening a
// link would do nothing or leave it. The menu belongs to the view's window:
// every window of the view's own is one the page raised, and refused.
void WebBrowser::contextMenuEvent(QContextMenuEvent *event)
{
    auto *menu = new QMenu(window());
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(m_page->action(QWebEnginePage::Copy));
    menu->addAction(m_page->action(QWebEnginePage::SelectAll));
    menu->popup(event->globalPos());
}

} // namespace toolkit
