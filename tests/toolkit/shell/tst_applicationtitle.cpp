/*
 * Checks the title derived from a path, and the path the process reports for itself. The table's
 * rows run through a single comparison; the second check needs no table, as it expects the test's
 * own binary.
 */
#include "applicationtitle.h"
#include "programfile.h"
#include "shelltestapplication.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>

// The program's title, made from the name of its program file.
class TestApplicationTitle : public QObject
{
    Q_OBJECT

private slots:
    void applicationTitle_data();
    void applicationTitle();
    void programFileIsAbsolute();
};

void TestApplicationTitle::applicationTitle_data()
{
    QTest::addColumn<QString>("programFile");
    QTest::addColumn<QString>("title");

    // clang-format off
    QTest::newRow("plain") << "/usr/bin/kelm_ttool" << "kelm_ttool";
    // The first letter keeps its case and the rest become lower case: KELM_TTOOL gives Kelm_ttool.
    QTest::newRow("capitals") << "/opt/KELM_TTOOL" << "Kelm_ttool";
    // The name is cut at its first dot, not its last: Kelm.Tool.exe gives Kelm.
    QTest::newRow("extension") << "/opt/Kelm.Tool.exe" << "Kelm";
    QTest::newRow("dot in the directory") << "/opt/v1.2/werkzeug" << "werkzeug";
    QTest::newRow("umlaut") << "/opt/ÜBERSICHT" << "Übersicht";
    // Nothing stands before the first dot, so the title is empty.
    QTest::newRow("starts with a dot") << "/opt/.hidden" << "";
    // clang-format on
}

void TestApplicationTitle::applicationTitle()
{
    QFETCH(QString, programFile);
    QFETCH(QString, title);
    QCOMPARE(toolkit::applicationTitle(programFile), title);
}

void TestApplicationTitle::programFileIsAbsolute()
{
    const QByteArray path = toolkit::programFilePath();
    QVERIFY(path.startsWith('/'));
    // Tied to the name of the built test: renaming the binary means changing this.
    QVERIFY(path.endsWith("/tst_applicationtitle"));
    QVERIFY(QFileInfo(QFile::decodeName(path)).isExecutable());
}

int main(int argc, char *argv[])
{
    return kelmtest::runInShell<TestApplicationTitle>(argc, argv);
}

#include "tst_applicationtitle.moc"
