#ifndef KELM_BROWSER_TABLEROLES_H
#define KELM_BROWSER_TABLEROLES_H

class QWebEnginePage;

namespace toolkit {

// Has the page give every table of its documents to assistive tools as a
// table of rows and cells. Chromium guesses whether a table holds data or
// only lays a page out, and takes one of a few rows, without borders or
// header cells, for layout: a screen reader then reads its cells as loose
// text, with nothing of where a cell stands. The pages of the view are
// tables of data, so each table that names no role of its own is given the
// role "table", which changes nothing of how it looks. A script of the
// program's own does so in a world of its own, once each document is parsed.
void insertTableRoles(QWebEnginePage *page);

} // namespace toolkit

#endif // KELM_BROWSER_TABLEROLES_H
