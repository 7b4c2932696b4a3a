#include "labelededit.h"
#include "shelltestapplication.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QTest>

// A character typed into a labelled edit is offered to its handlers as the
// single byte it stands for: a letter of Latin-1 as its own byte, one outside
// it as "?". The edit then takes the character itself.
class TestTypedCharacters : public QObject
{
    Q_OBJECT

private slots:
    void offeredAsItsByte_data();
    void offeredAsItsByte();
};

namespace {

enum class Way { KeyPress, InputMethod };

} // namespace

Q_DECLARE_METATYPE(Way)

void TestTypedCharacters::offeredAsItsByte_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Way>("way");
    QTest::addColumn<int>("offered");

    // A dead key composes é through the input method; a keyboard with the
    // letter types it as a key press.
    QTest::newRow("é by key") << QStringLiteral("é") << Way::KeyPress << 0xE9;
    QTest::newRow("é composed") << QStringLiteral("é") << Way::InputMethod << 0xE9;
    QTest::newRow("Ł by key") << QStringLiteral("Ł") << Way::KeyPress << int('?');
    QTest::newRow("Ł composed") << QStringLiteral("Ł") << Way::InputMethod << int('?');
}

void TestTypedCharacters::offeredAsItsByte()
{
    QFETCH(QString, typed);
    QFETCH(Way, way);
    QFETCH(int, offered);

    toolkit::LabeledEdit edit;
    QList<int> offers;
    connect(&edit, &toolkit::LabeledEdit::characterTyped, this,
            [&](char &key) { offers.append(int(uchar(key))); });
    edit.show();
    QVERIFY(QTest::qWaitForWindowActive(&edit));

    if (way == Way::KeyPress) {
        QTest::sendKeyEvent(QTest::Click, &edit, Qt::Key_unknown, typed, Qt::NoModifier);
    } else {
        QInputMethodEvent composed;
        composed.setCommitString(typed);
        QApplication::sendEvent(&edit, &composed);
    }
    QCOMPARE(offers, QList<int>{offered});
    QCOMPARE(edit.text(), typed);
}

int main(int argc, char *argv[])
{
    return kelmtest::runInShell<TestTypedCharacters>(argc, argv);
}

#include "tst_typedcharacters.moc"
