#ifndef APPLICATIONTITLE_H
#define APPLICATIONTITLE_H

#include <QString>

namespace toolkit {

// The title a program gets when it sets none: its file name without directory
// and without anything from the first ".", every letter after the first in
// lower case.
QString applicationTitle(const QString &programFilePath);

} // namespace toolkit

#endif // APPLICATIONTITLE_H
