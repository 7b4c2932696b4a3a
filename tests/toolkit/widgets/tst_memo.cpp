#include "memo.h"
#include "shelltestapplication.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextDocumentLayout>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

// A change of the document through QPlainTextEdit's own functions, as any
// code holding the text area as a QPlainTextEdit can make it.
using EditorChange = void (*)(QPlainTextEdit *editor);
Q_DECLARE_METATYPE(EditorChange)

namespace {

// What the text area shows, each line break as the CR LF it copies as.
QString shownText(const toolkit::Memo &memo)
{
    return memo.document()->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

// Selects the characters from the start of the shown text that is found on to
// its end, as the user does, and copies them.
QString copied(toolkit::Memo &memo, const QString &from, const QString &to)
{
    QTextCursor selection = memo.document()->find(from);
    const QTextCursor end = memo.document()->find(to);
    selection.setPosition(selection.selectionStart());
    selection.setPosition(end.selectionEnd(), QTextCursor::KeepAnchor);
    memo.setTextCursor(selection);
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(&memo, Qt::Key_C, Qt::ControlModifier);
    return QGuiApplication::clipboard()->text();
}

} // namespace

// The text area's held text, whatever changes its document.
class TestMemo : public QObject
{
    Q_OBJECT

private slots:
    void copiesWhatItShowsAfterAChangeThroughTheEditor_data();
    void copiesWhatItShowsAfterAChangeThroughTheEditor();
    void appendedTextStaysExactAroundAChange();
};

void TestMemo::copiesWhatItShowsAfterAChangeThroughTheEditor_data()
{
    QTest::addColumn<EditorChange>("change");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("clear()") << EditorChange([](QPlainTextEdit *editor) { editor->clear(); })
                             << "second\r\n" << QStringList{"second"};
    QTest::newRow("setPlainText()")
            << EditorChange([](QPlainTextEdit *editor) { editor->setPlainText(QStringLiteral("andere\nZeile ")); })
            << "andere\r\nZeile second\r\n" << QStringList{"andere", "Zeile second"};
    QTest::newRow("appendPlainText()")
            << EditorChange([](QPlainTextEdit *editor) { editor->appendPlainText(QStringLiteral("dazu ")); })
            << "first\r\n\r\ndazu second\r\n" << QStringList{"first", "", "dazu second"};
    QTest::newRow("insertPlainText() at the start")
            << EditorChange([](QPlainTextEdit *editor) {
                   editor->moveCursor(QTextCursor::Start);
                   editor->insertPlainText(QStringLiteral("vorn\n"));
               })
            << "vorn\r\nfirst\r\nsecond\r\n" << QStringList{"vorn", "first", "second"};
    QTest::newRow("a cursor on the document")
            << EditorChange([](QPlainTextEdit *editor) {
                   QTextCursor cursor(editor->document());
                   cursor.setPosition(1);
                   cursor.setPosition(3, QTextCursor::KeepAnchor);
                   cursor.removeSelectedText();
               })
            << "fst\r\nsecond\r\n" << QStringList{"fst", "second"};
    QTest::newRow("another document")
            << EditorChange([](QPlainTextEdit *editor) {
                   auto *document = new QTextDocument(editor);
                   document->setDocumentLayout(new QPlainTextDocumentLayout(document));
                   document->setPlainText(QStringLiteral("neu "));
                   editor->setDocument(document);
               })
            << "neu second\r\n" << QStringList{"neu second"};
}

// The text area is filled, changed through the functions it inherits, and
// filled on; all of it is selected and copied, as the user does.
void TestMemo::copiesWhatItShowsAfterAChangeThroughTheEditor()
{
    QFETCH(EditorChange, change);
    QFETCH(QString, text);
    QFETCH(QStringList, lines);

    toolkit::Memo memo;
    memo.appendLine(QStringLiteral("first"));
    change(&memo);
    memo.appendLine(QStringLiteral("second"));

    QGuiApplication::clipboard()->clear();
    QTest::keyClick(&memo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&memo, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), shownText(memo));
    QCOMPARE(QGuiApplication::clipboard()->text(), text);
    QCOMPARE(memo.text(), text);
    QCOMPARE(memo.lines(), lines);
}

// What the document shows otherwise than the text holds it, a CR LF inside a
// line, a frame mark, a long line broken into short paragraphs, stays as
// appended before and after a change elsewhere.
void TestMemo::appendedTextStaysExactAroundAChange()
{
    const QString longLine = QString(1500, QLatin1Char('w'));
    const QStringList appended = {QStringLiteral("[td]anna\r\nbert[/td]"),
                                  QStringLiteral("\uFDD0" "2:1") + longLine + QStringLiteral("\uFDD1"),
                                  QStringLiteral("[/table]")};
    toolkit::Memo memo;
    memo.appendLines(appended);

    QTextCursor cursor(memo.document());
    cursor.setPosition(4);
    cursor.insertText(QStringLiteral("x"));
    memo.appendLine(QStringLiteral("danach"));

    const QStringList changed = {QStringLiteral("[td]xanna\r\nbert[/td]"), appended.at(1), appended.at(2),
                                 QStringLiteral("danach")};
    QCOMPARE(memo.lines(), changed);
    QCOMPARE(memo.text(), changed.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    QCOMPARE(copied(memo, QStringLiteral("bert"), QStringLiteral("[/table]")),
             QStringLiteral("bert[/td]\r\n") + appended.at(1) + QStringLiteral("\r\n[/table]"));
}

int main(int argc, char *argv[])
{
    return kelmtest::runInShell<TestMemo>(argc, argv);
}

#include "tst_memo.moc"
