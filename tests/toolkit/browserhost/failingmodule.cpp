// A browser module whose component cannot be started, as when its profile
// refuses the program's page scheme.

#include "embeddedbrowser.h"

extern "C" Q_DECL_EXPORT int kelm_embeddedBrowserVersion()
{
    return toolkit::embeddedBrowserInterfaceVersion;
}

extern "C" Q_DECL_EXPORT QString kelm_startEmbeddedBrowser(QWidget *)
{
    return QStringLiteral("Das Profil lehnt das Schema der Seiten ab");
}

extern "C" Q_DECL_EXPORT toolkit::EmbeddedBrowserCreation kelm_createEmbeddedBrowser(QWidget *)
{
    return {nullptr, QStringLiteral("Die Anzeige ist ohne die Komponente erstellt worden")};
}
