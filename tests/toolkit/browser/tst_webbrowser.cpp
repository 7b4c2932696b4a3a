#include "testapplication.h"
#include "webbrowser.h"

#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>

#include <signal.h>
#include <unistd.h>

// The browser view: its German actions, and the one page it shows.
class TestWebBrowser : public QObject
{
    Q_OBJECT

private slots:
    void browserActionsAreGerman();
    void browserRefusesAnAddressWithoutAFile();
    void browserServesOnlyTheFilesItWasPointedAt();
    void browserReadsThePageOnlyFromARegularFileOfOneName_data();
    void browserReadsThePageOnlyFromARegularFileOfOneName();
    void browserTellsWhenItsRendererEnds();
    void browserDrawsAPageOnceItHasComeIn_data();
    void browserDrawsAPageOnceItHasComeIn();
};

// The preview's context menu is made of the page's own actions.
void TestWebBrowser::browserActionsAreGerman()
{
    toolkit::WebBrowser browser;
    const std::pair<QWebEnginePage::WebAction, QString> actions[] = {
        {QWebEnginePage::Copy, QStringLiteral("Kopieren")},
        {QWebEnginePage::SelectAll, QStringLiteral("Alles auswählen")},
        {QWebEnginePage::Back, QStringLiteral("Zurück")},
        {QWebEnginePage::Reload, QStringLiteral("Neu laden")},
    };
    for (const auto &[action, text] : actions)
        QCOMPARE(browser.page()->action(action)->text(), text);
}

void TestWebBrowser::browserRefusesAnAddressWithoutAFile()
{
    QTemporaryDir directory;
    toolkit::WebBrowser browser;
    const QString address = QStringLiteral("file:///") + directory.path() + QStringLiteral("/fehlt.tmp");
    QCOMPARE(browser.navigate(address, QFile::encodeName(directory.filePath(QStringLiteral("fehlt.tmp"))),
                              "windows-1252"),
             QStringLiteral("Die Adresse %1 kann nicht geöffnet werden").arg(address));
    QVERIFY(browser.url().isEmpty());
}

void TestWebBrowser::browserServesOnlyTheFilesItWasPointedAt()
{
    QTemporaryDir directory;
    // A failing QVERIFY returns from the lambda alone, which is why currentTestFailed() is asked
    // after the calls.
    const auto write = [&](const QString &name, const QByteArray &content) {
        QFile file(directory.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    };
    // The byte E4 is "ä" in windows-1252 but not valid UTF-8 here, so the text comparison below
    // also proves that the given character set is used.
    write(QStringLiteral("shown.tmp"), "<b>gezeigt \xe4</b>");
    write(QStringLiteral("other.tmp"), "<b>geheim</b>");
    if (QTest::currentTestFailed())
        return;

    toolkit::WebBrowser browser;
    QSignalSpy loads(&browser, &QWebEngineView::loadFinished);
    const QString shownFile = directory.filePath(QStringLiteral("shown.tmp"));
    browser.navigate(QStringLiteral("file:///") + shownFile, QFile::encodeName(shownFile), "windows-1252");
    QVERIFY(loads.wait(20000));
    // takeFirst removes the result, so the next one read belongs to the second load.
    QCOMPARE(loads.takeFirst().first().toBool(), true);
    QString shown;
    browser.page()->toPlainText([&](const QString &text) { shown = text; });
    QTRY_COMPARE(shown, QStringLiteral("gezeigt ä"));

    // Only the path differs from the address that just loaded, and other.tmp does exist, so
    // neither a wrong scheme nor a missing file can explain the failure expected below.
    QUrl other = browser.url();
    other.setPath(directory.filePath(QStringLiteral("other.tmp")));
    QVERIFY(other != browser.url());
    browser.load(other);
    QVERIFY(loads.wait(20000));
    QCOMPARE(loads.takeFirst().first().toBool(), false);
}

void TestWebBrowser::browserReadsThePageOnlyFromARegularFileOfOneName_data()
{
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<bool>("served");

    // What stands at the page's place when the view reads it again.
    QTest::newRow("the page written anew") << QStringLiteral("file") << true;
    QTest::newRow("symbolic link to another file") << QStringLiteral("symbolic link") << false;
    QTest::newRow("hard link to another file") << QStringLiteral("hard link") << false;
}

// The view reads the page by its name each time it loads it. Whatever has
// been put in its place since it was pointed at it, the view shows only a
// regular file that has no other name, as the program writes it: never the
// content of another file that a link there names.
void TestWebBrowser::browserReadsThePageOnlyFromARegularFileOfOneName()
{
    QFETCH(QString, replacement);
    QFETCH(bool, served);

    QTemporaryDir directory;
    const QString name = directory.filePath(QStringLiteral("shown.tmp"));
    const QString secret = directory.filePath(QStringLiteral("secret.txt"));
    const auto write = [](const QString &path, const QByteArray &content) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
    };
    QVERIFY(write(name, "<b>gezeigt</b>"));
    QVERIFY(write(secret, "geheim"));

    toolkit::WebBrowser browser;
    QSignalSpy loads(&browser, &QWebEngineView::loadFinished);
    browser.navigate(QStringLiteral("file:///") + name, QFile::encodeName(name), "windows-1252");
    QVERIFY(loads.wait(20000));
    QCOMPARE(loads.takeFirst().first().toBool(), true);

    QVERIFY(QFile::remove(name));
    if (replacement == QLatin1String("file"))
        QVERIFY(write(name, "<b>neu</b>"));
    else if (replacement == QLatin1String("symbolic link"))
        QVERIFY(QFile::link(secret, name));
    else
        QCOMPARE(link(QFile::encodeName(secret).constData(), QFile::encodeName(name).constData()), 0);
    browser.load(browser.url());
    QVERIFY(loads.wait(20000));
    QCOMPARE(loads.takeFirst().first().toBool(), served);
    QString shown;
    browser.page()->toPlainText([&](const QString &text) { shown = text; });
    QTRY_VERIFY(!shown.isNull());
    QVERIFY2(!shown.contains(QStringLiteral("geheim")), qPrintable(shown));
    if (served)
        QCOMPARE(shown, QStringLiteral("neu"));
}

// The browser component logs only fatal errors of its own; a renderer that
// dies is told in one line.
void TestWebBrowser::browserTellsWhenItsRendererEnds()
{
    QTemporaryDir directory;
    QFile page(directory.filePath(QStringLiteral("shown.tmp")));
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.write("<b>gezeigt</b>");
    page.close();

    toolkit::WebBrowser browser;
    QSignalSpy loads(&browser, &QWebEngineView::loadFinished);
    browser.navigate(QStringLiteral("file:///") + page.fileName(), QFile::encodeName(page.fileName()),
                     "windows-1252");
    QVERIFY(loads.wait(20000));
    const qint64 renderer = browser.page()->renderProcessPid();
    QVERIFY(renderer > 0);

    QSignalSpy ends(&browser, &QWebEngineView::renderProcessTerminated);
    QTest::ignoreMessage(
        QtWarningMsg,
        QRegularExpression(QStringLiteral(
            "^Die Anzeige der Vorschau ist unerwartet beendet worden \\(Exit-Code \\d+\\)\\.$")));
    QCOMPARE(kill(pid_t(renderer), SIGKILL), 0);
    QVERIFY(ends.wait(20000));
}

void TestWebBrowser::browserDrawsAPageOnceItHasComeIn_data()
{
    QTest::addColumn<bool>("fileStays");
    QTest::addColumn<int>("textLength");
    QTest::addColumn<bool>("hiddenWhileLoading");
    // A long page is laid out once, when it has come in; a short one is
    // drawn as soon as Chromium can.
    QTest::newRow("long page loaded") << true << 100000 << true;
    QTest::newRow("short page loaded") << true << 8 << false;
    // The page cannot be read when it is asked for: the view must not stay
    // hidden for a load that fails.
    QTest::newRow("long page gone before it is read") << false << 100000 << true;
}

// A long page is hidden while it comes in, so that Chromium lays it out once
// instead of for every frame; it is shown once loaded, but only while the
// view itself is shown. A short page is shown while it comes in.
void TestWebBrowser::browserDrawsAPageOnceItHasComeIn()
{
    QFETCH(bool, fileStays);
    QFETCH(int, textLength);
    QFETCH(bool, hiddenWhileLoading);
    QTemporaryDir directory;
    const QString name = directory.filePath(QStringLiteral("shown.tmp"));
    const auto navigate = [&](toolkit::WebBrowser &browser) {
        QFile page(name);
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.write("<b>" + QByteArray(textLength, 'x') + "</b>");
        page.close();
        browser.navigate(QStringLiteral("file:///") + name, QFile::encodeName(name), "windows-1252");
        if (!fileStays)
            QVERIFY(QFile::remove(name));
    };

    toolkit::WebBrowser browser;
    browser.show();
    QSignalSpy loads(&browser, &QWebEngineView::loadFinished);
    navigate(browser);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(!browser.page()->isVisible(), hiddenWhileLoading);
    QVERIFY(loads.wait(20000));
    QCOMPARE(loads.takeFirst().first().toBool(), fileStays);
    QVERIFY(browser.page()->isVisible());

    browser.hide();
    navigate(browser);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(loads.wait(20000));
    QVERIFY(!browser.page()->isVisible());
    browser.show();
    QVERIFY(browser.page()->isVisible());
}

int main(int argc, char *argv[])
{
    return kelmtest::run<TestWebBrowser>(argc, argv);
}

#include "tst_webbrowser.moc"
