#ifndef PROGRAMFILE_H
#define PROGRAMFILE_H

#include <QByteArray>

namespace toolkit {

// The absolute path of the running program's own file, read from the system
// as bytes: the file system's name for it, which need not be valid UTF-8
// (QCoreApplication::applicationFilePath() comes back empty then). Empty when
// the system cannot tell.
QByteArray programFilePath();

} // namespace toolkit

#endif // PROGRAMFILE_H
