/*
 * Runs the process-wide setup for browser views, once and in a fixed order.
 */
#include "componentstart.h"

#include "helperoutput.h"
#include "localpagehandler.h"

#include <QQuickWindow>

namespace toolkit {

void startBrowserComponent()
{
    // The static's initializer runs once, even when first calls coincide.
    static const bool started = [] {
        keepHelpersOffTheTerminal();
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        LocalPageHandler::registerScheme();
        return true;
    }();
    Q_UNUSED(started)
}

} // namespace toolkit
