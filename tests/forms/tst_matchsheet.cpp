/*
 * Drives the main form with simulated keystrokes, pastes, list choices and arrow clicks, then
 * compares what the form shows and stores with expected values. Each test first creates a
 * RunningProgram, because the helpers reach the form through the global Form1. The helpers turn
 * editors, selector and store into plain rows and string lists, so one comparison covers many
 * parts at once. Match numbers count from 1 while slots and list indexes count from 0, so match n
 * lives in slot n - 1. Tests that change the count often take a copy of the store first and expect
 * it unchanged afterwards.
 */
#include "applicationtitle.h"
#include "forms.h"
#include "matchrows.h"
#include "testapplication.h"
#include "umain.h"
#include "userinput.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>

using kelmtest::RunningProgram;
using kelmtest::choose;
using kelmtest::enterMatch;
using kelmtest::pressKey;
using kelmtest::rowText;
using report::MatchRow;

namespace {

// A caret position for the count edit that stands for "the whole text selected".
constexpr int wholeText = -1;

// What the match editors show, as a row of the store.
MatchRow editorRow()
{
    // The initialiser follows the order of the row's members: kind, both player texts, maps,
    // scores. A kind text other than "2on2" counts as 1on1.
    return {Form1->artmatch->currentText() == QStringLiteral("2on2"), Form1->c1p->text(), Form1->c2p->text(),
            Form1->mapse->text(), Form1->scoree->text()};
}

// Copies the slots beyond the current count as well, so a comparison also notices a write to a
// match the selector does not offer.
QList<MatchRow> storeContents()
{
    QList<MatchRow> store;
    for (int slot = 0; slot < TForm1::slotCount; ++slot)
        store << Form1->matchSlot(slot);
    return store;
}

// A text field of a row and the editor that shows it, numbered in the order
// of the row's texts from 0.
struct TextField
{
    // A pointer to member rather than a pointer to a string, so a test can apply it to a row of
    // its own.
    QString MatchRow::*text;
    toolkit::LabeledEdit *editor;
};

// The table is built anew on each call because the editors belong to the form of the program
// running at that moment. The field must lie between 0 and 3; it is used as an index without a
// check.
TextField textField(int field)
{
    const TextField fields[] = {{&MatchRow::players1, Form1->c1p},
                                {&MatchRow::players2, Form1->c2p},
                                {&MatchRow::maps, Form1->mapse},
                                {&MatchRow::scores, Form1->scoree}};
    return fields[field];
}

// The entries a selector should have for a count: 3 gives "1", "2", "3", and 0 gives an empty
// list.
QStringList countEntries(int count)
{
    QStringList entries;
    for (int match = 1; match <= count; ++match)
        entries << QString::number(match);
    return entries;
}

// Reads the entries in list order, so comparing them with countEntries() checks their number,
// order and wording together.
QStringList selectorEntries()
{
    QStringList entries;
    for (int index = 0; index < Form1->matchnr->count(); ++index)
        entries << Form1->matchnr->itemText(index);
    return entries;
}

// A selector with nothing selected has index -1 and gives 0, which is no match number.
int selectedMatch()
{
    return Form1->matchnr->currentIndex() + 1;
}

// Everything the count keeps in step, the editors and the whole store, one
// line each, so that a failing comparison names the first part that differs.
QStringList sheetState()
{
    // The position has to stay the first line: badCountText() cuts off exactly that line when it
    // compares the rest.
    QStringList state;
    state << QStringLiteral("position %1").arg(Form1->updown->position())
          << QStringLiteral("entries ") + selectorEntries().join(QLatin1Char(' '))
          << QStringLiteral("match %1").arg(selectedMatch())
          << QStringLiteral("editors ") + rowText(editorRow());
    for (int slot = 0; slot < TForm1::slotCount; ++slot)
        state << QStringLiteral("slot %1 ").arg(slot) + rowText(Form1->matchSlot(slot));
    return state;
}

// The bad text appears between the quotes unchanged, blanks included, so "12 " must be reported
// with its trailing blank.
QString conversionError(const QString &text)
{
    return QStringLiteral("'%1' ist kein gültiger Integerwert.").arg(text);
}

// The match must be among the entries on offer, so the count has to be at least that high
// beforehand.
void chooseMatch(int match)
{
    choose(Form1->matchnr, match - 1);
}

// The kind must be spelled exactly as in the list; findText() gives -1 for a text it does not
// find.
void chooseKind(const QString &kind)
{
    choose(Form1->artmatch, Form1->artmatch->findText(kind));
}

// End comes first so that Shift+Home selects back over the whole text. From a caret in the middle,
// Shift+Home alone would leave the part behind it unselected.
void selectAll(toolkit::LabeledEdit *edit)
{
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClick(edit, Qt::Key_Home, Qt::ShiftModifier);
}

// Moves to the end explicitly, since the caret may stand anywhere after a slot has been loaded or
// the edit was used before.
void typeAtEnd(toolkit::LabeledEdit *edit, const QString &text)
{
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClicks(edit, text);
}

// What "Paste" in the edit's context menu does.
void paste(toolkit::LabeledEdit *edit, const QString &text)
{
    // Replaces whatever the clipboard held. The text then arrives as one change, while typing
    // makes a change for each character.
    QGuiApplication::clipboard()->setText(text);
    edit->paste();
}

// Types (Backspace as "\b") or pastes input into the count edit, at a caret
// position or over the whole text.
void editCount(int caret, const QString &input, bool pasted)
{
    // A caret position inserts: "0" at 1 in "5" makes "50". With wholeText the first character
    // typed, or the pasted text, replaces the selection.
    toolkit::LabeledEdit *edit = Form1->nmatches;
    edit->setFocus();
    if (caret == wholeText)
        selectAll(edit);
    else
        edit->setCursorPosition(caret);
    if (pasted)
        paste(edit, input);
    else
        QTest::keyClicks(edit, input);
}

// Each digit is a change of its own, so typing "10" passes through a count of 1, and a selected
// match above 1 is lost on the way. Tests therefore choose their match after typing the count.
void typeCount(const QString &count)
{
    editCount(wholeText, count, false);
}

// Reaches the new count in one step, and can bring in text that the key filter refuses, such as
// "$1A".
void pasteCount(const QString &count)
{
    editCount(wholeText, count, true);
}

// Gives each match a recognisable row, so that a mixed-up slot shows. Match 2 becomes 2on2,
// "Spieler 2", "Gegner 2,Zweiter", " map2 " and "2:0"; odd matches are 1on1, so neighbours differ
// in kind too. The blanks and the comma must survive storing.
MatchRow sampleSlot(int match)
{
    return {match % 2 == 0, QStringLiteral("Spieler %1").arg(match),
            QStringLiteral("Gegner %1,Zweiter").arg(match), QStringLiteral(" map%1 ").arg(match),
            QStringLiteral("%1:0").arg(match)};
}

} // namespace

// The match store behind the match editors and the count of matches that
// decides which slots the selector offers.
class TestMatchSheet : public QObject
{
    Q_OBJECT

private slots:
    void startsEmptyAndInStep();
    // Qt Test calls the slot with the suffix _data first and then runs the test of the same name
    // once for each row added there.
    void typingStoresEveryKeystroke_data();
    void typingStoresEveryKeystroke();
    void choosingAMatchShowsItsSlot();
    void kindComesBackAfterSwitching();
    void choosingTheSelectedEntryAgainChangesNothing();
    void switchingBackAndForthKeepsBothSlots();
    void shrinkingTheCountKeepsHiddenMatches_data();
    void shrinkingTheCountKeepsHiddenMatches();
    void lastMatchUsesTheLastButOneSlot();

    void keyFilter_data();
    void keyFilter();
    void keyFilterOnComposedCharacters_data();
    void keyFilterOnComposedCharacters();
    void normalisation_data();
    void normalisation();
    void badCountText_data();
    void badCountText();
    void arrows_data();
    void arrows();
};

// The count text, the arrows and the selector must agree before any input, and the slots beyond
// the fifth match must be empty as well.
void TestMatchSheet::startsEmptyAndInStep()
{
    RunningProgram program;
    QCOMPARE(Form1->nmatches->text(), QStringLiteral("5"));
    QCOMPARE(Form1->updown->position(), 5);
    QCOMPARE(selectorEntries(), countEntries(5));
    QCOMPARE(selectedMatch(), 1);
    QCOMPARE(editorRow(), MatchRow());
    for (int slot = 0; slot < TForm1::slotCount; ++slot)
        QCOMPARE(Form1->matchSlot(slot), MatchRow());
}

// The numbers are the indexes textField() expects.
void TestMatchSheet::typingStoresEveryKeystroke_data()
{
    QTest::addColumn<int>("field");

    QTest::newRow("Spieler (Clan 1)") << 0;
    QTest::newRow("Spieler (Clan 2)") << 1;
    QTest::newRow("Maps") << 2;
    QTest::newRow("Score") << 3;
}

// Every keystroke stores all editors; since they show the slot, only the
// edited field takes a new value. The others hold blanks and a comma, which
// the store keeps as they are.
void TestMatchSheet::typingStoresEveryKeystroke()
{
    QFETCH(int, field);

    RunningProgram program;
    MatchRow expected = {true, QStringLiteral("Anna,Ben"), QStringLiteral("Cem, Dan"),
                         QStringLiteral(" de_dust2 "), QStringLiteral("16:14")};
    const TextField edited = textField(field);
    // The reference points into the expected row itself, so each change to editedText below also
    // changes what the whole slot is compared with.
    QString &editedText = expected.*edited.text;
    // The edited field starts out empty; after "Kurt" is typed it holds nothing else, and the
    // deletions can take it back to empty.
    editedText.clear();
    enterMatch(1, expected);
    QCOMPARE(Form1->matchSlot(0), expected);

    const QString name = QStringLiteral("Kurt");
    for (const QChar letter : name) {
        QTest::keyClick(edited.editor, letter.toLatin1());
        editedText += letter;
        QCOMPARE(Form1->matchSlot(0), expected);
    }
    // Four rounds, from "Kur" down to the empty text. The last one shows that emptying an editor
    // is stored too and does not leave the final "K" behind.
    while (!editedText.isEmpty()) {
        QTest::keyClick(edited.editor, Qt::Key_Backspace);
        editedText.chop(1);
        QCOMPARE(Form1->matchSlot(0), expected);
    }
    QCOMPARE(editorRow(), expected);
    // Typing in match 1 must not spill into the next slot.
    QCOMPARE(Form1->matchSlot(1), MatchRow());
    QCOMPARE(program.messageTexts(), QStringList());
}

void TestMatchSheet::choosingAMatchShowsItsSlot()
{
    RunningProgram program;
    const MatchRow first = sampleSlot(1);
    enterMatch(1, first);

    chooseMatch(2);
    // Slot 1 has not been written yet, so the editors have to be emptied rather than keep showing
    // the first match.
    QCOMPARE(editorRow(), MatchRow());
    QCOMPARE(Form1->matchSlot(0), first);
    QCOMPARE(Form1->matchSlot(1), MatchRow());

    // One editor is filled and the rest stay empty, so values left over from match 1 would show up
    // in the stored row.
    typeAtEnd(Form1->c1p, QStringLiteral("Bert"));
    const MatchRow second = {false, QStringLiteral("Bert"), QString(), QString(), QString()};
    QCOMPARE(Form1->matchSlot(1), second);
    QCOMPARE(Form1->matchSlot(0), first);

    chooseMatch(1);
    QCOMPARE(editorRow(), first);
    chooseMatch(2);
    QCOMPARE(editorRow(), second);
    QCOMPARE(Form1->matchSlot(0), first);
}

void TestMatchSheet::kindComesBackAfterSwitching()
{
    RunningProgram program;
    chooseMatch(3);
    chooseKind(QStringLiteral("2on2"));
    QVERIFY(Form1->matchSlot(2).is2on2);
    QVERIFY(!Form1->matchSlot(0).is2on2);

    // Match 1 never had its kind set, so the list must go back to 1on1 instead of keeping the
    // choice made for match 3.
    chooseMatch(1);
    QCOMPARE(Form1->artmatch->currentText(), QStringLiteral("1on1"));
    chooseMatch(3);
    QCOMPARE(Form1->artmatch->currentText(), QStringLiteral("2on2"));

    // Setting the kind back must clear the stored flag; a handler that could only set it would
    // pass the checks above.
    chooseKind(QStringLiteral("1on1"));
    QVERIFY(!Form1->matchSlot(2).is2on2);
}

void TestMatchSheet::choosingTheSelectedEntryAgainChangesNothing()
{
    RunningProgram program;
    // Match 1 is entered last so that it is the selected one when it is chosen again below.
    enterMatch(2, sampleSlot(2));
    enterMatch(1, sampleSlot(1));
    const QStringList before = sheetState();

    // QComboBox emits activated even when the choice is the current entry. Counting it proves that
    // the choice reached the list; otherwise an unchanged sheet would prove nothing.
    QSignalSpy matchChoices(Form1->matchnr, &QComboBox::activated);
    chooseMatch(1);
    QCOMPARE(matchChoices.count(), 1);
    QCOMPARE(sheetState(), before);

    QSignalSpy kindChoices(Form1->artmatch, &QComboBox::activated);
    // sampleSlot(1) is a 1on1 match, so this also picks the entry already selected.
    chooseKind(QStringLiteral("1on1"));
    QCOMPARE(kindChoices.count(), 1);
    QCOMPARE(sheetState(), before);
}

// Loading a slot writes the editors one after the other; were the editors'
// change handlers not held off meanwhile, the first write would store the
// other editors, still showing the previous match, into the new slot.
void TestMatchSheet::switchingBackAndForthKeepsBothSlots()
{
    RunningProgram program;
    // The two rows differ in each field, so a single editor stored into the wrong slot is enough
    // to fail a comparison.
    const MatchRow first = {true, QStringLiteral("Anna,Ben"), QStringLiteral("Cem,Dan"),
                            QStringLiteral("de_dust2"), QStringLiteral("16:14")};
    const MatchRow second = {false, QStringLiteral("Eva"), QStringLiteral("Finn"),
                             QStringLiteral("de_inferno"), QStringLiteral("9:16")};
    enterMatch(1, first);
    enterMatch(2, second);

    for (int round = 0; round < 20; ++round) {
        chooseMatch(1);
        QCOMPARE(editorRow(), first);
        chooseMatch(2);
        QCOMPARE(editorRow(), second);
    }
    QCOMPARE(Form1->matchSlot(0), first);
    QCOMPARE(Form1->matchSlot(1), second);
    QCOMPARE(Form1->matchSlot(2), MatchRow());
}

// A selected match that is no longer offered gives way to match 1, as with 4 when the count drops
// to 2. One that still fits stays, as with 3 when the count drops to 5.
void TestMatchSheet::shrinkingTheCountKeepsHiddenMatches_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("smallerCount");
    QTest::addColumn<int>("selectedWhenSmaller");

    QTest::newRow("5 to 2, match 4 selected") << 5 << 4 << 2 << 1;
    QTest::newRow("10 to 5, match 8 selected") << 10 << 8 << 5 << 1;
    QTest::newRow("10 to 5, match 3 selected") << 10 << 3 << 5 << 3;
}

void TestMatchSheet::shrinkingTheCountKeepsHiddenMatches()
{
    QFETCH(int, count);
    QFETCH(int, selected);
    QFETCH(int, smallerCount);
    QFETCH(int, selectedWhenSmaller);

    RunningProgram program;
    typeCount(QString::number(count));
    for (int match = 1; match <= count; ++match)
        enterMatch(match, sampleSlot(match));
    chooseMatch(selected);
    // Taken after the last choice, so the comparisons below cover just the changes of the count.
    const QList<MatchRow> store = storeContents();

    // The smaller counts have a single digit, so typing one over the selected text is a single
    // change without an intermediate count.
    typeCount(QString::number(smallerCount));
    QCOMPARE(selectorEntries(), countEntries(smallerCount));
    QCOMPARE(selectedMatch(), selectedWhenSmaller);
    QCOMPARE(editorRow(), sampleSlot(selectedWhenSmaller));
    QCOMPARE(storeContents(), store);

    // Typing the larger count would pass through its first digit alone.
    pasteCount(QString::number(count));
    QCOMPARE(selectorEntries(), countEntries(count));
    // Growing the count does not bring back the selection lost by shrinking it.
    QCOMPARE(selectedMatch(), selectedWhenSmaller);
    // Visits the matches that were hidden, 3 to 5 in the first row, and expects their old contents
    // in the editors.
    for (int match = smallerCount + 1; match <= count; ++match) {
        chooseMatch(match);
        QCOMPARE(editorRow(), sampleSlot(match));
    }
    QCOMPARE(storeContents(), store);
    QCOMPARE(program.messageTexts(), QStringList());
}

// Match 99 is the highest there can be; the hundredth slot is never used.
void TestMatchSheet::lastMatchUsesTheLastButOneSlot()
{
    RunningProgram program;
    typeCount(QStringLiteral("99"));
    enterMatch(99, sampleSlot(99));
    // Tries to get past 99 in two ways: by the up arrow, and by a third digit that makes "999".
    // Neither may offer match 100 or move the selection.
    Form1->updown->stepUp();
    editCount(2, QStringLiteral("9"), false);

    QCOMPARE(selectedMatch(), 99);
    QCOMPARE(Form1->matchSlot(98), sampleSlot(99));
    QCOMPARE(Form1->matchSlot(99), MatchRow());
}

void TestMatchSheet::keyFilter_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("character");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("expectedText");

    // The clipboard holds "3", so a keystroke that pastes shows.
    const int none = Qt::NoModifier;
    // The casts are needed because the columns are declared as int, and Qt Test requires each
    // value to have exactly the type of its column.
    QTest::newRow("0") << "5" << 1 << int(Qt::Key_0) << "0" << none << "50";
    QTest::newRow("9") << "5" << 1 << int(Qt::Key_9) << "9" << none << "59";
    QTest::newRow("Backspace") << "57" << 2 << int(Qt::Key_Backspace) << "\b" << none << "5";
    // A Delete key press may carry character 127 or no character at all; both must delete.
    QTest::newRow("Delete, character 127") << "57" << 0 << int(Qt::Key_Delete) << "\x7f" << none << "7";
    QTest::newRow("Delete, no character") << "57" << 0 << int(Qt::Key_Delete) << "" << none << "7";

    QTest::newRow("a") << "57" << 1 << int(Qt::Key_A) << "a" << none << "57";
    QTest::newRow("Z") << "57" << 1 << int(Qt::Key_Z) << "Z" << none << "57";
    // This prefix and the signs below are accepted when pasted as part of a number, but refused as
    // keystrokes.
    QTest::newRow("x in front, a hexadecimal prefix") << "57" << 0 << int(Qt::Key_X) << "x" << none << "57";
    QTest::newRow("ä") << "57" << 1 << int(Qt::Key_Adiaeresis) << "ä" << none << "57";
    QTest::newRow("blank") << "57" << 1 << int(Qt::Key_Space) << " " << none << "57";
    QTest::newRow("+ in front") << "57" << 0 << int(Qt::Key_Plus) << "+" << none << "57";
    QTest::newRow("- in front") << "57" << 0 << int(Qt::Key_Minus) << "-" << none << "57";
    QTest::newRow("$ in front") << "57" << 0 << int(Qt::Key_Dollar) << "$" << none << "57";
    // Unicode counts this character as a digit, so a general digit test would let it through; the
    // filter accepts 0 to 9 alone.
    QTest::newRow("full-width digit 5") << "57" << 1 << int(Qt::Key_unknown) << "\uff15" << none << "57";
    // The low byte is 0x35, the code of "5", so a filter that cut the character down to eight bits
    // would accept it.
    QTest::newRow("U+0135, a digit in its low byte")
        << "57" << 1 << int(Qt::Key_unknown) << "\u0135" << none << "57";
    // If the shortcut pasted, the clipboard's "3" would make "537", and the count would no longer
    // be 57.
    QTest::newRow("Ctrl+V, character 22")
        << "57" << 1 << int(Qt::Key_V) << "\x16" << int(Qt::ControlModifier) << "57";
    QTest::newRow("Escape, character 27") << "57" << 1 << int(Qt::Key_Escape) << "\x1b" << none << "57";

    // A key press can carry several characters; each is kept or refused alone.
    QTest::newRow("2a at once") << "1" << 1 << int(Qt::Key_unknown) << "2a" << none << "12";
    // The "a" is dropped and the "2" still goes in behind the "1", so a refused first character
    // must not discard the rest.
    QTest::newRow("a2 at once") << "1" << 1 << int(Qt::Key_unknown) << "a2" << none << "12";
    QTest::newRow("x0y at once") << "1" << 0 << int(Qt::Key_unknown) << "x0y" << none << "01";
    QTest::newRow("ab at once") << "57" << 1 << int(Qt::Key_unknown) << "ab" << none << "57";
}

void TestMatchSheet::keyFilter()
{
    QFETCH(QString, start);
    QFETCH(int, caret);
    QFETCH(int, key);
    QFETCH(QString, character);
    QFETCH(int, modifiers);
    QFETCH(QString, expectedText);

    RunningProgram program;
    typeCount(start);
    QGuiApplication::clipboard()->setText(QStringLiteral("3"));
    Form1->nmatches->setCursorPosition(caret);

    // Key code and character are given separately, which allows pairs such as Delete without a
    // character.
    pressKey(Form1->nmatches, key, character, Qt::KeyboardModifiers(modifiers));

    QCOMPARE(Form1->nmatches->text(), expectedText);
    // The expected texts are plain decimals from 1 to 99, so toInt() gives the count directly;
    // "01" stands for 1.
    QCOMPARE(Form1->updown->position(), expectedText.toInt());
    QCOMPARE(selectorEntries(), countEntries(expectedText.toInt()));
    QCOMPARE(program.messageTexts(), QStringList());
}

// The edit starts with "5" and the caret behind it, so accepted characters follow the 5: "a2b"
// leaves "52".
void TestMatchSheet::keyFilterOnComposedCharacters_data()
{
    QTest::addColumn<QString>("composed");
    QTest::addColumn<QString>("expectedText");

    QTest::newRow("é, dead acute and e") << "é"
                                         << "5";
    QTest::newRow("^, dead circumflex and blank") << "^"
                                                  << "5";
    QTest::newRow("3 from an input method") << "3"
                                            << "53";
    QTest::newRow("2a committed at once") << "2a"
                                          << "52";
    QTest::newRow("a2b committed at once") << "a2b"
                                           << "52";
    QTest::newRow("éa committed at once") << "éa"
                                          << "5";
}

// A character composed with a dead key, or entered through an input method,
// is typed as well, but reaches the edit as the input method's commit string
// instead of as a key press. The platform hands the commit only to an edit
// that accepts input-method text.
void TestMatchSheet::keyFilterOnComposedCharacters()
{
    QFETCH(QString, composed);
    QFETCH(QString, expectedText);

    RunningProgram program;
    toolkit::LabeledEdit *edit = Form1->nmatches;
    edit->setFocus();
    edit->setCursorPosition(1);

    QInputMethodQueryEvent query(Qt::ImEnabled);
    QApplication::sendEvent(edit, &query);
    // If the edit declined input-method text, the commit would be skipped and the text would stay
    // "5". The rows that expect "53" or "52" would then fail, so refusing all such input does not
    // pass.
    if (query.value(Qt::ImEnabled).toBool()) {
        QInputMethodEvent commit;
        commit.setCommitString(composed);
        QApplication::sendEvent(edit, &commit);
    }

    QCOMPARE(edit->text(), expectedText);
    QCOMPARE(selectorEntries(), countEntries(expectedText.toInt()));
    QCOMPARE(program.messageTexts(), QStringList());
}

void TestMatchSheet::normalisation_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<QString>("expectedText");
    QTest::addColumn<int>("expectedCount");
    QTest::addColumn<int>("expectedSelected");

    // The start is pasted over the "5" of start-up, which an empty start keeps;
    // the input is then typed ("\b" is Backspace) or pasted at the caret.
    QTest::newRow("Backspace on the only digit") << "" << 3 << 1 << "\b" << false << "1" << 1 << 1;
    // A count of 0 is raised to 1, just like the emptied text in the row above, and neither brings
    // up a message.
    QTest::newRow("whole text selected, 0") << "" << 3 << wholeText << "0" << false << "1" << 1 << 1;
    // "999" is cut to 99, and match 42 stays selected because it is still on offer.
    QTest::newRow("third digit after 99") << "99" << 42 << 2 << "9" << false << "99" << 99 << 42;
    QTest::newRow("10 becomes 100") << "10" << 7 << 2 << "0" << false << "99" << 99 << 7;
    QTest::newRow("0 after 5") << "" << 3 << 1 << "0" << false << "50" << 50 << 3;
    // "05" is 5 and thus in range, so the leading zero stays in the text.
    QTest::newRow("0 in front of 5") << "" << 3 << 0 << "0" << false << "05" << 5 << 3;
    QTest::newRow("0 in front of 7") << "7" << 1 << 0 << "0" << false << "07" << 7 << 1;
    // Deleting the 7 leaves "0", which becomes 1 and takes the selection from match 4 to match 1.
    QTest::newRow("7 deleted from 07") << "07" << 4 << 2 << "\b" << false << "1" << 1 << 1;
    QTest::newRow("10 to 5, match 8 selected") << "10" << 8 << wholeText << "5" << false << "5" << 5 << 1;
    // The border case: match 5 is the last one still offered and keeps its selection, unlike match
    // 8 above.
    QTest::newRow("10 to 5, match 5 selected") << "10" << 5 << wholeText << "5" << false << "5" << 5 << 5;
    QTest::newRow("5 to 50, match 5 selected") << "" << 5 << 1 << "0" << false << "50" << 50 << 5;

    QTest::newRow("pasted 42") << "" << 2 << wholeText << "42" << true << "42" << 42 << 2;
    QTest::newRow("pasted after the digit") << "" << 2 << 1 << "2" << true << "52" << 52 << 2;
    QTest::newRow("pasted zeros") << "" << 2 << wholeText << "000" << true << "1" << 1 << 1;
    QTest::newRow("pasted -0") << "" << 2 << wholeText << "-0" << true << "1" << 1 << 1;
    QTest::newRow("pasted -3") << "" << 2 << wholeText << "-3" << true << "1" << 1 << 1;
    QTest::newRow("pasted lowest integer") << "" << 2 << wholeText << "-2147483648" << true << "1" << 1 << 1;
    QTest::newRow("pasted 250") << "" << 2 << wholeText << "250" << true << "99" << 99 << 2;
    QTest::newRow("pasted highest integer")
        << "" << 2 << wholeText << "2147483647" << true << "99" << 99 << 2;
    QTest::newRow("pasted +8") << "" << 2 << wholeText << "+8" << true << "+8" << 8 << 2;
    QTest::newRow("pasted blanks in front") << "" << 2 << wholeText << "  7" << true << "  7" << 7 << 2;
    QTest::newRow("pasted leading zeros")
        << "" << 2 << wholeText << "0000000007" << true << "0000000007" << 7 << 2;
    // Hexadecimal: 1 * 16 + 10 = 26. The text is in range and keeps its notation.
    QTest::newRow("pasted $1A") << "" << 2 << wholeText << "$1A" << true << "$1A" << 26 << 2;
    // 6 * 16 + 3 = 99 is just allowed and stays as pasted, while 0X64 is 100 and gets replaced by
    // a plain "99".
    QTest::newRow("pasted 0x63") << "" << 2 << wholeText << "0x63" << true << "0x63" << 99 << 2;
    QTest::newRow("pasted 0X64") << "" << 2 << wholeText << "0X64" << true << "99" << 99 << 2;
}

// The count text stays as typed while it lies between 1 and 99 and is
// replaced otherwise; the arrows' position, the selector's entries and the
// editors follow it, and the store never changes.
void TestMatchSheet::normalisation()
{
    QFETCH(QString, start);
    QFETCH(int, selected);
    QFETCH(int, caret);
    QFETCH(QString, input);
    QFETCH(bool, pasted);
    QFETCH(QString, expectedText);
    QFETCH(int, expectedCount);
    QFETCH(int, expectedSelected);

    RunningProgram program;
    if (!start.isEmpty())
        pasteCount(start);
    // Match 1 gets contents of its own, so a selection that falls back to it must show a filled
    // row and not merely empty editors.
    enterMatch(1, sampleSlot(1));
    // Entered last so that it stays selected. The start count must already offer this match.
    if (selected != 1)
        enterMatch(selected, sampleSlot(selected));
    const QList<MatchRow> store = storeContents();

    editCount(caret, input, pasted);

    QCOMPARE(Form1->nmatches->text(), expectedText);
    QCOMPARE(Form1->updown->position(), expectedCount);
    QCOMPARE(selectorEntries(), countEntries(expectedCount));
    QCOMPARE(selectedMatch(), expectedSelected);
    QCOMPARE(editorRow(), Form1->matchSlot(expectedSelected - 1));
    QCOMPARE(storeContents(), store);
    QCOMPARE(program.messageTexts(), QStringList());
}

void TestMatchSheet::badCountText_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<QString>("badText");

    QTest::newRow("pasted letters") << "7" << wholeText << "abc" << true << "abc";
    // The paste goes in behind the 7. The same letter typed would be stopped by the key filter.
    QTest::newRow("pasted letter after the digit") << "7" << 1 << "b" << true << "7b";
    // Blanks are accepted in front of a number but not behind it.
    QTest::newRow("pasted blank after the digits") << "7" << wholeText << "12 " << true << "12 ";
    QTest::newRow("pasted blank alone") << "7" << wholeText << " " << true << " ";
    QTest::newRow("pasted sign alone") << "7" << wholeText << "+" << true << "+";
    QTest::newRow("pasted hexadecimal prefix alone") << "7" << wholeText << "$" << true << "$";
    // One more than 2147483647, the highest 32-bit integer, which still counts as a number and is
    // cut to 99.
    QTest::newRow("pasted beyond 32 bits") << "7" << wholeText << "2147483648" << true << "2147483648";
    // A single permitted keystroke turns a valid 7 into a number too large for 32 bits, so bad
    // text can also come about by typing.
    QTest::newRow("9 typed in front of 0000000007") << "0000000007" << 0 << "9" << false << "90000000007";
}

// A count text that is no integer shows the conversion error and changes
// nothing else, nor do the arrows while it stands; a valid text afterwards
// brings arrows and selector back in step.
void TestMatchSheet::badCountText()
{
    QFETCH(QString, start);
    QFETCH(int, caret);
    QFETCH(QString, input);
    QFETCH(bool, pasted);
    QFETCH(QString, badText);

    RunningProgram program;
    pasteCount(start);
    // The start count of 7 offers both matches. Match 2 stays selected, and match 4 is looked at
    // again at the end.
    enterMatch(4, sampleSlot(4));
    enterMatch(2, sampleSlot(2));
    const QStringList before = sheetState();

    editCount(caret, input, pasted);
    QCOMPARE(Form1->nmatches->text(), badText);
    // One paste is one change, so exactly one message is expected.
    QCOMPARE(program.messageTexts(), QStringList{conversionError(badText)});
    QVERIFY(program.modal.messages.front().errorIcon);
    QCOMPARE(program.modal.messages.front().caption, toolkit::programTitle());
    QCOMPARE(sheetState(), before);

    // Whether the invisible position still takes the step is the arrows' own
    // affair, so only what the user sees is compared here.
    Form1->updown->stepUp();
    Form1->updown->stepDown();
    // The edit gave one message and each of the two arrow clicks adds another. QStringList(3,
    // text) is a list of three copies.
    QCOMPARE(program.messageTexts(), QStringList(3, conversionError(badText)));
    QCOMPARE(Form1->nmatches->text(), badText);
    QCOMPARE(sheetState().mid(1), before.mid(1));

    // The single digit replaces the whole bad text at once, so no further message appears and the
    // number stays at three.
    typeCount(QStringLiteral("3"));
    QCOMPARE(Form1->nmatches->text(), QStringLiteral("3"));
    QCOMPARE(Form1->updown->position(), 3);
    QCOMPARE(selectorEntries(), countEntries(3));
    // The new count of 3 still offers match 2, so the selection survives the bad text.
    QCOMPARE(selectedMatch(), 2);
    QCOMPARE(editorRow(), sampleSlot(2));
    QCOMPARE(program.messageTexts().size(), 3);
    // The step must start from the new 3, whatever the earlier clicks did to the position.
    Form1->updown->stepUp();
    QCOMPARE(Form1->nmatches->text(), QStringLiteral("4"));
    QCOMPARE(Form1->updown->position(), 4);
    // Count 4 offers this match again, and its row must have outlived both the bad text and the
    // count of 3.
    chooseMatch(4);
    QCOMPARE(editorRow(), sampleSlot(4));
}

void TestMatchSheet::arrows_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<bool>("typedStart");
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<QString>("expectedText");
    QTest::addColumn<int>("expectedSelected");

    // Positive clicks are on the up arrow, negative ones on the down arrow.
    QTest::newRow("up at 5") << "5" << true << 2 << 1 << "6" << 2;
    // The step removes the selected last match, so the selection falls back to 1.
    QTest::newRow("down at 6, match 6 selected") << "6" << true << 6 << -1 << "5" << 1;
    QTest::newRow("down at 6, match 5 selected") << "6" << true << 5 << -1 << "5" << 5;
    QTest::newRow("up after typing 42") << "42" << true << 40 << 1 << "43" << 40;
    QTest::newRow("up at 98") << "98" << true << 98 << 1 << "99" << 98;
    QTest::newRow("up at 99") << "99" << true << 99 << 1 << "99" << 99;
    // The third click finds the count already at 99 and leaves it there.
    QTest::newRow("up three times at 97") << "97" << true << 97 << 3 << "99" << 97;
    QTest::newRow("down at 2") << "2" << true << 2 << -1 << "1" << 1;
    QTest::newRow("down at 1") << "1" << true << 1 << -1 << "1" << 1;
    // Four clicks reach 1 and the other two change nothing; match 3 is gone by then.
    QTest::newRow("down six times at 5") << "5" << true << 3 << -6 << "1" << 1;
    // These starts have to be pasted. Typed, the "0" would become "1" before the 7 arrived, and
    // blanks and "$" would be refused.
    QTest::newRow("down at 07") << "07" << false << 3 << -1 << "6" << 3;
    QTest::newRow("up at blanks and 7") << "  7" << false << 3 << 1 << "8" << 3;
    // $0A is 10, so one step up writes "11" in decimal.
    QTest::newRow("up at $0A") << "$0A" << false << 3 << 1 << "11" << 3;
}

// The arrows step the count as it stands in the text, however it is written,
// and write the new count plainly.
void TestMatchSheet::arrows()
{
    QFETCH(QString, start);
    QFETCH(bool, typedStart);
    QFETCH(int, selected);
    QFETCH(int, clicks);
    QFETCH(QString, expectedText);
    QFETCH(int, expectedSelected);

    RunningProgram program;
    if (typedStart)
        typeCount(start);
    else
        pasteCount(start);
    // Makes sure the start text stands as given, so that the clicks really begin from the intended
    // notation.
    QCOMPARE(Form1->nmatches->text(), start);
    chooseMatch(selected);

    // The sign picks the arrow and the absolute value the number of clicks: -6 is six clicks down.
    for (int click = 0; click < qAbs(clicks); ++click) {
        if (clicks > 0)
            Form1->updown->stepUp();
        else
            Form1->updown->stepDown();
    }

    const int expectedCount = expectedText.toInt();
    QCOMPARE(Form1->nmatches->text(), expectedText);
    QCOMPARE(Form1->updown->position(), expectedCount);
    QCOMPARE(selectorEntries(), countEntries(expectedCount));
    QCOMPARE(selectedMatch(), expectedSelected);
    QCOMPARE(program.messageTexts(), QStringList());
}

// Passes the test class to the shared runner and returns its result as the exit status.
int main(int argc, char *argv[])
{
    return kelmtest::run<TestMatchSheet>(argc, argv);
}

#include "tst_matchsheet.moc"
