#include "application.h"
#include "browsercomponent.h"
#include "browserhost.h"
#include "browsermodule.h"
#include "modalwatch.h"

#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <vector>

// The browser view's host as a form holds it, in a process that, like the
// program, does not link Qt WebEngine: the view comes from the browser module
// once the host has been drawn or has a page to show, quietly, in the host's
// place; a module that cannot be loaded gives the error box.
class TestBrowserHost : public QObject
{
    Q_OBJECT

private slots:
    void moduleThatCannotBeLoadedGivesTheErrorBox_data();
    void moduleThatCannotBeLoadedGivesTheErrorBox();
    void viewStartsOnceTheHostIsDrawnInItsPlace();
    void pageBeforeTheViewHasStartedIsShown();
};

namespace {

constexpr int startTimeout = 30000;

// A window with the host between two buttons, as the main form holds it.
struct HostWindow
{
    HostWindow()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(before);
        layout->addWidget(host);
        layout->addWidget(after);
        window.resize(480, 400);
    }

    QWidget window;
    QPushButton *before = new QPushButton(QStringLiteral("davor"));
    toolkit::BrowserHost *host = new toolkit::BrowserHost;
    QPushButton *after = new QPushButton(QStringLiteral("danach"));
};

// Records the text of every message box and closes it, while it lives.
struct MessageBoxes
{
    MessageBoxes()
    {
        toolkit::setModalWatcher([this](QWidget *window) {
            if (auto *box = qobject_cast<QMessageBox *>(window)) {
                texts.push_back(box->text());
                box->accept();
            }
        });
    }
    ~MessageBoxes() { toolkit::setModalWatcher(nullptr); }

    std::vector<QString> texts;
};

bool hasFocusInside(QWidget *widget)
{
    QWidget *focused = QApplication::focusWidget();
    return focused && (focused == widget || widget->isAncestorOf(focused));
}

} // namespace

void TestBrowserHost::moduleThatCannotBeLoadedGivesTheErrorBox_data()
{
    QTest::addColumn<QByteArray>("moduleContent");
    QTest::addColumn<QString>("terminalLine");
    QTest::newRow("missing") << QByteArray()
                             << "Das Modul der Browser-Komponente kann nicht geladen werden: .*fehlt.so";
    QTest::newRow("no library") << QByteArrayLiteral("kein Modul")
                                << "Das Modul der Browser-Komponente kann nicht geladen werden: .*fehlt.so";
}

// Run first: a module once loaded stays loaded for its file.
void TestBrowserHost::moduleThatCannotBeLoadedGivesTheErrorBox()
{
    QFETCH(QByteArray, moduleContent);
    QFETCH(QString, terminalLine);
    QTemporaryDir directory;
    const QString moduleFile = directory.filePath(QStringLiteral("fehlt.so"));
    if (!moduleContent.isEmpty()) {
        QFile module(moduleFile);
        QVERIFY(module.open(QIODevice::WriteOnly));
        module.write(moduleContent);
    }
    toolkit::BrowserModule::setFile(QFile::encodeName(moduleFile));

    MessageBoxes boxes;
    HostWindow window;
    QSignalSpy failures(window.host, &toolkit::BrowserHost::failed);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QLatin1Char('^') + terminalLine));
    window.window.show();
    QTRY_COMPARE(boxes.texts.size(), std::size_t(1));
    QCOMPARE(boxes.texts.front(), QStringLiteral("Die Browser-Komponente kann nicht erstellt werden."));
    QCOMPARE(failures.size(), 1);
    QVERIFY(!window.host->view());
    // The host does not try again, neither at its next paint nor for a page.
    window.host->repaint();
    window.host->navigate(QStringLiteral("file:///") + moduleFile, QFile::encodeName(moduleFile),
                          "windows-1252");
    QTest::qWait(50);
    QCOMPARE(boxes.texts.size(), std::size_t(1));
    QCOMPARE(failures.size(), 1);

    toolkit::BrowserModule::setFile(KELM_BROWSER_MODULE);
}

// Not before the host has been drawn; then without a word on the terminal,
// in the host, and in its place in the Tab order: Tab from the widget before
// it and Shift+Tab from the one after it go into the view.
void TestBrowserHost::viewStartsOnceTheHostIsDrawnInItsPlace()
{
    // Only the offscreen platform's own notice is allowed.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("^(?!This plugin does not support propagateSizeHints)")));
    HostWindow window;
    window.window.show();
    QVERIFY(!window.host->view());
    QTRY_VERIFY_WITH_TIMEOUT(window.host->view(), startTimeout);
    QWidget *view = window.host->view();
    QCOMPARE(view->parentWidget(), window.host);
    QCOMPARE(view->size(), window.host->size());
    QVERIFY(view->isVisible());

    window.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window.window));
    window.before->setFocus();
    QTest::keyClick(window.before, Qt::Key_Tab);
    QTRY_VERIFY(hasFocusInside(view));
    window.after->setFocus();
    QTest::keyClick(window.after, Qt::Key_Backtab, Qt::ShiftModifier);
    QTRY_VERIFY(hasFocusInside(view));
}

// A preview pressed before the host was ever drawn, as in a window not yet
// shown: the view starts for it and shows the page.
void TestBrowserHost::pageBeforeTheViewHasStartedIsShown()
{
    QTemporaryDir directory;
    const QString pageFile = directory.filePath(QStringLiteral("seite.tmp"));
    QFile page(pageFile);
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.write("<b>Liga</b>");
    page.close();

    HostWindow window;
    window.host->navigate(QStringLiteral("file:///") + pageFile, QFile::encodeName(pageFile),
                          "windows-1252");
    QVERIFY(window.host->view());
    QSignalSpy loads(window.host->view(), SIGNAL(loadFinished(bool)));
    QVERIFY(loads.wait(startTimeout));
    QCOMPARE(loads.first().first().toBool(), true);
}

int main(int argc, char *argv[])
{
    toolkit::prepareBrowserComponent();
    toolkit::BrowserModule::setFile(KELM_BROWSER_MODULE);
    toolkit::Application application(argc, argv);
    TestBrowserHost tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "tst_browserhost.moc"
