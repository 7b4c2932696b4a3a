#include "componentmessages.h"

#include <QLoggingCategory>
#include <QString>

namespace toolkit {

namespace {

bool isLateLoadingNotice(const QString &message)
{
    return message.startsWith(QLatin1String("Qt WebEngine seems to be initialized from a plugin."))
           || message.trimmed() == QLatin1String("No suitable graphics backend found");
}

// Qt looks through the faces for one that can shape a script that needs
// OpenType, such as Syriac or Devanagari, and notes each face it passes over:
// a pasted name in such a script put fifty lines on the terminal. The face it
// finds draws the name.
bool isFontFallbackNote(const QString &message)
{
    return message.trimmed().startsWith(QLatin1String("OpenType support missing for "));
}

QtMessageHandler &earlierMessageHandler()
{
    static QtMessageHandler handler = nullptr;
    return handler;
}

void passOnMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && (isLateLoadingNotice(message) || isFontFallbackNote(message)))
        return;
    earlierMessageHandler()(type, context, message);
}

QLoggingCategory::CategoryFilter &earlierCategoryFilter()
{
    static QLoggingCategory::CategoryFilter filter = nullptr;
    return filter;
}

// Called for every category there is already while it is being installed,
// before the earlier filter is known: those keep what that filter set.
void filterCategory(QLoggingCategory *category)
{
    if (earlierCategoryFilter())
        earlierCategoryFilter()(category);
    if (qstrcmp(category->categoryName(), "qt.webenginecontext") == 0) {
        category->setEnabled(QtDebugMsg, false);
        category->setEnabled(QtInfoMsg, false);
    }
}

} // namespace

void keepBrowserComponentQuiet()
{
    const QtMessageHandler earlierHandler = qInstallMessageHandler(passOnMessage);
    if (earlierHandler != passOnMessage)
        earlierMessageHandler() = earlierHandler;
    const QLoggingCategory::CategoryFilter earlierFilter = QLoggingCategory::installFilter(filterCategory);
    if (earlierFilter != filterCategory)
        earlierCategoryFilter() = earlierFilter;
}

} // namespace toolkit
