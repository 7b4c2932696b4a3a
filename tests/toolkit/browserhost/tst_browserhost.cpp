#include "browsererror.h"
#include "browserhost.h"
#include "browsermodule.h"
#include "errorhandler.h"
#include "modalwatch.h"
#include "testapplication.h"

#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <vector>

// The browser view's host as a form holds it, in a process that, like the
// program, does not link Qt WebEngine: a browser component that cannot start
// is an error as the host is made; the view comes from the browser module
// once the host has been drawn or has a page to show, quietly, in the host's
// place; a module that cannot be loaded, is built for another interface or
// cannot make the view gives the error box.
class TestBrowserHost : public QObject
{
    Q_OBJECT

private slots:
    void browserThatCannotStartIsAnError_data();
    void browserThatCannotStartIsAnError();
    void moduleThatCannotBeLoadedGivesTheErrorBox_data();
    void moduleThatCannotBeLoadedGivesTheErrorBox();
    void windowAnswersWhileTheModuleLoads();
    void keysWhileTheComponentStartsComeBeforeTheView();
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

QByteArray moduleContent(const char *builtModule)
{
    QFile module(QFile::decodeName(builtModule));
    return module.open(QIODevice::ReadOnly) ? module.readAll() : QByteArray();
}

// Notes the first paint of the widget it watches.
class PaintWatch : public QObject
{
public:
    explicit PaintWatch(QWidget *widget)
        : QObject(widget)
    {
        widget->installEventFilter(this);
    }

    bool painted = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        painted = painted || event->type() == QEvent::Paint;
        return QObject::eventFilter(watched, event);
    }
};

bool hasFocusInside(QWidget *widget)
{
    QWidget *focused = QApplication::focusWidget();
    return focused && (focused == widget || widget->isAncestorOf(focused));
}

} // namespace

void TestBrowserHost::browserThatCannotStartIsAnError_data()
{
    QTest::addColumn<QByteArray>("variable");
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("fault");

    QTest::newRow("helper missing") << QByteArray("QTWEBENGINEPROCESS_PATH") << "fehlt/QtWebEngineProcess"
                                    << "Das Hilfsprogramm der Browser-Komponente fehlt: ";
    QTest::newRow("helper not executable")
        << QByteArray("QTWEBENGINEPROCESS_PATH") << "QtWebEngineProcess"
        << "Das Hilfsprogramm der Browser-Komponente ist nicht ausführbar: ";
    QTest::newRow("helper is a folder") << QByteArray("QTWEBENGINEPROCESS_PATH") << ""
                                        << "Das Hilfsprogramm der Browser-Komponente ist nicht ausführbar: ";
    QTest::newRow("resources missing") << QByteArray("QTWEBENGINE_RESOURCES_PATH") << ""
                                       << "Die Ressourcen der Browser-Komponente fehlen in ";
    QTest::newRow("resources incomplete") << QByteArray("QTWEBENGINE_RESOURCES_PATH") << "teilweise"
                                          << "Eine Ressource der Browser-Komponente fehlt: ";
}

// Qt WebEngine ends the process when its helper program or its resources are
// missing; the host finds out as the form that holds it is made, before any
// view exists, and raises the error the box shows.
void TestBrowserHost::browserThatCannotStartIsAnError()
{
    QFETCH(QByteArray, variable);
    QFETCH(QString, place);
    QFETCH(QString, fault);

    QTemporaryDir directory;
    QFile notExecutable(directory.filePath(QStringLiteral("QtWebEngineProcess")));
    QVERIFY(notExecutable.open(QIODevice::WriteOnly));
    notExecutable.write("#!/bin/sh\n");
    notExecutable.close();
    // A folder with the main resource file of the browser component alone.
    QVERIFY(QDir(directory.path()).mkdir(QStringLiteral("teilweise")));
    QFile mainResources(directory.filePath(QStringLiteral("teilweise/qtwebengine_resources.pak")));
    QVERIFY(mainResources.open(QIODevice::WriteOnly));
    mainResources.close();
    const QString path = directory.filePath(place);
    qputenv(variable.constData(), path.toLocal8Bit());

    const QString missing = place == QLatin1String("teilweise")
                                ? path + QStringLiteral("/qtwebengine_resources_100p.pak")
                                : path;
    QTest::ignoreMessage(QtWarningMsg, (fault + missing).toUtf8().constData());
    QString message;
    try {
        toolkit::BrowserHost host;
    } catch (const toolkit::BrowserError &error) {
        message = toolkit::errorBoxText(error.message());
    }
    qunsetenv(variable.constData());
    QCOMPARE(message, QStringLiteral("Die Browser-Komponente kann nicht erstellt werden."));
}

void TestBrowserHost::moduleThatCannotBeLoadedGivesTheErrorBox_data()
{
    QTest::addColumn<QByteArray>("moduleContent");
    QTest::addColumn<QString>("terminalLine");
    QTest::addColumn<QString>("boxText");
    const QString failure = QStringLiteral("Die Browser-Komponente kann nicht erstellt werden.");
    QTest::newRow("missing") << QByteArray()
                             << "Das Modul der Browser-Komponente kann nicht geladen werden: .*fehlt.so"
                             << failure;
    QTest::newRow("no library") << QByteArrayLiteral("kein Modul")
                                << "Das Modul der Browser-Komponente kann nicht geladen werden: .*fehlt.so"
                                << failure;
    QTest::newRow("other interface") << moduleContent(KELM_NEWER_MODULE)
                                     << "Das Modul der Browser-Komponente hat die Schnittstelle 3, das "
                                        "Programm 2: .*fehlt.so"
                                     << failure;
    // The module's failure reaches the box as its message.
    QTest::newRow("component not started") << moduleContent(KELM_FAILING_MODULE) << QString()
                                           << QStringLiteral("Das Profil lehnt das Schema der Seiten ab.");
}

// Run first: a module once loaded stays loaded for its file.
void TestBrowserHost::moduleThatCannotBeLoadedGivesTheErrorBox()
{
    QFETCH(QByteArray, moduleContent);
    QFETCH(QString, terminalLine);
    QFETCH(QString, boxText);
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
    if (!terminalLine.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QLatin1Char('^') + terminalLine));
    window.window.show();
    QTRY_COMPARE(boxes.texts.size(), std::size_t(1));
    QCOMPARE(boxes.texts.front(), boxText);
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

// The module is loaded once the host has been painted, while the window goes
// on answering the user: keys that reach it then land in their edit, in
// order, long before the module has loaded. A view that then cannot be made
// gives the error box after them.
void TestBrowserHost::windowAnswersWhileTheModuleLoads()
{
    toolkit::BrowserModule::setFile(KELM_SLOW_MODULE);
    MessageBoxes boxes;
    HostWindow window;
    auto *edit = new QLineEdit;
    window.window.layout()->addWidget(edit);
    QSignalSpy failures(window.host, &toolkit::BrowserHost::failed);
    const PaintWatch *hostPaints = new PaintWatch(window.host);
    window.window.show();
    QTRY_VERIFY(hostPaints->painted);

    // As the window system's events come in: queued behind what the paint
    // queued.
    for (const char character : QByteArrayLiteral("liga7")) {
        const QString text = QString(QLatin1Char(character));
        const int key = text.toUpper().front().unicode();
        QCoreApplication::postEvent(edit, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
        QCoreApplication::postEvent(edit, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
    }
    QTRY_VERIFY_WITH_TIMEOUT(edit->text() == QLatin1String("liga7") && boxes.texts.empty(), 300);
    QVERIFY(!window.host->view());

    QTRY_COMPARE_WITH_TIMEOUT(boxes.texts.size(), std::size_t(1), startTimeout);
    QCOMPARE(boxes.texts.front(), QStringLiteral("Die Anzeige kann nicht erstellt werden."));
    QCOMPARE(failures.size(), 1);
    QCOMPARE(edit->text(), QStringLiteral("liga7"));

    toolkit::BrowserModule::setFile(KELM_BROWSER_MODULE);
}

// The browser component starts in one turn of the event loop and the view is
// made in a later one: keys that came in while the component started have
// reached their edit by the time the view is made.
void TestBrowserHost::keysWhileTheComponentStartsComeBeforeTheView()
{
    toolkit::BrowserModule::setFile(KELM_TYPING_MODULE);
    MessageBoxes boxes;
    HostWindow window;
    auto *edit = new QLineEdit;
    window.window.layout()->addWidget(edit);
    edit->setFocus();
    window.window.show();

    QTRY_COMPARE_WITH_TIMEOUT(boxes.texts.size(), std::size_t(1), startTimeout);
    QCOMPARE(boxes.texts.front(), QStringLiteral("Die Anzeige fand im Feld \"liga\" vor."));

    toolkit::BrowserModule::setFile(KELM_BROWSER_MODULE);
}

// Not before the host has been drawn; then without a word on the terminal,
// in the host, and in its place in the Tab order: Tab from the widget before
// it and Shift+Tab from the one after it go into the view.
void TestBrowserHost::viewStartsOnceTheHostIsDrawnInItsPlace()
{
    // Only the offscreen platform's own notice is allowed.
    QTest::failOnWarning(
        QRegularExpression(QStringLiteral("^(?!This plugin does not support propagateSizeHints)")));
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
    window.host->navigate(QStringLiteral("file:///") + pageFile, QFile::encodeName(pageFile), "windows-1252");
    QVERIFY(window.host->view());
    QSignalSpy loads(window.host->view(), SIGNAL(loadFinished(bool)));
    QVERIFY(loads.wait(startTimeout));
    QCOMPARE(loads.first().first().toBool(), true);
}

int main(int argc, char *argv[])
{
    return kelmtest::run<TestBrowserHost>(argc, argv);
}

#include "tst_browserhost.moc"
