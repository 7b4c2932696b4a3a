#ifndef WEBBROWSER_H
#define WEBBROWSER_H

#include "errors/error.h"

#include <QWebEngineView>

namespace toolkit {

// The browser view refused to show an address, or could not be created.
class BrowserError : public Error
{
public:
    using Error::Error;
};

// The embedded web browser view. It shows the local HTML pages the program
// writes: navigate() shows a local file as HTML in the given character set,
// whatever its name ends in. JavaScript is off, and loading a page never takes
// the keyboard focus.
class WebBrowser : public QWebEngineView
{
    Q_OBJECT

public:
    explicit WebBrowser(QWidget *parent = nullptr);

    // Must run before the application object exists.
    static void registerUrlScheme();

    // Shows the local file that the "file:" address names for the user, given
    // by its native path (bytes as the file system names it, which an address
    // in text cannot always carry), as a page in charset. Throws BrowserError
    // naming the address when the file is no readable regular file.
    void navigate(const QString &address, const QByteArray &localFile, const QByteArray &charset);

protected:
    void showEvent(QShowEvent *event) override;
    void childEvent(QChildEvent *event) override;

private:
    QWidget *m_before = nullptr;
    QWidget *m_after = nullptr;
};

} // namespace toolkit

#endif // WEBBROWSER_H
