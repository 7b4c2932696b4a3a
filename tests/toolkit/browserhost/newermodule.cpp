// A browser module built for a later version of the view's interface.

#include "embeddedbrowser.h"

extern "C" Q_DECL_EXPORT int kelm_embeddedBrowserVersion()
{
    return toolkit::embeddedBrowserInterfaceVersion + 1;
}

extern "C" Q_DECL_EXPORT QString kelm_startEmbeddedBrowser(QWidget *)
{
    return QString();
}

extern "C" Q_DECL_EXPORT toolkit::EmbeddedBrowserCreation kelm_createEmbeddedBrowser(QWidget *)
{
    return {nullptr, QStringLiteral("Ein Modul anderer Schnittstelle ist aufgerufen worden")};
}
