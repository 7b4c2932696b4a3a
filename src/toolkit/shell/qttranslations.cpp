#include "qttranslations.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

namespace toolkit {

void installGermanQtTranslations(QCoreApplication *application, const QString &directory)
{
    const QLocale german(QLocale::German, QLocale::Germany);
    // The browser view takes the language of its own texts from the default
    // locale when it starts.
    QLocale::setDefault(german);
    for (const QString &module : {QStringLiteral("qtbase"), QStringLiteral("qtwebengine")}) {
        auto *translator = new QTranslator(application);
        if (!translator->load(german, module, QStringLiteral("_"), directory)) {
            delete translator;
            throw TranslationError(
                QStringLiteral("Die deutschen Texte von Qt (%1_de.qm) fehlen in %2").arg(module, directory));
        }
        application->installTranslator(translator);
    }
}

} // namespace toolkit
