#ifndef KELM_SHELL_PROGRAMFILE_H
#define KELM_SHELL_PROGRAMFILE_H

#include <QByteArray>

namespace toolkit {

// The absolute path of the running program's own file, read from the system
// as bytes: the file system's name for it, which need not be valid UTF-8
// (QCoreApplication::applicationFilePath() comes back empty then). Empty when
// the system cannot tell.
QByteArray programFilePath();

} // namespace toolkit

#endif // KELM_SHELL_PROGRAMFILE_H
