#ifndef KELM_SHELL_RUNTIMEDIRECTORY_H
#define KELM_SHELL_RUNTIMEDIRECTORY_H

#include <QTemporaryDir>

#include <memory>

namespace toolkit {

// The user's runtime directory, which Qt and the browser component expect in
// XDG_RUNTIME_DIR. A session without one (a login over ssh, a minimal
// session) gets a private one for this run: a fresh directory of mode 0700
// in the temporary directory, removed with everything in it when the object
// goes, or else once the process has ended, also by a signal or a lost X
// connection. Qt would otherwise warn on the terminal and leave a directory
// of its own behind. Made before the application object and the browser component,
// which read the variable when they start.
class RuntimeDirectory
{
public:
    RuntimeDirectory();
    ~RuntimeDirectory();

    RuntimeDirectory(const RuntimeDirectory &) = delete;
    RuntimeDirectory &operator=(const RuntimeDirectory &) = delete;

private:
    std::unique_ptr<QTemporaryDir> m_ownDirectory;
};

} // namespace toolkit

#endif // KELM_SHELL_RUNTIMEDIRECTORY_H
