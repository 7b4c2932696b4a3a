#ifndef KELM_BROWSERINTERFACE_EMBEDDEDBROWSER_H
#define KELM_BROWSERINTERFACE_EMBEDDEDBROWSER_H

#include <QByteArray>
#include <QString>

class QWidget;

namespace toolkit {

// The version of this interface. The program loads only a module built with
// the same one: a change to anything in this file raises it.
constexpr int embeddedBrowserInterfaceVersion = 2;

// The browser view as the program drives it, made by the browser module: the
// one library that links Qt WebEngine, loaded only once the main window is on
// screen. No exception leaves the module: each side of it has its own copy of
// the error types, so a failure comes back as its message.
class EmbeddedBrowser
{
public:
    // The view, a child of the widget it was made in, which owns it.
    virtual QWidget *widget() = 0;

    // Shows the local file that the "file:" address names for the user, given
    // by its native path, as a page in charset. Gives the message of the
    // failure, naming the address, when the file is no readable regular file;
    // an empty text once the page is on its way.
    virtual QString navigate(const QString &address, const QByteArray &localFile, const QByteArray &charset)
        = 0;

protected:
    ~EmbeddedBrowser() = default;
};

// What the module's factory gives: the view, or none and the message of the
// failure that kept it from being made.
struct EmbeddedBrowserCreation
{
    EmbeddedBrowser *browser = nullptr;
    QString failure;
};

// The three functions the browser module exports, under the names below: the
// version of this interface the module was built with; the start of the
// browser component for a view to be made as a child of parent, which gives
// the message of the failure that kept it from starting, or an empty text;
// and the factory that makes the view as a child of parent. The component's
// start takes longer than a frame and the view takes long too, so the program
// calls them in two turns of its event loop; the factory starts the component
// itself where it has not been started for parent.
using EmbeddedBrowserVersion = int (*)();
constexpr char embeddedBrowserVersionName[] = "kelm_embeddedBrowserVersion";
using EmbeddedBrowserStart = QString (*)(QWidget *parent);
constexpr char embeddedBrowserStartName[] = "kelm_startEmbeddedBrowser";
using EmbeddedBrowserFactory = EmbeddedBrowserCreation (*)(QWidget *parent);
constexpr char embeddedBrowserFactoryName[] = "kelm_createEmbeddedBrowser";

} // namespace toolkit

#endif // KELM_BROWSERINTERFACE_EMBEDDEDBROWSER_H
