/*
 * Tests three functions that find the character, word, sentence, line or paragraph at, before or
 * after an offset in a string, and report its text and range. One test compares them with a table
 * of worked cases; the other sweeps three awkward texts and asks only that text and range agree.
 * The functions share one signature, so a table column or a loop can choose among them. Offsets
 * count UTF-16 units, the end is exclusive, and a query without an answer gives an empty string
 * and -1 for both ends.
 */
#include "plaintextboundaries.h"

#include <QTest>

using Query = QString (*)(const QString &, int, QAccessible::TextBoundaryType, int *, int *);
// Makes the function pointer a Qt meta type, so that a test data column can store it and QFETCH
// can read it back.
Q_DECLARE_METATYPE(Query)
Q_DECLARE_METATYPE(QAccessible::TextBoundaryType)

// The items of a plain text that assistive tools ask for, also where Qt
// 6.4's own answers never come or point before the text.
class TestPlainTextBoundaries : public QObject
{
    Q_OBJECT

private slots:
    void items_data();
    void items();
    void everyOffsetHasAnAnswerWithinTheText();
};

void TestPlainTextBoundaries::items_data()
{
    QTest::addColumn<Query>("query");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QAccessible::TextBoundaryType>("boundary");
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("start");

    const Query at = &toolkit::plainTextAtOffset;
    const Query before = &toolkit::plainTextBeforeOffset;
    const Query after = &toolkit::plainTextAfterOffset;
    const QString words = QStringLiteral("Nord Cup");
    QTest::newRow("word at its start") << at << words << 5 << QAccessible::WordBoundary << "Cup" << 5;
    QTest::newRow("word at the end") << at << words << 8 << QAccessible::WordBoundary << "Cup" << 5;
    // Offset -1 stands for the end of the text: it must give the same "Cup" from 5 as offset 8
    // does.
    QTest::newRow("word at -1") << at << words << -1 << QAccessible::WordBoundary << "Cup" << 5;
    // No character starts at offset 8, so this has no answer, while the word query at the same
    // offset falls back to the last word.
    QTest::newRow("character at the end") << at << words << 8 << QAccessible::CharBoundary << "" << -1;
    QTest::newRow("blanks at the end")
        << at << QStringLiteral("Alpha  ") << 7 << QAccessible::WordBoundary << "  " << 5;
    QTest::newRow("pair outside the BMP")
        << at << QStringLiteral("x\U0001F600y") << 1 << QAccessible::CharBoundary << "\U0001F600" << 1;
    // The joined emoji take 2 + 1 + 2 units but count as one character, so the end must be 5, just
    // before the exclamation mark.
    QTest::newRow("emoji joined by ZWJ") << at << QStringLiteral("\U0001F468\u200D\U0001F469!") << 0
                                         << QAccessible::CharBoundary << "\U0001F468\u200D\U0001F469" << 0;
    QTest::newRow("right-to-left word")
        << at << QStringLiteral("שלום עולם") << 9 << QAccessible::WordBoundary << "עולם" << 5;
    // A line keeps its LF, so this one runs from 2 to 5, and the offset after that LF still
    // answers with it, not with an empty last line.
    QTest::newRow("line at the end after LF")
        << at << QStringLiteral("a\nbc\n") << 5 << QAccessible::LineBoundary << "bc\n"
        << 2;
    QTest::newRow("all of it") << at << words << 3 << QAccessible::NoBoundary << words << 0;
    QTest::newRow("nothing in an empty text")
        << at << QString() << 0 << QAccessible::WordBoundary << "" << -1;
    QTest::newRow("nothing outside") << at << words << 9 << QAccessible::WordBoundary << "" << -1;
    QTest::newRow("nothing before the first word")
        << before << words << 2 << QAccessible::WordBoundary << "" << -1;
    QTest::newRow("word before the end") << before << words << 8 << QAccessible::WordBoundary << "Cup" << 5;
    QTest::newRow("character before the end")
        << before << words << 8 << QAccessible::CharBoundary << "p" << 7;
    // Offset 6 lies inside "Cup"; the item before it is the blank from 4 to 5, as blanks between
    // words are items too.
    QTest::newRow("blank before a word") << before << words << 6 << QAccessible::WordBoundary << " " << 4;
    QTest::newRow("word after the first") << after << words << 1 << QAccessible::WordBoundary << " " << 4;
    QTest::newRow("nothing after the last word")
        << after << words << 6 << QAccessible::WordBoundary << "" << -1;
    QTest::newRow("line after the first")
        << after << QStringLiteral("a\nbc") << 0 << QAccessible::LineBoundary << "bc" << 2;
}

void TestPlainTextBoundaries::items()
{
    QFETCH(Query, query);
    QFETCH(QString, text);
    QFETCH(int, offset);
    QFETCH(QAccessible::TextBoundaryType, boundary);
    QFETCH(QString, item);
    QFETCH(int, start);

    // No row expects -3, so a query that leaves an output unset fails below.
    int foundStart = -3;
    int foundEnd = -3;
    QCOMPARE(query(text, offset, boundary, &foundStart, &foundEnd), item);
    QCOMPARE(foundStart, start);
    QCOMPARE(foundEnd, start < 0 ? -1 : start + int(item.size()));
}

void TestPlainTextBoundaries::everyOffsetHasAnAnswerWithinTheText()
{
    const QStringList texts
        = {QStringLiteral("Nord Cup. Zweite Runde  "), QStringLiteral("\U0001D400x \U0001F1E9\U0001F1EA"),
           QStringLiteral("a\n\nb\n")};
    for (const QString &text : texts) {
        for (const Query query :
             {&toolkit::plainTextAtOffset, &toolkit::plainTextBeforeOffset, &toolkit::plainTextAfterOffset}) {
            for (const auto boundary :
                 {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::SentenceBoundary,
                  QAccessible::LineBoundary, QAccessible::ParagraphBoundary, QAccessible::NoBoundary}) {
                // Both -1 and the length itself are valid offsets, so the loop includes them.
                for (int offset = -1; offset <= text.size(); ++offset) {
                    int start = -3;
                    int end = -3;
                    const QString item = query(text, offset, boundary, &start, &end);
                    const QByteArray where = QStringLiteral("\"%1\" at %2 by %3: %4 to %5")
                                                 .arg(text)
                                                 .arg(offset)
                                                 .arg(int(boundary))
                                                 .arg(start)
                                                 .arg(end)
                                                 .toUtf8();
                    if (start == -1) {
                        QVERIFY2(end == -1 && item.isEmpty(), where.constData());
                        continue;
                    }
                    // An item is never empty, and an output still at -3 fails here as well.
                    QVERIFY2(0 <= start && start < end && end <= text.size(), where.constData());
                    QCOMPARE(item, text.mid(start, end - start));
                }
            }
        }
    }
}

// The queries work on plain strings, so no GUI application is needed.
QTEST_GUILESS_MAIN(TestPlainTextBoundaries)

#include "tst_plaintextboundaries.moc"
