// The browser module's entry, looked up by name when the program loads it.
// Nothing the view throws leaves the module: the program has its own copies
// of the error types, so it gets the failure's message instead.

#include "embeddedbrowser.h"
#include "helperoutput.h"
#include "kelmerror.h"
#include "webbrowser.h"

#include <exception>

extern "C" Q_DECL_EXPORT int kelm_embeddedBrowserVersion()
{
    return toolkit::embeddedBrowserInterfaceVersion;
}

extern "C" Q_DECL_EXPORT toolkit::EmbeddedBrowserCreation kelm_createEmbeddedBrowser(QWidget *parent)
{
    try {
        // The first view starts Qt WebEngine and its helper processes.
        const toolkit::HelperOutput helperOutput;
        return {new toolkit::WebBrowser(parent), QString()};
    } catch (const kelm::Error &error) {
        return {nullptr, error.message()};
    } catch (const std::exception &error) {
        return {nullptr, QString::fromLocal8Bit(error.what())};
    }
}
