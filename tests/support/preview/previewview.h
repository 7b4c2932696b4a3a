#ifndef KELM_TESTPREVIEW_PREVIEWVIEW_H
#define KELM_TESTPREVIEW_PREVIEWVIEW_H

#include <QString>

class QAction;
class QObject;

namespace kelmtest {

// The page of the main window's browser view, started now unless it has
// started. Its signals and properties are reached through its meta-object.
QObject *previewPage();

// The text the preview view shows, as the page renders it: one line per
// table row, the cells of a row separated by tabs; a note instead if the view
// gives none within the time a page may take to load.
QString shownText();

// The preview page's own action of the name it has in QWebEnginePage::
// WebAction, such as "Copy", as the view's context menu offers it.
QAction *pageAction(const char *name);

} // namespace kelmtest

#endif // KELM_TESTPREVIEW_PREVIEWVIEW_H
