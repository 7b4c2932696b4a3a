// The page reader: what the tests read of a page through Qt WebEngine's own
// functions, which they do not link. Loaded into a test once the browser
// module has loaded Qt WebEngine.

#include <QAction>
#include <QMetaEnum>
#include <QWebEnginePage>

#include <functional>

extern "C" Q_DECL_EXPORT void kelm_readPageText(QObject *page,
                                                const std::function<void(const QString &)> &deliver)
{
    qobject_cast<QWebEnginePage *>(page)->toPlainText(deliver);
}

// The action named as in QWebEnginePage::WebAction, such as "Copy".
extern "C" Q_DECL_EXPORT QAction *kelm_pageAction(QObject *page, const char *name)
{
    const int action = QMetaEnum::fromType<QWebEnginePage::WebAction>().keyToValue(name);
    return qobject_cast<QWebEnginePage *>(page)->action(QWebEnginePage::WebAction(action));
}
