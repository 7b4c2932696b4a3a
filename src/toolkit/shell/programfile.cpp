/*
 * Finds the running executable through its /proc link, doubling the buffer until the target fits.
 */
#include "programfile.h"

#include <unistd.h>

namespace toolkit {

QByteArray programFilePath()
{
    QByteArray path(256, Qt::Uninitialized);
    for (;;) {
        const ssize_t length = readlink("/proc/self/exe", path.data(), size_t(path.size()));
        if (length < 0)
            return QByteArray();
        // readlink cuts a long target silently, so a completely filled buffer may hold only part.
        if (length < path.size()) {
            path.truncate(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    return path.startsWith('/') ? path : QByteArray();
}

} // namespace toolkit
