// A browser module whose view cannot be made, as when its profile refuses the
// program's page scheme.

#include "embeddedbrowser.h"

extern "C" Q_DECL_EXPORT int kelm_embeddedBrowserVersion()
{
    return toolkit::embeddedBrowserInterfaceVersion;
}

extern "C" Q_DECL_EXPORT toolkit::EmbeddedBrowserCreation kelm_createEmbeddedBrowser(QWidget *)
{
    return {nullptr, QStringLiteral("Das Profil lehnt das Schema der Seiten ab")};
}
