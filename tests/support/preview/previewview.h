#ifndef KELM_TESTPREVIEW_PREVIEWVIEW_H
#define KELM_TESTPREVIEW_PREVIEWVIEW_H

#include <QString>

class QWebEngineView;

namespace kelmtest {

// The main window's browser view, started now unless it has started, as by
// the window's first paint or its first preview.
QWebEngineView *previewView();

// The text the preview view shows, as the page renders it: one line per
// table row, the cells of a row separated by tabs; a note instead if the view
// gives none within the time a page may take to load.
QString shownText();

} // namespace kelmtest

#endif // KELM_TESTPREVIEW_PREVIEWVIEW_H
