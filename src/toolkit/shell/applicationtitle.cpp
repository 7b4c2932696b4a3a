#include "applicationtitle.h"

#include "programfile.h"

#include <QCoreApplication>

namespace toolkit {

QString applicationTitle(const QString &programFilePath)
{
    QString name = programFilePath.mid(programFilePath.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    if (name.isEmpty())
        return name;
    return name.left(1) + name.mid(1).toLower();
}

// Named by the native path: applicationFilePath() comes back empty when a
// folder's name is no UTF-8.
QString programTitle()
{
    const QByteArray programFile = programFilePath();
    if (programFile.isEmpty())
        return applicationTitle(QCoreApplication::applicationFilePath());
    return applicationTitle(QString::fromUtf8(programFile));
}

} // namespace toolkit
