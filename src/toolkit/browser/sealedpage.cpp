#include "sealedpage.h"

#include "pagerequestfilter.h"

#include <QWebEngineProfile>
#include <QWebEngineSettings>

namespace toolkit {

// The page runs on a profile of its own: off the record, so that nothing of
// it (cache, cookies, history) is written to disk, and not shared, so that
// the request filter applies to this page alone and sees every request it
// makes. The page owns the profile: Qt deletes a page's children after the
// page itself, and a profile must outlive every page that uses it.
SealedPage::SealedPage(QObject *parent)
    : QWebEnginePage(new QWebEngineProfile, parent)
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

    // Queued: a load issued while the page is still taking in the other
    // address would be dropped with that navigation.
    connect(this, &QWebEnginePage::urlChanged, this, &SealedPage::returnToOpened, Qt::QueuedConnection);
    connect(this, &QWebEnginePage::loadFinished, this, &SealedPage::stopOnceLoaded);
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
