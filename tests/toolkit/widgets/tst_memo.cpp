#include "memo.h"
#include "memotext.h"
#include "shelltestapplication.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBoundaryFinder>

// The text area's held text and the text its view shows for it.
class TestMemo : public QObject
{
    Q_OBJECT

private slots:
    void longRunsBreakBetweenGraphemes_data();
    void longRunsBreakBetweenGraphemes();
    void copiesALongRunWhole();
    void assistiveToolsCannotEditTheText();
    void rowsStandTheSetDistanceApart();
    void clickAboveARowsTextHitsTheRow_data();
    void clickAboveARowsTextHitsTheRow();
};

namespace {

constexpr int spacedRows = 26;

// A text area whose rows stand twice as far apart as its font's lines, with
// two short lines and one that wraps into several rows.
struct SpacedMemo
{
    SpacedMemo()
    {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(11);
        memo.setFont(font);
        memo.resize(150, 200);
        memo.setLineSpacing(spacedRows);
        memo.appendLines({QStringLiteral("eins"), QStringLiteral("zwei"),
                          QStringLiteral("drei vier fünf sechs sieben acht neun zehn")});
        memo.show();
    }

    QAccessibleTextInterface *text() { return QAccessible::queryAccessibleInterface(&memo)->textInterface(); }

    // The offsets at which the shown rows start.
    QList<int> rowStarts()
    {
        QList<int> starts;
        for (int offset = 0; offset < text()->characterCount(); ++offset) {
            int start = 0;
            int end = 0;
            text()->textAtOffset(offset, QAccessible::LineBoundary, &start, &end);
            if (!starts.contains(start))
                starts.append(start);
        }
        return starts;
    }

    QWidget *viewport() const { return memo.findChild<QPlainTextEdit *>()->viewport(); }

    toolkit::Memo memo;
};

} // namespace

void TestMemo::longRunsBreakBetweenGraphemes_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QList<int>>("paragraphs");

    const QString mathBold = QStringLiteral("\U0001D400");
    const QString family = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467");
    const QString flag = QStringLiteral("\U0001F1E9\U0001F1EA");
    QTest::newRow("2,500 letters") << QString(2500, QLatin1Char('x')) << QList<int>{1000, 1000, 500};
    QTest::newRow("surrogate pairs from an even offset") << mathBold.repeated(600) << QList<int>{1000, 200};
    QTest::newRow("surrogate pairs from an odd offset")
        << QLatin1Char('x') + mathBold.repeated(600) << QList<int>{999, 202};
    QTest::newRow("letters with combining accents")
        << QLatin1Char('x') + QStringLiteral("e\u0301").repeated(600) << QList<int>{999, 202};
    QTest::newRow("emoji joined by ZWJ") << QLatin1Char('x') + family.repeated(150) << QList<int>{993, 208};
    QTest::newRow("flags after one letter") << QLatin1Char('x') + flag.repeated(300) << QList<int>{997, 204};
    QTest::newRow("flags after two letters")
        << QStringLiteral("xy") + flag.repeated(300) << QList<int>{998, 204};
    QTest::newRow("after a blank in the second half")
        << QString(600, QLatin1Char('a')) + QLatin1Char(' ') + QString(900, QLatin1Char('b'))
        << QList<int>{601, 900};
    QTest::newRow("a blank in the first half only")
        << QString(400, QLatin1Char('a')) + QLatin1Char(' ') + QString(900, QLatin1Char('b'))
        << QList<int>{1000, 301};
    QTest::newRow("a blank that a combining mark follows")
        << QString(600, QLatin1Char('a')) + QStringLiteral(" \u0301") + QString(900, QLatin1Char('b'))
        << QList<int>{1000, 502};
    // A cluster longer than a paragraph is cut, but not between the halves of
    // a pair.
    QTest::newRow("one cluster of 1,200 marks")
        << QLatin1Char('a') + QString(1200, QChar(0x0301)) << QList<int>{1000, 201};
    QTest::newRow("one cluster of 600 marks outside the BMP")
        << QLatin1Char('a') + QStringLiteral("\U0001D165").repeated(600) << QList<int>{999, 202};
    QTest::newRow("a CR LF starts a paragraph")
        << QString(700, QLatin1Char('x')) + QStringLiteral("\r\n") + QString(700, QLatin1Char('y'))
        << QList<int>{700, 700};
}

// The view shows a long line in paragraphs of at most 1,000 units, and never
// ends one inside a grapheme cluster of the line, unless the cluster is
// longer than that; the breaks stand for no character of the text.
void TestMemo::longRunsBreakBetweenGraphemes()
{
    QFETCH(QString, line);
    QFETCH(QList<int>, paragraphs);

    toolkit::MemoText text;
    const QString shown = text.append({line});
    QVERIFY(shown.endsWith(QChar::ParagraphSeparator));
    const QStringList shownParagraphs = shown.chopped(1).split(QChar::ParagraphSeparator);
    QList<int> lengths;
    for (const QString &paragraph : shownParagraphs)
        lengths += int(paragraph.size());
    QCOMPARE(lengths, paragraphs);

    const QString joined = shownParagraphs.join(QString());
    QCOMPARE(joined, QString(line).remove(QStringLiteral("\r\n")));
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, joined);
    const bool oneLongCluster = graphemes.toNextBoundary() > toolkit::MemoText::longestShownParagraph;
    qsizetype end = 0;
    for (const int length : std::as_const(lengths)) {
        end += length;
        graphemes.setPosition(end);
        QVERIFY2(oneLongCluster || graphemes.isAtBoundary(), qPrintable(QString::number(end)));
        QVERIFY(!(joined.at(end - 1).isHighSurrogate() && end < joined.size()
                  && joined.at(end).isLowSurrogate()));
    }
    QCOMPARE(text.textShownBetween(0, int(shown.size())), line + QStringLiteral("\r\n"));
}

// What the user copies of a long line is the line, whatever paragraphs the
// view shows it in.
void TestMemo::copiesALongRunWhole()
{
    const QString line = QLatin1Char('x') + QStringLiteral("\U0001D400").repeated(600);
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

// The rows stand the set distance apart, from one line to the next and from
// one row of a wrapped line to the next.
void TestMemo::rowsStandTheSetDistanceApart()
{
    SpacedMemo spaced;
    const QList<int> starts = spaced.rowStarts();
    QVERIFY2(starts.size() >= 4, qPrintable(QString::number(starts.size())));
    QCOMPARE(starts.mid(0, 3), (QList<int>{0, 5, 10}));
    for (int row = 1; row < starts.size(); ++row) {
        const int distance = spaced.text()->characterRect(starts[row]).top()
                             - spaced.text()->characterRect(starts[row - 1]).top();
        QCOMPARE(distance, spacedRows);
    }
}

void TestMemo::clickAboveARowsTextHitsTheRow_data()
{
    QTest::addColumn<int>("row");

    QTest::newRow("a line of its own") << 1;
    QTest::newRow("a line's first row") << 2;
    QTest::newRow("a wrapped line's second row") << 3;
}

// A click into the room above a row's text puts the cursor where a click on
// the text below it does, not at the row's start.
void TestMemo::clickAboveARowsTextHitsTheRow()
{
    QFETCH(int, row);

    SpacedMemo spaced;
    const int rowStart = spaced.rowStarts().at(row);
    const QRect character = spaced.text()->characterRect(rowStart + 2);
    const QPoint onText = spaced.viewport()->mapFromGlobal(character.center());
    const QPoint aboveText
        = spaced.viewport()->mapFromGlobal(QPoint(character.center().x(), character.top() - 6));

    QTest::mouseClick(spaced.viewport(), Qt::LeftButton, {}, onText);
    const int clickedOnText = spaced.text()->cursorPosition();
    QCOMPARE(clickedOnText, rowStart + 2);
    QTest::mouseClick(spaced.viewport(), Qt::LeftButton, {}, QPoint(1, 1));
    QTest::mouseClick(spaced.viewport(), Qt::LeftButton, {}, aboveText);
    QCOMPARE(spaced.text()->cursorPosition(), clickedOnText);
}

int main(int argc, char *argv[])
{
    return kelmtest::runInShell<TestMemo>(argc, argv);
}

#include "tst_memo.moc"
