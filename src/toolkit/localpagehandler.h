#ifndef LOCALPAGEHANDLER_H
#define LOCALPAGEHANDLER_H

#include <QSet>
#include <QString>
#include <QUrl>
#include <QWebEngineUrlSchemeHandler>

class QWebEngineProfile;

namespace toolkit {

// Serves a local file, named by the path of a URL of the program's own
// scheme, as an HTML page in Windows-1252. A browser would take a file whose
// name ends in ".tmp" for plain text. Only files the program itself has
// pointed a view at are served, so markup in a page cannot pull in others.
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

    // The URL that shows the file; from now on the handler serves it.
    QUrl pageOf(const QString &absoluteFilePath);

    void requestStarted(QWebEngineUrlRequestJob *job) override;

private:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;

    QSet<QString> m_servedFiles;
};

} // namespace toolkit

#endif // LOCALPAGEHANDLER_H
