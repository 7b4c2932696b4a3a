/*
 * Serves local files to a web view through a scheme of its own. After registerScheme(), of() gives
 * a profile its handler, and pageOf() enters a file in m_servedFiles and returns its URL. When the
 * view requests that URL, requestStarted() looks its path up in the same set and denies what is
 * not there.
 */
#include "toolkit/localpagehandler.h"

#include <QFile>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

namespace toolkit {

const QByteArray LocalPageHandler::scheme = QByteArrayLiteral("kelm-page");

void LocalPageHandler::registerScheme()
{
    QWebEngineUrlScheme local(scheme);
    local.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    // A local scheme, so that its pages reach nothing on the web; without
    // local access, so that they reach no other local file either.
    local.setFlags(QWebEngineUrlScheme::LocalScheme);
    QWebEngineUrlScheme::registerScheme(local);
}

LocalPageHandler *LocalPageHandler::of(QWebEngineProfile *profile)
{
    auto *handler = profile->findChild<LocalPageHandler *>(QString(), Qt::FindDirectChildrenOnly);
    if (!handler) {
        handler = new LocalPageHandler(profile);
        profile->installUrlSchemeHandler(scheme, handler);
    }
    // Installing reports no failure, so the profile is asked which handler it now holds.
    return profile->urlSchemeHandler(scheme) == handler ? handler : nullptr;
}

QUrl LocalPageHandler::pageOf(const QString &absoluteFilePath)
{
    m_servedFiles.insert(absoluteFilePath);
    QUrl page;
    page.setScheme(QString::fromLatin1(scheme));
    // Decoded mode takes a "%" in a file name literally; otherwise "a%20b" would come back as "a
    // b" and miss its entry in the set.
    page.setPath(absoluteFilePath, QUrl::DecodedMode);
    return page;
}

void LocalPageHandler::requestStarted(QWebEngineUrlRequestJob *job)
{
    const QString path = job->requestUrl().path();
    if (!m_servedFiles.contains(path)) {
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }
    // The job owns the file, which must stay open after this method returns, while the reply is
    // read.
    auto *page = new QFile(path, job);
    if (!page->open(QIODevice::ReadOnly)) {
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    job->reply(QByteArrayLiteral("text/html;charset=windows-1252"), page);
}

} // namespace toolkit
