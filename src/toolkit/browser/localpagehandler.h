#ifndef KELM_BROWSER_LOCALPAGEHANDLER_H
#define KELM_BROWSER_LOCALPAGEHANDLER_H

#include <QByteArray>
#include <QHash>
#include <QUrl>
#include <QWebEngineUrlSchemeHandler>

class QWebEngineProfile;

namespace toolkit {

// Serves a local file, named by the path of a URL of the program's own
// scheme, as an HTML page in the character set it was registered with. A
// browser would take a file whose name ends in ".tmp" for plain text. Only
// files the program itself has pointed a view at are served, so markup in a
// page cannot pull in others. Files are named by their native paths, bytes
// that need not be valid UTF-8; the URL carries them percent-encoded.
class LocalPageHandler : public QWebEngineUrlSchemeHandler
{
    Q_OBJECT

public:
    static const QByteArray scheme;

    // Makes the scheme known to the browser component; must run before the
    // application object exists.
    static void registerScheme();

    // The one handler of a profile, installed into it when first asked for;
    // null if the profile refuses it.
    static LocalPageHandler *of(QWebEngineProfile *profile);

    // The URL that shows the file, an HTML page in charset; from now on the
    // handler serves it.
    QUrl pageOf(const QByteArray &absoluteFilePath, const QByteArray &charset);

    void requestStarted(QWebEngineUrlRequestJob *job) override;

private:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;

    // The character set of each file served.
    QHash<QByteArray, QByteArray> m_servedFiles;
};

} // namespace toolkit

#endif // KELM_BROWSER_LOCALPAGEHANDLER_H
