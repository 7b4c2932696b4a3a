#include "memo.h"
#include "shelltestapplication.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QTest>

// The text area's held text and the text its view shows for it.
class TestMemo : public QObject
{
    Q_OBJECT

private slots:
    void copiesALongRunWhole();
    void assistiveToolsCannotEditTheText();
};

// What the user copies of a long line is the line, whatever paragraphs the
// view shows it in.
void TestMemo::copiesALongRunWhole()
{
    const QString line = QString(600, QLatin1Char('a')) + QLatin1Char(' ') + QString(1500, QLatin1Char('b'));
    toolkit::Memo memo;
    memo.appendLine(line);
    memo.selectAll();
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(&memo, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), line + QStringLiteral("\r\n"));
}

// Assistive tools may read and select the text, but no interface they reach
// changes it, neither the text area's nor its view's, which Qt would make
// editable.
void TestMemo::assistiveToolsCannotEditTheText()
{
    toolkit::Memo memo;
    memo.appendLine(QStringLiteral("fest"));
    QAccessibleInterface *area = QAccessible::queryAccessibleInterface(&memo);
    QVERIFY(area->textInterface());
    QVERIFY(!area->editableTextInterface());
    area->setText(QAccessible::Value, QStringLiteral("anders"));
    QCOMPARE(area->text(QAccessible::Value), QStringLiteral("fest\n"));
    QCOMPARE(area->childCount(), 0);

    for (QWidget *part : memo.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        QAccessibleInterface *view = QAccessible::queryAccessibleInterface(part);
        QVERIFY(!view->isValid());
        QVERIFY(!view->editableTextInterface());
    }
    QCOMPARE(memo.text(), QStringLiteral("fest\r\n"));
}

int main(int argc, char *argv[])
{
    return kelmtest::runInShell<TestMemo>(argc, argv);
}

#include "tst_memo.moc"
