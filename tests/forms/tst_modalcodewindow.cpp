#include "forms.h"
#include "testapplication.h"
#include "udcode.h"
#include "umain.h"

#include <QSignalSpy>
#include <QTest>
#include <QWindow>

using kelmtest::Forms;
using kelmtest::ModalWindows;

// While the code window is open the main window takes no input: a click on
// "Vorschau generieren" then does nothing, once it is closed it does.
class TestModalCodeWindow : public QObject
{
    Q_OBJECT

private slots:
    void mainWindowTakesNoClickWhileTheCodeWindowIsOpen();
};

namespace {

// A click as the window system delivers it, which a modal window blocks.
void clickThroughTheWindowSystem(QWidget *widget)
{
    QWidget *window = widget->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      widget->mapTo(window, widget->rect().center()));
}

} // namespace

void TestModalCodeWindow::mainWindowTakesNoClickWhileTheCodeWindowIsOpen()
{
    Forms forms;
    forms.showMainWindow();
    ModalWindows modal;
    Form1->liga->setText(QStringLiteral("Wintercup"));
    Form1->clan1->setText(QStringLiteral("Alpha"));
    Form1->clan2->setText(QStringLiteral("Beta"));
    QSignalSpy previewClicks(Form1->Button1, &QPushButton::clicked);
    QSignalSpy loads(kelmtest::startedPreviewView(),
                     kelmtest::signalOf(kelmtest::startedPreviewView(), "loadStarted()"));

    modal.onCodeWindow = [](QWidget *codeWindow) {
        QVERIFY(QTest::qWaitForWindowActive(codeWindow));
        clickThroughTheWindowSystem(Form1->Button1);
        QTest::qWait(200);
    };
    QTest::mouseClick(Form1->BitBtn1, Qt::LeftButton);
    QCOMPARE(modal.codeWindowShowings, 1);
    QCOMPARE(previewClicks.size(), 0);
    QCOMPARE(loads.size(), 0);

    QTRY_VERIFY(Form1->isActiveWindow());
    clickThroughTheWindowSystem(Form1->Button1);
    QCOMPARE(previewClicks.size(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(loads.size(), 1, 30000);
}

int main(int argc, char *argv[])
{
    return kelmtest::run<TestModalCodeWindow>(argc, argv);
}

#include "tst_modalcodewindow.moc"
