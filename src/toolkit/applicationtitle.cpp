/*
 * Cuts a program path down to a title: "/opt/KELM.Tool.bin" gives "Kelm", and "/opt/.x" gives an
 * empty text.
 */
#include "applicationtitle.h"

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

} // namespace toolkit
