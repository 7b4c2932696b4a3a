#include "sealedpage.h"

#include "pagerequestfilter.h"

#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>

namespace toolkit {

// The page runs on a profile of its own: off the record, so that nothing of
// it (cache, cookies, history) is written to disk, and not shared, so that
// the request filter applies to this page alone and sees every request it
// makes. The page owns the profile: Qt deletes a page's children after the
// page itself, and a profile must outlive every page that uses it.
SealedPage::SealedPage(QObject *parent)
    : SealedPage(new QWebEngineProfile, parent)
{
}

SealedPage::SealedPage(QWebEngineProfile *ownProfile, QObject *parent)
    : QWebEnginePage(ownProfile, parent)
    , m_requestFilter(new PageRequestFilter(profile()))
{
    profile()->setParent(this);
    profile()->setUrlRequestInterceptor(m_requestFilter);

    // A script could fetch and navigate at will.
    settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    // Chromium itself refuses the page's requests for other local files and
    // for anything on the web, before they reach the request filter.
    settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    // The view would otherwise fetch the icon a page names.
    settings()->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
    // A link dropped onto the view would be opened in it.
    settings()->setAttribute(QWebEngineSettings::NavigateOnDropEnabled, false);
    // A refused frame stays empty instead of showing Chromium's English
    // error page inside the table.
    settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    insertSaveGuard();

    // Queued: a load issued while the page is still taking in the other
    // address would be dropped with that navigation.
    connect(this, &QWebEnginePage::urlChanged, this, &SealedPage::returnToOpened, Qt::QueuedConnection);
    connect(this, &QWebEnginePage::loadFinished, this, &SealedPage::stopOnceLoaded);
}

// Chromium begins a download, and writes what it downloads into a file of
// its own below the home folder, before it asks the page whether it may: the
// page can only delete that file again. A dragged image is written into the
// temporary folder before the drag begins, to be carried as a file. Neither
// asks the request filter, and neither is a navigation or a setting. So the
// page itself is kept from starting them, by a script of the program's own
// that runs in a world of its own, apart from the page's markup (scripts of
// the page run in none): it cancels every drag out of the page, and a click
// on a link that would download, one with a "download" attribute or a click
// with Alt. Every other click goes on, so that a link to an anchor of the
// page still scrolls to it.
void SealedPage::insertSaveGuard()
{
    QWebEngineScript guard;
    guard.setName(QStringLiteral("kelm-save-guard"));
    guard.setWorldId(QWebEngineScript::ApplicationWorld);
    guard.setInjectionPoint(QWebEngineScript::DocumentCreation);
    guard.setRunsOnSubFrames(true);
    guard.setSourceCode(QStringLiteral(R"(
        for (const type of ['click', 'auxclick']) {
            addEventListener(type, event => {
                const link = event.target instanceof Element ? event.target.closest('a, area') : null;
                if (link && (event.altKey || link.hasAttribute('download')))
                    event.preventDefault();
            }, true);
        }
        addEventListener('dragstart', event => event.preventDefault(), true);
    )"));
    scripts().insert(guard);
}

void SealedPage::open(const QUrl &url)
{
    m_opened = url;
    m_returnedUnasked = false;
    m_requestFilter->allowOnly(url);
    load(url);
}

// Only the program's own load of the opened page goes ahead: no link, form,
// refresh (not even of the page itself, which the request filter would let
// through), reload, history step or frame of the page's own.
bool SealedPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    return isMainFrame && type == NavigationTypeTyped && url == m_opened;
}

// A file input would open a file chooser, by a click or by Space once the
// Tab key has reached it, and the page would then get any file the user picks.
// No file is chosen, as if the user had cancelled.
QStringList SealedPage::chooseFiles(FileSelectionMode, const QStringList &, const QStringList &)
{
    return QStringList();
}

void SealedPage::noteUserInput()
{
    m_returnedUnasked = false;
}

// Chromium shows some addresses without a request and without asking the
// page first: a link or form to about:blank replaces the page with an empty
// one. The page then loads the opened page again. A page that leaves itself
// again with no input from the user since it was loaded again would do so
// after every load: it stays empty rather than being loaded without end. A link to an anchor of the page itself only
// scrolls it.
void SealedPage::returnToOpened()
{
    if (m_opened.isEmpty() || url().adjusted(QUrl::RemoveFragment) == m_opened || m_returnedUnasked)
        return;
    m_returnedUnasked = true;
    load(m_opened);
}

// A refresh in the page's markup is due once the page has loaded, and one to
// about:blank is followed without asking the page. Stopping the loaded page
// cancels it, and the table stays.
void SealedPage::stopOnceLoaded(bool ok)
{
    if (ok && url() == m_opened)
        triggerAction(Stop);
}

// Chromium tells the page's console of every request it refuses, such as a
// link to a data page, and Qt would pass that on to the terminal. A refusal
// is what this page is for and no fault to report; no script of the page runs
// that could write anything else there.
void SealedPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &, int,
                                          const QString &)
{
}

} // namespace toolkit
