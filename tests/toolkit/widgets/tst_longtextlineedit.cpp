/*
 * Plays the same scripted keys, mouse moves, drops and input method events to a LongTextLineEdit
 * and to a plain QLineEdit, and demands that both look and answer alike. Each data row holds a
 * script of steps divided by blanks. takeStepsInBoth splits it, has take turn each step into
 * events for both edits, then compares a grabbed picture, the values read into Told and the cursor
 * rectangle before it goes on. QLineEdit is thus the reference, and no expected values are written
 * down here.
 */
#include "longtextlineedit.h"
#include "shownline.h"
#include "shelltestapplication.h"
#include "windowfont.h"

#include <QGuiApplication>
#include <QImage>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QStyleHints>
#include <QTest>

#include <limits>

using toolkit::LongTextLineEdit;

namespace {

// A text of names, umlauts, digits and punctuation of the given length.
QString namesText(int length)
{
    const QString names = QStringLiteral("Clan der Nachtfalken, Jörg der Zweite; Łukasz 12:7 ");
    QString text;
    while (text.size() < length)
        text += names;
    // The loop adds whole copies and so mostly overshoots; the cut gives the exact length, and a
    // length of 0 gives an empty text.
    return text.left(length);
}

// Long enough that the edit paints it itself.
QString longText()
{
    // The extra 2000 characters keep the text above wholeTextLength through steps that delete only
    // a few, such as "Backspace*40".
    return namesText(toolkit::ShownLine::wholeTextLength + 2000);
}

// An edit in a window of its own, so that each can hold the focus of its
// window while the other is active.
struct EditWindow
{
    explicit EditWindow(QWidget *created)
        : edit(created)
    {
        // The font is set on the window before the edit becomes its child, so the edit inherits
        // it, and both edits are drawn in the same font.
        window.setFont(toolkit::designedWindowFont(96));
        window.resize(160, 40);
        // From here the window owns the edit and deletes it with itself. Being a child before
        // show() is called, the edit is shown along with its window.
        edit->setParent(&window);
        edit->setGeometry(8, 8, 137, 21);
        window.show();
        QApplication::setActiveWindow(&window);
        edit->setFocus();
    }

    QImage shown()
    {
        QApplication::setActiveWindow(&window);
        return edit->grab().toImage();
    }

    QWidget window;
    QWidget *edit;
};

// One step a user takes: a key press such as "Shift+Left" or "A", repeated
// with "*n", or a click ("Click@x"), a double click ("DoubleClick@x") or a
// drag ("Drag@x1-x2") at those x in the edit.
void take(QWidget *edit, const QString &step)
{
    const QString action = step.section(QLatin1Char('*'), 0, 0);
    // "Left*60" gives the action "Left" and 60 times; without a star it is once. Only key presses
    // are repeated, the other kinds of step ignore the count.
    const int times = step.contains(QLatin1Char('*')) ? step.section(QLatin1Char('*'), 1).toInt() : 1;
    const int middle = edit->height() / 2;
    if (action.startsWith(QLatin1String("Click@"))) {
        QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(action.mid(6).toInt(), middle));
    } else if (action.startsWith(QLatin1String("DoubleClick@"))) {
        const QPoint at(action.mid(12).toInt(), middle);
        QTest::mouseClick(edit, Qt::LeftButton, {}, at);
        QTest::mouseDClick(edit, Qt::LeftButton, {}, at);
    } else if (action.startsWith(QLatin1String("Drag@"))) {
        // The two x are split at a comma, which leaves room for a minus sign: "Drag@100,-200"
        // presses at 100 and releases at -200, left of the edit.
        const QStringList ends = action.mid(5).split(QLatin1Char(','));
        QTest::mousePress(edit, Qt::LeftButton, {}, QPoint(ends.at(0).toInt(), middle));
        QTest::mouseMove(edit, QPoint(ends.at(1).toInt(), middle));
        QTest::mouseRelease(edit, Qt::LeftButton, {}, QPoint(ends.at(1).toInt(), middle));
    } else if (action.startsWith(QLatin1String("Drop@"))) {
        const QPointF at(action.mid(5).toInt(), middle);
        // The events keep only a pointer to this data. It may live on the stack because sendEvent
        // returns after the event is handled.
        QMimeData dropped;
        dropped.setText(QStringLiteral("Abgelegt"));
        // Enter, move and drop are sent straight to the edit in the order of a real drag, so no
        // drag session of the platform is needed.
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &dropped, Qt::LeftButton, {});
        QApplication::sendEvent(edit, &enter);
        QDragMoveEvent move(at.toPoint(), Qt::CopyAction, &dropped, Qt::LeftButton, {});
        QApplication::sendEvent(edit, &move);
        QDropEvent drop(at, Qt::CopyAction, &dropped, Qt::LeftButton, {});
        QApplication::sendEvent(edit, &drop);
    } else if (action == QLatin1String("Compose")) {
        // Preedit text is shown at the cursor but is not yet part of the edit's text.
        QInputMethodEvent composing(QStringLiteral("´"), {});
        QApplication::sendEvent(edit, &composing);
    } else if (action == QLatin1String("Commit")) {
        // An event with an empty preedit text ends the composing, and its commit string goes into
        // the text.
        QInputMethodEvent committing;
        committing.setCommitString(QStringLiteral("é"));
        QApplication::sendEvent(edit, &committing);
    } else {
        // What is none of the above is read as a key sequence: "Shift+Left" becomes the left key
        // with the Shift modifier.
        const QKeyCombination key = QKeySequence::fromString(action)[0];
        for (int time = 0; time < times; ++time)
            QTest::keyClick(edit, key.key(), key.keyboardModifiers());
    }
}

// What an edit tells of its text.
struct Told
{
    // A template, so that the two edits need no common base class beyond QWidget, only getters of
    // the same names.
    template<typename Edit>
    explicit Told(Edit *edit)
        : text(edit->text())
        , cursor(edit->cursorPosition())
        , selectionStart(edit->selectionStart())
        , selectedText(edit->selectedText())
    {
    }

    QString text;
    int cursor;
    // QLineEdit gives -1 here when nothing is selected, so the comparison also covers steps
    // without a selection.
    int selectionStart;
    QString selectedText;
};

} // namespace

class TestLongTextLineEdit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void showsAndMapsALongTextAsQLineEditDoes_data();
    void showsAndMapsALongTextAsQLineEditDoes();
    void showsATextAcrossTheLimitAsQLineEditDoes_data();
    void showsATextAcrossTheLimitAsQLineEditDoes();

private:
    // Not a slot, so QTest does not run it as a test of its own. A failed check returns only from
    // this function, so the tests call it last.
    void takeStepsInBoth(const QString &text, const QString &steps);
};

// A cursor that does not blink is shown in every picture taken.
void TestLongTextLineEdit::initTestCase()
{
    QGuiApplication::styleHints()->setCursorFlashTime(0);
}

// The same steps taken in this edit and in a plain QLineEdit, with the same
// long text, must show the same picture after every step: text, scrolling,
// selection and cursor. The positions that clicks and drags reach and the
// cursor rectangle given to input methods must agree too.
void TestLongTextLineEdit::showsAndMapsALongTextAsQLineEditDoes_data()
{
    QTest::addColumn<QString>("steps");
    // Without steps only the state right after setText is compared, which leaves the cursor behind
    // the last character.
    QTest::newRow("cursor at the end") << QString();
    QTest::newRow("to the start") << QStringLiteral("Home");
    QTest::newRow("back from the end") << QStringLiteral("Left*60");
    QTest::newRow("forward from the start") << QStringLiteral("Home Right*70");
    QTest::newRow("back across the left edge") << QStringLiteral("Home Right*70 Left*50");
    QTest::newRow("a word back") << QStringLiteral("Ctrl+Left*3");
    QTest::newRow("selection leaving the view") << QStringLiteral("Home Right*20 Shift+Right*40");
    QTest::newRow("selection back to the start") << QStringLiteral("Home Right*30 Shift+Left*30");
    QTest::newRow("everything selected") << QStringLiteral("Ctrl+A");
    // The blank is written as the key name Space, since a blank in the script divides steps.
    QTest::newRow("typing at the end") << QStringLiteral("A B Space C");
    QTest::newRow("deleting at the start") << QStringLiteral("Home Delete*3");
    QTest::newRow("deleting back to the view's edge") << QStringLiteral("Backspace*40");
    QTest::newRow("clicks") << QStringLiteral("Home Right*40 Click@30 Click@100 Click@3");
    QTest::newRow("double click selects a word") << QStringLiteral("Home Right*40 DoubleClick@60");
    QTest::newRow("drag inside") << QStringLiteral("Home Right*90 Drag@20,110");
    QTest::newRow("drag past the right edge") << QStringLiteral("Home Drag@20,300 Drag@40,300");
    QTest::newRow("drag past the left edge") << QStringLiteral("Drag@100,-200");
    QTest::newRow("drop") << QStringLiteral("Home Right*90 Drop@50 Drop@120");
    QTest::newRow("composing") << QStringLiteral("Home Right*90 Compose Commit Right*5 Compose Commit");
    QTest::newRow("far forward from the start") << QStringLiteral("Home Right*3200 Left*40");
    // Many short steps instead of one "Right*4900", because the edits are compared after each
    // step, here after every seven characters.
    QTest::newRow("walking right through the text")
        << QStringLiteral("Home") + QStringLiteral(" Right*7").repeated(700);
    QTest::newRow("walking left through the text") << QStringLiteral(" Left*9").repeated(700);
    QTest::newRow("far back from the end") << QStringLiteral("Left*3000 Right*60");
    QTest::newRow("word moves far") << QStringLiteral("Home Ctrl+Right*700 Ctrl+Left*20");
    // With n characters the anchor stands at n - 30: the selection first reaches back to 0, then
    // starts at 5, and at last covers the final 30 characters.
    QTest::newRow("selecting far") << QStringLiteral("Left*30 Shift+Home Shift+Right*5 Shift+End");
    QTest::newRow("typing over a wide selection") << QStringLiteral("Home Right*10 Shift+End A B");
    QTest::newRow("deleting a wide selection") << QStringLiteral("Left*20 Shift+Home Backspace");
    QTest::newRow("undo and redo") << QStringLiteral(
        "Left*100 A B Backspace Ctrl+Z Ctrl+Z Ctrl+Shift+Z Ctrl+A Delete Ctrl+Z");
    QTest::newRow("copy and paste") << QStringLiteral("Home Shift+Right*30 Ctrl+C End Ctrl+V Ctrl+Z");
    // A click at the place of a double click counts as the third one if it comes within the double
    // click interval. The typed letter then replaces the whole text.
    QTest::newRow("triple click selects all") << QStringLiteral("Home DoubleClick@60 Click@60 A");
}

void TestLongTextLineEdit::showsAndMapsALongTextAsQLineEditDoes()
{
    QFETCH(QString, steps);
    takeStepsInBoth(longText(), steps);
}

// A text that edits make longer or shorter than the length from which the
// edit takes the text over shows as in QLineEdit, before and after.
void TestLongTextLineEdit::showsATextAcrossTheLimitAsQLineEditDoes_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("steps");
    const int limit = toolkit::ShownLine::wholeTextLength;
    // The lengths go from limit - 5 to limit + 15 after the first typing and to limit + 20 after
    // the second.
    QTest::newRow("typed beyond the limit") << limit - 5 << QStringLiteral("Left*30 A*20 Right*3 B*5");
    QTest::newRow("deleted below the limit") << limit + 5 << QStringLiteral("Left*30 Backspace*20 Left*4");
    // Pasting 20 characters leads to limit + 15, and the undo leads back to limit - 5, so the
    // limit is crossed both ways.
    QTest::newRow("pasted beyond the limit")
        << limit - 5 << QStringLiteral("Home Shift+Right*20 Ctrl+C End Ctrl+V Left*5 Ctrl+Z");
    // Cutting the 20 characters before the last three takes the length from limit + 5 to limit -
    // 15.
    QTest::newRow("cut below the limit") << limit + 5 << QStringLiteral("Left*3 Shift+Left*20 Ctrl+X Left*7");
}

void TestLongTextLineEdit::showsATextAcrossTheLimitAsQLineEditDoes()
{
    QFETCH(int, length);
    QFETCH(QString, steps);
    takeStepsInBoth(namesText(length), steps);
}

void TestLongTextLineEdit::takeStepsInBoth(const QString &text, const QString &steps)
{
    auto *ourEdit = new LongTextLineEdit;
    auto *theirEdit = new QLineEdit;
    // By default QLineEdit cuts its text at 32767 characters; with that limit out of the way both
    // edits hold the same text.
    theirEdit->setMaxLength(std::numeric_limits<int>::max());
    EditWindow ours(ourEdit);
    EditWindow theirs(theirEdit);
    ourEdit->setText(text);
    theirEdit->setText(text);

    // The added first step takes no action, so the untouched edits are compared before the script
    // begins. Skipping empty parts allows scripts that begin with a blank.
    const QStringList taken = (QStringLiteral("Start ") + steps).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &step : taken) {
        if (step != QLatin1String("Start")) {
            take(ours.edit, step);
            take(theirs.edit, step);
        }
        const QImage oursShown = ours.shown();
        const QImage theirsShown = theirs.shown();
        // The picture is checked first, and the message names the step after which the two edits
        // part.
        QVERIFY2(oursShown == theirsShown, qPrintable(QStringLiteral("differs after ") + step));
        const Told oursTold(ourEdit);
        const Told theirsTold(theirEdit);
        QCOMPARE(oursTold.text, theirsTold.text);
        QCOMPARE(oursTold.cursor, theirsTold.cursor);
        QCOMPARE(oursTold.selectionStart, theirsTold.selectionStart);
        QCOMPARE(oursTold.selectedText, theirsTold.selectedText);
        // Each rectangle is in its edit's own coordinates; they can be compared directly because
        // both edits have the same geometry.
        QCOMPARE(ours.edit->inputMethodQuery(Qt::ImCursorRectangle).toRect(),
                 theirs.edit->inputMethodQuery(Qt::ImCursorRectangle).toRect());
    }
}

int main(int argc, char *argv[])
{
    return kelmtest::runInShell<TestLongTextLineEdit>(argc, argv);
}

#include "tst_longtextlineedit.moc"
