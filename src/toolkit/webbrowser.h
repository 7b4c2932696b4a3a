#ifndef WEBBROWSER_H
#define WEBBROWSER_H

#include "errors/error.h"

#include <QWebEnginePage>
#include <QWebEngineView>

namespace toolkit {

class SealedPage;

// The browser view refused to show an address, or could not be created.
class BrowserError : public Error
{
public:
    using Error::Error;
};

// The embedded web browser view. It shows the local HTML pages the program
// writes: navigate() takes a "file:" address and shows that file as HTML in
// Windows-1252, whatever its name ends in. The view shows that page and
// nothing else: whatever the page's markup names, it loads and follows
// nothing (see SealedPage). Loading a page never takes the keyboard focus.
class WebBrowser : public QWebEngineView
{
    Q_OBJECT

public:
    explicit WebBrowser(QWidget *parent = nullptr);

    // Shows the local file the address names. Throws BrowserError when the
    // address names no readable local file.
    void navigate(const QString &address);

    // The local file an address names: what follows "file://", with the
    // separators of "file:///" + "/dir/" folded into one.
    static QString localFileOf(const QString &address);

protected:
    void showEvent(QShowEvent *event) override;
    void childEvent(QChildEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    static QWidget *startableParent(QWidget *parent);
    void reportRendererEnd(QWebEnginePage::RenderProcessTerminationStatus status, int exitCode);

    SealedPage *m_page;
    QWidget *m_before = nullptr;
    QWidget *m_after = nullptr;
};

} // namespace toolkit

#endif // WEBBROWSER_H
