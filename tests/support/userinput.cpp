/*
 * Plays a user at the main window by sending events to its controls. Small steps build up to whole
 * entries: typeText() feeds the functions that replace an edit's text, and enterMatch() combines
 * those with stepTo() to fill one match. The functions that name no widget work on Form1, which
 * must exist by then.
 */
#include "userinput.h"

#include "longtextlineedit.h"

#include "umain.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QTest>

namespace kelmtest {

void pressKey(QWidget *widget, int key, const QString &text, Qt::KeyboardModifiers modifiers)
{
    // Both events go straight to the widget, and each is handled before sendEvent() returns, so
    // they can live on the stack.
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(widget, &release);
}

void typeText(QWidget *widget, const QString &text)
{
    for (const QChar character : text) {
        // keyClick() finds the key for an ASCII character only. So "a" (97) goes that way, while
        // "ü" (252) is sent as an unknown key that carries the text.
        if (character.unicode() < 128)
            QTest::keyClick(widget, char(character.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(character), Qt::NoModifier);
    }
}

void typeInto(toolkit::LongTextLineEdit *edit, const QString &text)
{
    QTest::mouseClick(edit, Qt::LeftButton);
    // Where the click puts the cursor depends on the text, so End comes first; Shift+Home then
    // selects all of it back to the start.
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClick(edit, Qt::Key_Home, Qt::ShiftModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    typeText(edit, text);
}

void pasteInto(toolkit::LongTextLineEdit *edit, const QString &text)
{
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QApplication::clipboard()->setText(text);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
}

void enterThreeMatches()
{
    enterMatch(1, {true, QStringLiteral("anna,bert"), QStringLiteral("carl,dora"), QStringLiteral("Nord"),
                   QStringLiteral("2:1")});
    enterMatch(2, {false, QStringLiteral("emil"), QStringLiteral("fritz"), QStringLiteral("Ost"),
                   QStringLiteral("1:0")});
    enterMatch(3, {false, QStringLiteral("gustav"), QStringLiteral("hanna"), QStringLiteral("West"),
                   QStringLiteral("0:2")});
}

void pasteWarOfTroublesomeCharacters()
{
    pasteInto(Form1->liga, QStringLiteral("Nord\u00A0Cup"));
    pasteInto(Form1->clan1, QStringLiteral("Wei\u00ADsse"));
    pasteInto(Form1->clan2, QStringLiteral("A\u2028B\u2029C"));
    typeMatchCount(1);
    pasteInto(Form1->c1p, QStringLiteral("anna\rbert,carl"));
    pasteInto(Form1->c2p, QStringLiteral("dora\nemil"));
    pasteInto(Form1->mapse, QStringLiteral("Ost\r\nWest"));
    pasteInto(Form1->scoree, QStringLiteral("\uFDD0"
                                            "2:1\uFDD1"));
}

void typeMatchCount(int count)
{
    // The old count stays selected until the first digit replaces it, so the edit is not empty in
    // between.
    QTest::keyClick(Form1->nmatches, Qt::Key_End);
    QTest::keyClick(Form1->nmatches, Qt::Key_Home, Qt::ShiftModifier);
    typeText(Form1->nmatches, QString::number(count));
}

void typeHeader(const QString &liga, const QString &clan1, const QString &clan2)
{
    typeInto(Form1->liga, liga);
    typeInto(Form1->clan1, clan1);
    typeInto(Form1->clan2, clan2);
}

void choose(QComboBox *comboBox, int index)
{
    comboBox->showPopup();
    QAbstractItemView *list = comboBox->view();
    // Starting from the first entry makes the number of Down presses equal the index, whatever was
    // selected before.
    QTest::keyClick(list, Qt::Key_Home);
    for (int step = 0; step < index; ++step)
        QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
}

void stepTo(QComboBox *comboBox, int index)
{
    QTest::keyClick(comboBox, Qt::Key_Home);
    for (int step = 0; step < index; ++step)
        QTest::keyClick(comboBox, Qt::Key_Down);
}

void enterMatch(int number, const report::MatchRow &row)
{
    // The match comes first, because the edits store what is typed in the slot of the match
    // chosen. Numbers count from 1 and entries from 0, so match 3 is index 2: Home, then Down
    // twice.
    stepTo(Form1->matchnr, number - 1);
    stepTo(Form1->artmatch, row.is2on2 ? 1 : 0);
    typeInto(Form1->c1p, row.players1);
    typeInto(Form1->c2p, row.players2);
    typeInto(Form1->mapse, row.maps);
    typeInto(Form1->scoree, row.scores);
}

} // namespace kelmtest
