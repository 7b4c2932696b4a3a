#ifndef KELM_BROWSER_WEBBROWSER_H
#define KELM_BROWSER_WEBBROWSER_H

#include "embeddedbrowser.h"

#include <QPointer>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace toolkit {

class SealedPage;

// The embedded web browser view. It shows the local HTML pages the program
// writes: navigate() shows a local file as HTML in the given character set,
// whatever its name ends in. The view shows that page and nothing else:
// whatever the page's markup names, it loads and follows nothing (see
// SealedPage). Loading a page never takes the keyboard focus. A page is
// drawn once it has loaded, not while it comes in. It is the view the
// browser module makes for the program.
class WebBrowser : public QWebEngineView, public EmbeddedBrowser
{
    Q_OBJECT

public:
    // Throws BrowserError when the view's profile refuses the program's page
    // scheme.
    explicit WebBrowser(QWidget *parent = nullptr);

    // Starts the browser component for a view to be made as a child of
    // parent: Chromium's browser side starts with the first profile, which
    // is made now, as the one the view's page takes, and kept as a child of
    // parent until then. Throws BrowserError when the profile refuses the
    // program's page scheme.
    static void startAhead(QWidget *parent);

    QWidget *widget() override;

    // Shows the local file that the "file:" address names for the user, given
    // by its native path (bytes as the file system names it, which an address
    // in text cannot always carry), as a page in charset. Gives the message
    // naming the address when the file is no readable regular file.
    QString navigate(const QString &address, const QByteArray &localFile, const QByteArray &charset) override;

protected:
    void showEvent(QShowEvent *event) override;
    void childEvent(QChildEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    static QWidget *startableParent(QWidget *parent);
    static QWebEngineProfile *startedProfile(QWidget *parent);
    QWidget *neighbourInFocusChain(QWidget *(QWidget::*step)() const) const;
    void keepPlaceInTabOrder();
    void showLoadedPage();
    void reportRendererEnd(QWebEnginePage::RenderProcessTerminationStatus status, int exitCode);

    SealedPage *m_page;
    // The view's neighbours in the Tab order, and the drawing child last put
    // between them.
    QPointer<QWidget> m_before;
    QPointer<QWidget> m_after;
    QPointer<QWidget> m_orderedProxy;
};

} // namespace toolkit

#endif // KELM_BROWSER_WEBBROWSER_H
