#ifndef KELM_TESTSHELL_TEXTAREA_H
#define KELM_TESTSHELL_TEXTAREA_H

#include <QString>

namespace toolkit {
class Memo;
}

class QAccessibleTextInterface;

// A text area read and selected as assistive tools do, through its
// accessible text, whose offsets count the characters it shows, a line break
// as one.
namespace kelmtest {

QAccessibleTextInterface *textAreaText(toolkit::Memo *memo);

// What the text area shows, each line break as LF.
QString shownInTextArea(toolkit::Memo *memo);
// The shown characters selected, each line break as LF.
QString selectedInTextArea(toolkit::Memo *memo);
// Selects the shown characters from start up to end.
void selectInTextArea(toolkit::Memo *memo, int start, int end);

} // namespace kelmtest

#endif // KELM_TESTSHELL_TEXTAREA_H
