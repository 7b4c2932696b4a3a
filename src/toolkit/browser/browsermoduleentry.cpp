// The browser module's entry, looked up by name when the program loads it.
// Nothing the view throws leaves the module: the program has its own copies
// of the error types, so it gets the failure's message instead.

#include "embeddedbrowser.h"
#include "kelmerror.h"
#include "webbrowser.h"

#include <exception>

extern "C" Q_DECL_EXPORT int kelm_embeddedBrowserVersion()
{
    return toolkit::embeddedBrowserInterfaceVersion;
}

extern "C" Q_DECL_EXPORT QString kelm_startEmbeddedBrowser(QWidget *parent)
{
    try {
        toolkit::WebBrowser::startAhead(parent);
        return QString();
    } catch (const kelm::Error &error) {
        return error.message();
    } catch (const std::exception &error) {
        return QString::fromLocal8Bit(error.what());
    }
}

extern "C" Q_DECL_EXPORT toolkit::EmbeddedBrowserCreation kelm_createEmbeddedBrowser(QWidget *parent)
{
    try {
        return {new toolkit::WebBrowser(parent), QString()};
    } catch (const kelm::Error &error) {
        return {nullptr, error.message()};
    } catch (const std::exception &error) {
        return {nullptr, QString::fromLocal8Bit(error.what())};
    }
}
