#include "forms.h"
#include "previewview.h"
#include "testapplication.h"
#include "umain.h"
#include "userinput.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryFile>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

using kelmtest::Forms;
using kelmtest::ModalWindows;

// The renderer of the preview page ends while the program runs: the view
// says so in German instead of staying blank, the window goes on, and the
// next preview shows the page again.
class TestRendererEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void viewTellsOfTheEndAndTheNextPreviewShowsThePage();
    void rendererOutOfMemoryPutsNothingOnTheTerminal();
    void cleanupTestCase();

private:
    // What reaches the process's standard error below Qt's messages, which
    // Qt Test logs itself: from before the browser component starts, and so
    // what its helper processes write too.
    QTemporaryFile m_terminal;
    int m_standardError = -1;
};

namespace {

constexpr int loadTimeout = 30000;
constexpr rlim_t rendererData = rlim_t(1) << 30;

const QString notice = QStringLiteral("Die Vorschau kann nicht angezeigt werden.");

// The widget in the view that shows the notice, if it is shown. It is found
// by what it tells, since the view comes from the browser module, whose
// classes are not the test's own.
QWidget *shownNotice()
{
    const auto children = kelmtest::startedPreviewView()->findChildren<QWidget *>();
    for (QWidget *shown : children) {
        if (shown->isVisible() && shown->accessibleName() == notice)
            return shown;
    }
    return nullptr;
}

} // namespace

void TestRendererEnd::initTestCase()
{
    QVERIFY(m_terminal.open());
    m_standardError = dup(STDERR_FILENO);
    QVERIFY(dup2(m_terminal.handle(), STDERR_FILENO) == STDERR_FILENO);
}

void TestRendererEnd::cleanupTestCase()
{
    dup2(m_standardError, STDERR_FILENO);
    close(m_standardError);
}

void TestRendererEnd::viewTellsOfTheEndAndTheNextPreviewShowsThePage()
{
    Forms forms;
    forms.showMainWindow();
    ModalWindows modal;
    kelmtest::typeHeader(QStringLiteral("Wintercup"), QStringLiteral("Alpha"), QStringLiteral("Beta"));
    QSignalSpy loads(kelmtest::startedPreviewView(),
                     kelmtest::signalOf(kelmtest::startedPreviewView(), "loadFinished(bool)"));
    QTest::mouseClick(Form1->Button1, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(loads.size(), 1, loadTimeout);
    QVERIFY(kelmtest::shownText().startsWith(QStringLiteral("Wintercup\tAlpha\tvs\tBeta")));
    QVERIFY(!shownNotice());

    const qint64 renderer = kelmtest::previewPage()->property("renderProcessPid").toLongLong();
    QVERIFY(renderer > 0);
    QSignalSpy ends(
        kelmtest::startedPreviewView(),
        kelmtest::signalOf(kelmtest::startedPreviewView(),
                           "renderProcessTerminated(QWebEnginePage::RenderProcessTerminationStatus,int)"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Die Anzeige der Vorschau ist")));
    QCOMPARE(kill(pid_t(renderer), SIGKILL), 0);
    QVERIFY(ends.wait(loadTimeout));

    QWidget *shown = shownNotice();
    QVERIFY2(shown, "the view does not say that the preview cannot be shown");
    QCOMPARE(shown->geometry(), kelmtest::startedPreviewView()->rect());
    // The notice stays on top of what the view draws.
    QCOMPARE(kelmtest::startedPreviewView()->childAt(kelmtest::startedPreviewView()->rect().center()), shown);

    // The window goes on.
    kelmtest::typeInto(Form1->liga, QStringLiteral("Sommercup"));
    QCOMPARE(Form1->liga->text(), QStringLiteral("Sommercup"));
    QTest::mouseClick(Form1->Button1, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(loads.size(), 2, loadTimeout);
    QCOMPARE(loads.last().first().toBool(), true);
    QVERIFY(!shownNotice());
    QVERIFY(kelmtest::shownText().startsWith(QStringLiteral("Sommercup\tAlpha\tvs\tBeta")));
    QVERIFY(modal.messages.empty());
}

// A name of 30 MB of markup makes some four million elements, more than a
// renderer may hold: it ends, and the view says so as for any end. V8's
// report of its last garbage collections, and whatever else the renderer
// or Chromium has to say, stays off the terminal; only the program's own
// line of the end is said, through Qt.
//
// The renderer is held to a gigabyte of data, as a machine with little
// memory would hold it: it runs out within seconds rather than after the
// twenty it takes to fill the four gigabytes its heap may grow to, and it
// ends and reports just the same.
void TestRendererEnd::rendererOutOfMemoryPutsNothingOnTheTerminal()
{
    Forms forms;
    forms.showMainWindow();
    ModalWindows modal;
    kelmtest::pasteInto(Form1->liga, QStringLiteral("<b>x</b>").repeated(3750000));
    QSignalSpy ends(
        kelmtest::startedPreviewView(),
        kelmtest::signalOf(kelmtest::startedPreviewView(),
                           "renderProcessTerminated(QWebEnginePage::RenderProcessTerminationStatus,int)"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Die Anzeige der Vorschau ist")));
    QTest::mouseClick(Form1->Button1, Qt::LeftButton);
    qint64 renderer = 0;
    QTRY_VERIFY_WITH_TIMEOUT(
        (renderer = kelmtest::previewPage()->property("renderProcessPid").toLongLong()) > 0, loadTimeout);
    const rlimit data{rendererData, rendererData};
    QVERIFY2(prlimit(pid_t(renderer), RLIMIT_DATA, &data, nullptr) == 0, strerror(errno));
    QVERIFY(ends.wait(loadTimeout));
    QTRY_VERIFY(shownNotice());

    QVERIFY(m_terminal.seek(0));
    QCOMPARE(QString::fromLocal8Bit(m_terminal.readAll()), QString());
    QVERIFY(modal.messages.empty());
}

int main(int argc, char *argv[])
{
    return kelmtest::run<TestRendererEnd>(argc, argv);
}

#include "tst_rendererend.moc"
