#include "localpagehandler.h"

#include <QFile>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
    // The profile may have ignored the installation, so what it holds for the scheme decides.
    return profile->urlSchemeHandler(scheme) == handler ? handler : nullptr;
}

QUrl LocalPageHandler::pageOf(const QByteArray &absoluteFilePath, const QByteArray &charset)
{
    m_servedFiles.insert(absoluteFilePath, charset);
    QUrl page;
    page.setScheme(QString::fromLatin1(scheme));
    // Slashes stay as they are, while "/tmp/a b%.tmp" becomes "/tmp/a%20b%25.tmp".
    page.setPath(QString::fromLatin1(absoluteFilePath.toPercentEncoding("/")), QUrl::TolerantMode);
    return page;
}

void LocalPageHandler::requestStarted(QWebEngineUrlRequestJob *job)
{
    const QByteArray path
        = QByteArray::fromPercentEncoding(job->requestUrl().path(QUrl::FullyEncoded).toLatin1());
    const auto served = m_servedFiles.constFind(path);
    if (served == m_servedFiles.constEnd()) {
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }
    // Opened by its native path: a QString file name could not name every file.
    // The file is read back by its name, after the program has written it,
    // so it is read with the care it was written with: a symbolic link put
    // in its place since is not followed, and a file with other names, as a
    // hard link to another file would be, is not read. The file checked is
    // the one read.
    const int descriptor = open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat status;
    auto *page = new QFile(job);
    if (descriptor < 0 || fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) || status.st_nlink != 1
        || !page->open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        if (descriptor >= 0)
            close(descriptor);
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    job->reply(QByteArrayLiteral("text/html;charset=") + served.value(), page);
}

} // namespace toolkit
