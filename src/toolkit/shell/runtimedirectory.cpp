#include "runtimedirectory.h"

#include <QDir>

namespace toolkit {

namespace {

const char runtimeVariable[] = "XDG_RUNTIME_DIR";

} // namespace

RuntimeDirectory::RuntimeDirectory()
{
    if (!qEnvironmentVariableIsEmpty(runtimeVariable))
        return;
    auto directory
        = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/kelm_ttool-runtime-XXXXXX"));
    // Where none can be made, Qt's own fallback and its warning remain.
    if (!directory->isValid())
        return;
    qputenv(runtimeVariable, QFile::encodeName(directory->path()));
    m_ownDirectory = std::move(directory);
}

RuntimeDirectory::~RuntimeDirectory()
{
    if (m_ownDirectory)
        qunsetenv(runtimeVariable);
}

} // namespace toolkit
