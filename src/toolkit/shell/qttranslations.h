#ifndef KELM_SHELL_QTTRANSLATIONS_H
#define KELM_SHELL_QTTRANSLATIONS_H

#include "kelmerror.h"

#include <QLibraryInfo>
#include <QString>

class QCoreApplication;

namespace toolkit {

// Qt's German texts for one of the modules the program uses are missing.
class TranslationError : public kelm::Error
{
public:
    using kelm::Error::Error;
};

// Gives Qt's own texts, such as the context menus of the edits and text areas,
// the browser view's actions and the key names in shortcuts, in German
// whatever the system's locale, as every other text of the program is German.
// Throws TranslationError when the translations of Qt's base or browser
// module are not in the directory.
void installGermanQtTranslations(QCoreApplication *application,
                                 const QString &directory
                                 = QLibraryInfo::path(QLibraryInfo::TranslationsPath));

} // namespace toolkit

#endif // KELM_SHELL_QTTRANSLATIONS_H
