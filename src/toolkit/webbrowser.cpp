#include "toolkit/webbrowser.h"

#include "toolkit/localpagehandler.h"

#include <QFileInfo>
#include <QUrl>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlScheme>

namespace toolkit {

namespace {

const QString fileScheme = QStringLiteral("file://");

} // namespace

WebBrowser::WebBrowser(QWidget *parent)
    : QWebEngineView(parent)
{
    if (!LocalPageHandler::installInto(page()->profile()))
        throw BrowserError(QStringLiteral("Die Browser-Komponente kann nicht erstellt werden"));
    settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    settings()->setAttribute(QWebEngineSettings::FocusOnNavigationEnabled, false);
}

void WebBrowser::registerUrlScheme()
{
    QWebEngineUrlScheme local(LocalPageHandler::scheme);
    local.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    local.setFlags(QWebEngineUrlScheme::LocalScheme | QWebEngineUrlScheme::LocalAccessAllowed);
    QWebEngineUrlScheme::registerScheme(local);
}

QString WebBrowser::localFileOf(const QString &address)
{
    if (!address.startsWith(fileScheme, Qt::CaseInsensitive))
        return QString();
    QString path = address.mid(fileScheme.size());
    while (path.startsWith(QLatin1String("//")))
        path.remove(0, 1);
    return path;
}

void WebBrowser::navigate(const QString &address)
{
    const QString path = localFileOf(address);
    const QFileInfo file(path);
    if (path.isEmpty() || !file.isFile() || !file.isReadable())
        throw BrowserError(QStringLiteral("Die Adresse %1 kann nicht geöffnet werden").arg(address));

    QUrl page;
    page.setScheme(QString::fromLatin1(LocalPageHandler::scheme));
    page.setPath(file.absoluteFilePath(), QUrl::DecodedMode);
    load(page);
}

} // namespace toolkit
