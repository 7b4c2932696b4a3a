#include "toolkit/localpagehandler.h"

#include <QFile>
#include <QUrl>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>

namespace toolkit {

const QByteArray LocalPageHandler::scheme = QByteArrayLiteral("kelm-page");

bool LocalPageHandler::installInto(QWebEngineProfile *profile)
{
    if (!profile->urlSchemeHandler(scheme))
        profile->installUrlSchemeHandler(scheme, new LocalPageHandler(profile));
    return profile->urlSchemeHandler(scheme) != nullptr;
}

void LocalPageHandler::requestStarted(QWebEngineUrlRequestJob *job)
{
    auto *page = new QFile(job->requestUrl().path(), job);
    if (!page->open(QIODevice::ReadOnly)) {
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    job->reply(QByteArrayLiteral("text/html;charset=windows-1252"), page);
}

} // namespace toolkit
