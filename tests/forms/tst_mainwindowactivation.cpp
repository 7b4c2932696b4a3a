#include "forms.h"
#include "placement.h"
#include "testapplication.h"
#include "umain.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

using kelmtest::Forms;

// The main window takes its place on the screen again when it becomes the
// program's active form, not only when it is created.
class TestMainWindowActivation : public QObject
{
    Q_OBJECT

private slots:
    void mainWindowIsPlacedWhenItBecomesActive();
};

void TestMainWindowActivation::mainWindowIsPlacedWhenItBecomesActive()
{
    const QPoint place
        = toolkit::placementOnScreen(QGuiApplication::primaryScreen()->geometry().size(), 5, 6);
    Forms forms;
    QCOMPARE(Form1->pos(), place);
    // Moved after its creation, before the event loop first shows it.
    Form1->move(place + QPoint(40, 30));
    forms.showMainWindow();
    QCOMPARE(Form1->frameGeometry().topLeft(), place);
}

int main(int argc, char *argv[])
{
    return kelmtest::run<TestMainWindowActivation>(argc, argv);
}

#include "tst_mainwindowactivation.moc"
