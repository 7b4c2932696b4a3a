/*
 * Reaches a memo through its accessible text interface alone, asked for anew in each call, so no
 * interface pointer is kept between calls.
 */
#include "textarea.h"

#include "memo.h"

#include <QAccessible>

namespace kelmtest {

QAccessibleTextInterface *textAreaText(toolkit::Memo *memo)
{
    return QAccessible::queryAccessibleInterface(memo)->textInterface();
}

QString shownInTextArea(toolkit::Memo *memo)
{
    QAccessibleTextInterface *text = textAreaText(memo);
    return text->text(0, text->characterCount());
}

QString selectedInTextArea(toolkit::Memo *memo)
{
    QAccessibleTextInterface *text = textAreaText(memo);
    // Starting both at 0 gives an empty range should the interface leave them unset.
    int start = 0;
    int end = 0;
    text->selection(0, &start, &end);
    return text->text(start, end);
}

void selectInTextArea(toolkit::Memo *memo, int start, int end)
{
    textAreaText(memo)->setSelection(0, start, end);
}

} // namespace kelmtest
