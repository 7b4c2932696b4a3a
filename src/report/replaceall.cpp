#include "replaceall.h"

namespace report {

QString ReplaceAll(const QString &text, const QString &search, const QString &replacement)
{
    // An empty search text occurs everywhere and nowhere; the text stays as it is.
    if (search.isEmpty())
        return text;

    QString result;
    result.reserve(text.size());
    qsizetype copiedUpTo = 0;
    qsizetype found = text.indexOf(search, 0, Qt::CaseSensitive);
    while (found >= 0) {
        result += QStringView(text).mid(copiedUpTo, found - copiedUpTo);
        result += replacement;
        copiedUpTo = found + search.size();
        found = text.indexOf(search, copiedUpTo, Qt::CaseSensitive);
    }
    result += QStringView(text).mid(copiedUpTo);
    return result;
}

} // namespace report
