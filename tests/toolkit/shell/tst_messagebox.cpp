#include "messagebox.h"
#include "modalwatch.h"
#include "shelltestapplication.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTest>

// The simple message box and the error box, as the user sees them.
class TestMessageBox : public QObject
{
    Q_OBJECT

private slots:
    void messageBoxesAreCentred_data();
    void messageBoxesAreCentred();
    void messageBoxShowsTheEndsOfAHugeMessage_data();
    void messageBoxShowsTheEndsOfAHugeMessage();
};

void TestMessageBox::messageBoxesAreCentred_data()
{
    QTest::addColumn<bool>("error");
    QTest::addColumn<QString>("text");

    QTest::newRow("simple box") << false << "Unvollständige Daten.";
    QTest::newRow("error box") << true << "'x' ist kein gültiger Integerwert.";
    QTest::newRow("long text") << true
                               << QString(40, QLatin1Char('W')) + QStringLiteral(" ")
                                      + QString(300, QLatin1Char('i'));
}

// The box as the user sees it: its outer frame's centre is the screen's, on
// whichever screen size the test runs.
void TestMessageBox::messageBoxesAreCentred()
{
    QFETCH(bool, error);
    QFETCH(QString, text);

    QRect shown;
    toolkit::setModalWatcher([&](QWidget *box) {
        shown = box->frameGeometry();
        qobject_cast<QMessageBox *>(box)->accept();
    });
    if (error)
        toolkit::showErrorMessage(text);
    else
        toolkit::showMessage(text);
    toolkit::setModalWatcher(nullptr);

    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QVERIFY(shown.isValid());
    QVERIFY2(qAbs(shown.center().x() - screen.center().x()) <= 1, qPrintable(QString::number(shown.x())));
    QVERIFY2(qAbs(shown.center().y() - screen.center().y()) <= 1, qPrintable(QString::number(shown.y())));
}

void TestMessageBox::messageBoxShowsTheEndsOfAHugeMessage_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");

    const QString tail = QStringLiteral("' ist kein gültiger Integerwert.");
    const QString fits = QLatin1Char('\'') + QString(1000 - 1 - tail.size(), QLatin1Char('7')) + tail;
    QTest::newRow("1000 characters, shown whole") << fits << fits;
    const QString pasted = QLatin1Char('\'') + QString(1000000, QLatin1Char('7')) + tail;
    QTest::newRow("a pasted megabyte") << pasted << pasted.left(500) + QChar(0x2026) + pasted.right(500);
}

// A count text pasted by mistake can be a megabyte, and the error box quotes
// it: the box shows its beginning and its end, which says what went wrong.
void TestMessageBox::messageBoxShowsTheEndsOfAHugeMessage()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);

    QString boxText;
    toolkit::setModalWatcher([&](QWidget *box) {
        boxText = qobject_cast<QMessageBox *>(box)->text();
        qobject_cast<QMessageBox *>(box)->accept();
    });
    toolkit::showErrorMessage(message);
    toolkit::setModalWatcher(nullptr);
    QCOMPARE(boxText, shown);
}

int main(int argc, char *argv[])
{
    return kelmtest::runInShell<TestMessageBox>(argc, argv);
}

#include "tst_messagebox.moc"
