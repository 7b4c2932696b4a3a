#ifndef LOCALPAGEHANDLER_H
#define LOCALPAGEHANDLER_H

#include <QWebEngineUrlSchemeHandler>

class QWebEngineProfile;

namespace toolkit {

// Serves a local file, named by the path of a URL of the program's own
// scheme, as an HTML page in Windows-1252. A browser would take a file whose
// name ends in ".tmp" for plain text.
class LocalPageHandler : public QWebEngineUrlSchemeHandler
{
    Q_OBJECT

public:
    static const QByteArray scheme;

    // Installs the one handler into a profile, once.
    static bool installInto(QWebEngineProfile *profile);

    void requestStarted(QWebEngineUrlRequestJob *job) override;

private:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
};

} // namespace toolkit

#endif // LOCALPAGEHANDLER_H
