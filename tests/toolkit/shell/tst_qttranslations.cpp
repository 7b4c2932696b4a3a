/*
 * Checks that asking for Qt's German texts in a folder that lacks them throws a TranslationError
 * whose message names the missing file and the folder.
 */
#include "qttranslations.h"
#include "shelltestapplication.h"

#include <QTemporaryDir>
#include <QTest>

// Qt's German texts.
class TestQtTranslations : public QObject
{
    Q_OBJECT

private slots:
    void missingTranslationsAreReported();
};

void TestQtTranslations::missingTranslationsAreReported()
{
    QTemporaryDir empty;
    try {
        toolkit::installGermanQtTranslations(QCoreApplication::instance(), empty.path());
        // Reached only if the call returns normally, as an exception goes straight to the handler
        // below.
        QFAIL("missing translations went unnoticed");
    } catch (const toolkit::TranslationError &error) {
        QCOMPARE(error.message(),
                 QStringLiteral("Die deutschen Texte von Qt (qtbase_de.qm) fehlen in ") + empty.path());
    }
}

int main(int argc, char *argv[])
{
    return kelmtest::runInShell<TestQtTranslations>(argc, argv);
}

#include "tst_qttranslations.moc"
