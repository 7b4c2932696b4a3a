/*
 * Adds one script to the page's own collection, where it stays and runs again for each later
 * document.
 */
#include "tableroles.h"

#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

namespace toolkit {

void insertTableRoles(QWebEnginePage *page)
{
    QWebEngineScript roles;
    roles.setName(QStringLiteral("kelm-table-roles"));
    // Switching JavaScript off for a page stops only its main world, so the script still runs
    // here.
    roles.setWorldId(QWebEngineScript::ApplicationWorld);
    roles.setInjectionPoint(QWebEngineScript::DocumentReady);
    roles.setSourceCode(QStringLiteral(R"(
        for (const table of document.querySelectorAll('table:not([role])'))
            table.setAttribute('role', 'table');
    )"));
    page->scripts().insert(roles);
}

} // namespace toolkit
