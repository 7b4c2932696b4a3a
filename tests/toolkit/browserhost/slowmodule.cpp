// A browser module that takes half a second to load, as Qt WebEngine's
// libraries can on a busy machine, and whose view then cannot be made.

#include "embeddedbrowser.h"

#include <chrono>
#include <thread>

namespace {

const bool loadedSlowly = [] {
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    return true;
}();

} // namespace

extern "C" Q_DECL_EXPORT int kelm_embeddedBrowserVersion()
{
    return toolkit::embeddedBrowserInterfaceVersion;
}

extern "C" Q_DECL_EXPORT QString kelm_startEmbeddedBrowser(QWidget *)
{
    return QString();
}

extern "C" Q_DECL_EXPORT toolkit::EmbeddedBrowserCreation kelm_createEmbeddedBrowser(QWidget *)
{
    return {nullptr, QStringLiteral("Die Anzeige kann nicht erstellt werden")};
}
