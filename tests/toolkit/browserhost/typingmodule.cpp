// A browser module that types into the window's edit while its component
// starts, as a user would type while the program waits for it, and whose
// view then cannot be made: its failure tells what the edit held by then.

#include "embeddedbrowser.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

namespace {

QLineEdit *editBeside(QWidget *host)
{
    return host->window()->findChild<QLineEdit *>();
}

} // namespace

extern "C" Q_DECL_EXPORT int kelm_embeddedBrowserVersion()
{
    return toolkit::embeddedBrowserInterfaceVersion;
}

extern "C" Q_DECL_EXPORT QString kelm_startEmbeddedBrowser(QWidget *parent)
{
    QLineEdit *edit = editBeside(parent);
    for (const char character : QByteArrayLiteral("liga")) {
        const QString text = QString(QLatin1Char(character));
        const int key = text.toUpper().front().unicode();
        QCoreApplication::postEvent(edit, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
        QCoreApplication::postEvent(edit, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
    }
    return QString();
}

extern "C" Q_DECL_EXPORT toolkit::EmbeddedBrowserCreation kelm_createEmbeddedBrowser(QWidget *parent)
{
    return {nullptr, QStringLiteral("Die Anzeige fand im Feld \"%1\" vor").arg(editBeside(parent)->text())};
}
