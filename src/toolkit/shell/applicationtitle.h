#ifndef KELM_SHELL_APPLICATIONTITLE_H
#define KELM_SHELL_APPLICATIONTITLE_H

#include <QString>

namespace toolkit {

// The title a program gets when it sets none: its file name without directory
// and without anything from the first ".", every letter after the first in
// lower case.
QString applicationTitle(const QString &programFilePath);

// The running program's title, as captions show it.
QString programTitle();

} // namespace toolkit

#endif // KELM_SHELL_APPLICATIONTITLE_H
