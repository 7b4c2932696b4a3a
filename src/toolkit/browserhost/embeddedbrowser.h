#ifndef KELM_BROWSERHOST_EMBEDDEDBROWSER_H
#define KELM_BROWSERHOST_EMBEDDEDBROWSER_H

#include <QByteArray>
#include <QString>

class QWidget;

namespace toolkit {

// The browser view as the program drives it, made by the browser module: the
// one library that links Qt WebEngine, loaded only once the main window is on
// screen.
class EmbeddedBrowser
{
public:
    virtual ~EmbeddedBrowser() = default;

    // The view, a child of the widget it was made in.
    virtual QWidget *widget() const = 0;

    // Shows the local file that the "file:" address names for the user, given
    // by its native path, as a page in charset. Throws BrowserError naming
    // the address when the file is no readable regular file.
    virtual void navigate(const QString &address, const QByteArray &localFile,
                          const QByteArray &charset) = 0;
};

// The one function the browser module exports, under the name below: makes
// the view as a child of parent, or throws BrowserError when the browser
// component cannot start. The caller owns what it returns.
using EmbeddedBrowserFactory = EmbeddedBrowser *(*)(QWidget *parent);
constexpr char embeddedBrowserFactoryName[] = "kelm_createEmbeddedBrowser";

} // namespace toolkit

#endif // KELM_BROWSERHOST_EMBEDDEDBROWSER_H
