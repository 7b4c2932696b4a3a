/*
 * Pins down which texts report::convertCount reads as an int and which it refuses with
 * EConvertError. A table of rows feeds one test function, which compares the value of a valid text
 * or the German message of an invalid one. A separate test checks that the message carries the
 * text unchanged, both as a QString and as the bytes of what().
 */
#include "countconversion.h"

#include <QTest>

class TestCountConversion : public QObject
{
    Q_OBJECT

private slots:
    void convertCount_data();
    void convertCount();
    void failureMessageQuotesTheWholeText();
};

void TestCountConversion::convertCount_data()
{
    // For rows with valid set to false the value is not looked at; its 0 is only a filler.
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("value");

    QTest::newRow("plain") << QStringLiteral("5") << true << 5;
    QTest::newRow("zero") << QStringLiteral("0") << true << 0;
    QTest::newRow("leading blank") << QStringLiteral(" 12") << true << 12;
    QTest::newRow("leading blanks") << QStringLiteral("    12") << true << 12;
    QTest::newRow("plus") << QStringLiteral("+5") << true << 5;
    QTest::newRow("minus") << QStringLiteral("-3") << true << -3;
    QTest::newRow("minus zero") << QStringLiteral("-0") << true << 0;
    QTest::newRow("leading zeros") << QStringLiteral("007") << true << 7;
    // The digits are longer than those of the largest int, so a limit on the length of the text
    // instead of its value would wrongly refuse this row.
    QTest::newRow("long run of leading zeros") << QStringLiteral("000000000000000099") << true << 99;
    QTest::newRow("dollar hex") << QStringLiteral("$1F") << true << 31;
    QTest::newRow("x hex, lower-case digits") << QStringLiteral("x1f") << true << 31;
    QTest::newRow("X hex") << QStringLiteral("X1F") << true << 31;
    QTest::newRow("0x hex") << QStringLiteral("0x1F") << true << 31;
    QTest::newRow("0X hex") << QStringLiteral("0X1F") << true << 31;
    QTest::newRow("hex after blanks") << QStringLiteral("  $a") << true << 10;
    QTest::newRow("hex with leading zeros") << QStringLiteral("$00000000000FF") << true << 255;
    QTest::newRow("largest") << QStringLiteral("2147483647") << true << 2147483647;
    QTest::newRow("largest with plus") << QStringLiteral("+2147483647") << true << 2147483647;
    // Written as a difference because 2147483648 does not fit an int, so the minus sign cannot
    // simply be put before it.
    QTest::newRow("smallest") << QStringLiteral("-2147483648") << true << int(-2147483647 - 1);
    QTest::newRow("largest hex") << QStringLiteral("$7FFFFFFF") << true << 2147483647;

    QTest::newRow("empty") << QString() << false << 0;
    QTest::newRow("blanks only") << QStringLiteral("   ") << false << 0;
    // Blanks are skipped in front only; one at the end or between digits makes the text invalid.
    QTest::newRow("trailing blank") << QStringLiteral("12 ") << false << 0;
    QTest::newRow("blank inside") << QStringLiteral("1 2") << false << 0;
    QTest::newRow("letter after digits") << QStringLiteral("12a") << false << 0;
    QTest::newRow("letters") << QStringLiteral("abc") << false << 0;
    QTest::newRow("exponent") << QStringLiteral("1e3") << false << 0;
    QTest::newRow("tab is not a blank") << QStringLiteral("\t5") << false << 0;
    QTest::newRow("no-break space is not a blank") << QStringLiteral("\u00A05") << false << 0;
    QTest::newRow("sign alone") << QStringLiteral("+") << false << 0;
    QTest::newRow("minus alone") << QStringLiteral("-") << false << 0;
    QTest::newRow("two signs") << QStringLiteral("--5") << false << 0;
    QTest::newRow("blank after sign") << QStringLiteral("+ 5") << false << 0;
    QTest::newRow("dollar alone") << QStringLiteral("$") << false << 0;
    QTest::newRow("0x alone") << QStringLiteral("0x") << false << 0;
    QTest::newRow("x alone") << QStringLiteral("x") << false << 0;
    // A sign goes with decimal digits only, whether it stands before the hex prefix or after it.
    QTest::newRow("sign before hex") << QStringLiteral("-$1F") << false << 0;
    QTest::newRow("sign before 0x") << QStringLiteral("+0x1F") << false << 0;
    QTest::newRow("sign after prefix") << QStringLiteral("$-1") << false << 0;
    QTest::newRow("hex digits without prefix") << QStringLiteral("1F") << false << 0;
    QTest::newRow("bad hex digit") << QStringLiteral("0x1G") << false << 0;
    QTest::newRow("zero before 0x") << QStringLiteral("00x1F") << false << 0;
    // Both characters count as digits in Unicode, so QChar::isDigit would accept them;
    // convertCount takes only 0 to 9 here.
    QTest::newRow("non-ASCII digit") << QStringLiteral("\u0663") << false << 0;
    QTest::newRow("full-width digit") << QStringLiteral("\uFF15") << false << 0;
    QTest::newRow("one above largest") << QStringLiteral("2147483648") << false << 0;
    QTest::newRow("one below smallest") << QStringLiteral("-2147483649") << false << 0;
    // This number still fits 64 bits while the next does not, so both a narrowing of a wider
    // result and an overflow of that wider type would show up.
    QTest::newRow("eleven digits") << QStringLiteral("90000000007") << false << 0;
    QTest::newRow("beyond 64 bits") << QStringLiteral("99999999999999999999999") << false << 0;
    // Hex is held to the same upper limit as decimal: $80000000 is 2147483648 and is refused
    // rather than read as the bit pattern of the smallest int. Likewise 0xFFFFFFFF does not become
    // -1.
    QTest::newRow("hex above largest") << QStringLiteral("$80000000") << false << 0;
    QTest::newRow("hex all ones") << QStringLiteral("0xFFFFFFFF") << false << 0;
}

void TestCountConversion::convertCount()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(int, value);

    if (valid) {
        QCOMPARE(report::convertCount(text), value);
        return;
    }
    try {
        // Reached only for texts that must be refused; a result that does come back is put into
        // the failure message.
        const int result = report::convertCount(text);
        QFAIL(qPrintable(QStringLiteral("accepted, giving %1").arg(result)));
    } catch (const report::EConvertError &error) {
        QCOMPARE(error.message(),
                 QLatin1Char('\'') + text + QStringLiteral("' ist kein gültiger Integerwert"));
    }
}

void TestCountConversion::failureMessageQuotesTheWholeText()
{
    try {
        // The leading blanks must not be trimmed from the message, and the %1 must not be taken
        // for a place marker of QString::arg.
        report::convertCount(QStringLiteral("  4 %1x"));
        QFAIL("accepted");
    } catch (const report::EConvertError &error) {
        QCOMPARE(error.message(), QStringLiteral("'  4 %1x' ist kein gültiger Integerwert"));
        // what() gives the message in UTF-8, where the ü is the two bytes C3 BC.
        QCOMPARE(QByteArray(error.what()), QByteArray("'  4 %1x' ist kein g\xC3\xBCltiger Integerwert"));
    }
}

// Runs without an application object, which these plain function calls do not need.
QTEST_APPLESS_MAIN(TestCountConversion)

#include "tst_countconversion.moc"
