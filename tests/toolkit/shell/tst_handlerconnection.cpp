/*
 * Connects a click, a typed character and a position change to methods of a probe object and
 * checks both directions of the call. Toward the handler go the sender and the signal's arguments;
 * back come a zeroed key, a refused change or an exception, which has to end in a message box
 * instead of leaving the click. The probe appends to shared lists, so a check that reuses it must
 * clear what it compares again. A table checks separately how the box's text gets its full stop.
 */
#include "applicationtitle.h"
#include "errorhandler.h"
#include "handlerconnection.h"
#include "kelmerror.h"
#include "labelededit.h"
#include "modalwindows.h"
#include "pushbutton.h"
#include "shelltestapplication.h"
#include "updown.h"

#include <QTest>

#include <functional>
#include <stdexcept>
#include <vector>

using toolkit::UpDown;
using toolkit::UpDownDirection;

namespace {

// Event handlers as a form has them, taking the sender first, that record
// what reaches them.
class HandlerProbe : public QObject
{
public:
    struct Change
    {
        short newValue;
        UpDownDirection direction;
    };

    // The sender is noted before the failure can throw and the count rises after it, so a click
    // that threw leaves a sender but no completed click.
    void click(QObject *Sender)
    {
        senders.push_back(Sender);
        if (failure)
            failure();
        ++clicksCompleted;
    }

    // Swallows every "x".
    void keyPress(QObject *Sender, char &Key)
    {
        senders.push_back(Sender);
        // Taken before the key can be zeroed, so swallowed characters appear here too; the cast
        // keeps bytes above 127 from turning negative.
        offered += QChar(uchar(Key));
        if (Key == 'x')
            Key = 0;
    }

    // Refuses every position above highestAllowed.
    void changing(QObject *Sender, bool &AllowChange, short NewValue, UpDownDirection Direction)
    {
        senders.push_back(Sender);
        changes.push_back({NewValue, Direction});
        AllowChange = NewValue <= highestAllowed;
    }

    // Left empty, it lets click run through; otherwise click calls it, and it may throw.
    std::function<void()> failure;
    int clicksCompleted = 0;
    QString offered;
    short highestAllowed = 0;
    std::vector<Change> changes;
    std::vector<QObject *> senders;
};

} // namespace

// Handlers wired to their signals: what reaches them, and the box that shows an
// error escaping one.
class TestHandlerConnection : public QObject
{
    Q_OBJECT

private slots:
    void errorBoxText_data();
    void errorBoxText();
    void errorsEscapingAHandlerAreShown_data();
    void errorsEscapingAHandlerAreShown();
    void handlersGetTheSenderAndTheSignalsArguments();
};

// The last character decides: after a letter, digit or slash a full stop is added; after a full
// stop, exclamation mark, closing quote or hyphen the text stays as it is. An empty text gets no
// lone full stop.
void TestHandlerConnection::errorBoxText_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");

    // clang-format off
    QTest::newRow("letter") << "Stream-Schreibfehler" << "Stream-Schreibfehler.";
    QTest::newRow("quote") << "'x' ist kein gültiger Integerwert" << "'x' ist kein gültiger Integerwert.";
    QTest::newRow("full stop") << "Fertig." << "Fertig.";
    QTest::newRow("exclamation mark") << "Achtung!" << "Achtung!";
    QTest::newRow("closing quote") << "Datei 'a'" << "Datei 'a'";
    QTest::newRow("digit") << "Fehler 7" << "Fehler 7.";
    QTest::newRow("slash") << "Pfad /" << "Pfad /.";
    QTest::newRow("hyphen") << "Pfad -" << "Pfad -";
    QTest::newRow("empty") << "" << "";
    // clang-format on
}

void TestHandlerConnection::errorBoxText()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(toolkit::errorBoxText(message), shown);
}

void TestHandlerConnection::errorsEscapingAHandlerAreShown_data()
{
    QTest::addColumn<bool>("ownError");
    QTest::newRow("the program's own error") << true;
    QTest::newRow("a standard exception") << false;
}

void TestHandlerConnection::errorsEscapingAHandlerAreShown()
{
    QFETCH(bool, ownError);
    kelmtest::ModalWindows modal;
    toolkit::PushButton button;
    HandlerProbe probe;
    probe.failure = [ownError] {
        if (ownError)
            throw kelm::Error(QStringLiteral("Datei kaputt"));
        throw std::runtime_error("Datei kaputt");
    };
    toolkit::connectHandler(&button, &QPushButton::clicked, &probe, &HandlerProbe::click);

    // The exception must not leave this call: the checks below are reached only if it was caught
    // on the way.
    button.click();
    QCOMPARE(probe.senders, std::vector<QObject *>{&button});
    QCOMPARE(probe.clicksCompleted, 0);
    QCOMPARE(modal.messages.size(), size_t(1));
    QCOMPARE(modal.messages[0].text, QStringLiteral("Datei kaputt."));
    QCOMPARE(modal.messages[0].caption, toolkit::programTitle());
    QVERIFY(modal.messages[0].errorIcon);

    // The connection has to survive the error: the second click completes and adds no message.
    probe.failure = nullptr;
    button.click();
    QCOMPARE(probe.clicksCompleted, 1);
    QCOMPARE(modal.messages.size(), size_t(1));
}

// A handler that swallows a character or refuses a change does so through a
// reference the sender reads back, so that reference must reach it.
void TestHandlerConnection::handlersGetTheSenderAndTheSignalsArguments()
{
    toolkit::LabeledEdit edit;
    UpDown arrows;
    arrows.setMinimum(1);
    arrows.setMaximum(99);
    // Set before the handler is connected, so this change is not among the three counted below.
    arrows.setPosition(5);
    HandlerProbe probe;
    probe.highestAllowed = 6;
    toolkit::connectHandler(&edit, &toolkit::LabeledEdit::characterTyped, &probe, &HandlerProbe::keyPress);
    toolkit::connectHandler(&arrows, &UpDown::changingEx, &probe, &HandlerProbe::changing);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));

    QTest::keyClicks(&edit, QStringLiteral("axb"));
    QCOMPARE(edit.text(), QStringLiteral("ab"));
    QCOMPARE(probe.offered, QStringLiteral("axb"));
    QCOMPARE(probe.senders, std::vector<QObject *>(3, &edit));

    probe.senders.clear();
    // From 5 the first step asks for 6 and is allowed; the second asks for 7, is refused and
    // leaves the position at 6.
    arrows.stepUp();
    arrows.stepUp();
    QCOMPARE(arrows.position(), 6);
    // Setting a position asks the handler as well; 3 lies below the current 6, hence the direction
    // Down.
    arrows.setPosition(3);
    QCOMPARE(arrows.position(), 3);
    QCOMPARE(probe.changes.size(), size_t(3));
    QCOMPARE(probe.changes[0].newValue, short(6));
    QCOMPARE(probe.changes[0].direction, UpDownDirection::Up);
    QCOMPARE(probe.changes[1].newValue, short(7));
    QCOMPARE(probe.changes[1].direction, UpDownDirection::Up);
    QCOMPARE(probe.changes[2].newValue, short(3));
    QCOMPARE(probe.changes[2].direction, UpDownDirection::Down);
    QCOMPARE(probe.senders, std::vector<QObject *>(3, &arrows));
}

int main(int argc, char *argv[])
{
    return kelmtest::runInShell<TestHandlerConnection>(argc, argv);
}

#include "tst_handlerconnection.moc"
