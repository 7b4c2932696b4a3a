#ifndef KELM_BROWSER_SEALEDPAGE_H
#define KELM_BROWSER_SEALEDPAGE_H

#include <QUrl>
#include <QWebEnginePage>

namespace toolkit {

class PageRequestFilter;

// A page that shows the one local page the program opens in it and nothing
// else. Its markup comes from the user and is shown as markup, so it may name
// other files or web addresses; the page neither fetches nor follows any of
// them, runs no script, downloads nothing, opens no file chooser and keeps
// nothing after the run.
class SealedPage : public QWebEnginePage
{
    Q_OBJECT

public:
    // On a profile of its own; the second takes over the one given, which no
    // other page may use.
    explicit SealedPage(QObject *parent = nullptr);
    SealedPage(QWebEngineProfile *ownProfile, QObject *parent);

    // Loads url; from now on it is the only page this page may show.
    void open(const QUrl &url);

    // The user clicked into the page or typed into it: whatever the page
    // shows next, the user went there.
    void noteUserInput();

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    QStringList chooseFiles(FileSelectionMode mode, const QStringList &oldFiles,
                            const QStringList &acceptedMimeTypes) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message, int lineNumber,
                                  const QString &sourceId) override;

private:
    void insertSaveGuard();
    void returnToOpened();
    void stopOnceLoaded(bool ok);

    PageRequestFilter *m_requestFilter;
    QUrl m_opened;
    // The page has loaded the opened page again since the user's last input.
    bool m_returnedUnasked = false;
};

} // namespace toolkit

#endif // KELM_BROWSER_SEALEDPAGE_H
