/*
 * Performs a long run of random user actions on the main window and mirrors them in a model that
 * works out what the window should then show. The user draws an action from a seeded generator,
 * sends keys, pastes or arrow steps to the widgets of Form1, and reports to the model what should
 * have changed. The test loop then asks the model for the first difference and fails with seed,
 * step and action. Positions and indices are drawn from the model's state, so an action makes
 * sense while window and model agree, and the loop ends at the first difference. Form1 must exist
 * before the first action.
 */
#include "forms.h"
#include "testapplication.h"
#include "umain.h"
#include "userinput.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QRandomGenerator>
#include <QTest>

#include <array>
#include <limits>
#include <optional>

using kelmtest::RunningProgram;
using kelmtest::choose;
using kelmtest::pressKey;
using kelmtest::ShownMessage;

namespace {

// A fixed default keeps runs without the environment variable repeatable.
constexpr quint32 defaultSeed = 20240611;
constexpr int defaultSteps = 4000;

// One slot more than the highest count: with 99 matches the selector reaches slots 0 to 98. Slot
// 99 cannot be chosen, but differenceFrom still checks that it stays empty.
constexpr int slotCount = 100;
constexpr int lowestCount = 1;
constexpr int highestCount = 99;

// The order is the field index used throughout: the texts of a slot, both editor arrays and the
// row read back in differenceFrom must follow it.
const char *const fieldNames[] = {"Spieler (Clan 1)", "Spieler (Clan 2)", "Maps", "Score"};

// The count text read as a signed 32-bit integer: blanks in front, then a
// decimal number with an optional sign, or a hexadecimal one after "$", "x",
// "X", "0x" or "0X"; nothing after the digits.
std::optional<qint64> countValue(const QString &text)
{
    QStringView rest(text);
    while (rest.startsWith(QLatin1Char(' ')))
        rest = rest.mid(1);

    // A plain leading zero is no prefix, so "012" is decimal 12, while "0x12" is 18.
    int base = 10;
    for (const char *prefix : {"0x", "0X", "$", "x", "X"}) {
        if (rest.startsWith(QLatin1String(prefix))) {
            base = 16;
            rest = rest.mid(qstrlen(prefix));
            break;
        }
    }
    // A sign counts in decimal alone. "$-5" fails in the digit loop because "-" is no digit, and
    // "-$5" fails there because of the "$".
    bool negative = false;
    if (base == 10 && (rest.startsWith(QLatin1Char('+')) || rest.startsWith(QLatin1Char('-')))) {
        negative = rest.startsWith(QLatin1Char('-'));
        rest = rest.mid(1);
    }
    // Catches blanks alone and a sign or prefix without digits, such as "+" or "0x".
    if (rest.isEmpty())
        return std::nullopt;

    // The value saturates here, so a digit run of any length cannot overflow 64 bits. The limit
    // has to be max + 2: with max + 1, "-99999999999" would saturate to 2147483648 and, negated,
    // pass as the lowest int. Now it becomes -2147483649 and is rejected.
    constexpr qint64 beyondEveryCount = qint64(std::numeric_limits<int>::max()) + 2;
    qint64 value = 0;
    for (const QChar character : rest) {
        const int digit
            = QStringLiteral("0123456789abcdef").indexOf(character.toLower(), 0, Qt::CaseSensitive);
        // The position in the digit string is the digit's value, so comparing it with base rejects
        // the "e" of "1e3" (14) in decimal but accepts it after "$".
        if (character.unicode() > 127 || digit < 0 || digit >= base)
            return std::nullopt;
        value = qMin(value * base + digit, beyondEveryCount);
    }
    if (negative)
        value = -value;
    // Hexadecimal values do not wrap to negative ones: "$7FFFFFFF" is accepted, "$FFFFFFFF" is out
    // of range.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return value;
}

// Expected content of one match; the defaults, empty texts and not 2on2, are also what the model
// expects at the start.
struct MatchSlot
{
    bool is2on2 = false;
    std::array<QString, 4> texts;
};

// What the match sheet should show after each user action, worked out from
// the rules of the store and of the count alone.
class SheetModel
{
public:
    // Edits go straight into the selected slot, so matchChosen has nothing to save when the
    // selection moves.
    void textEdited(int field, const QString &text) { store[selected].texts[field] = text; }
    void kindChosen(int index) { store[selected].is2on2 = index == 1; }
    void matchChosen(int index) { selected = index; }

    void countEdited(const QString &text)
    {
        // An emptied count becomes "1" at once and is then handled like typed text.
        countText = text.isEmpty() ? QStringLiteral("1") : text;
        const std::optional<qint64> value = countValue(countText);
        // Unreadable text stays in the edit and costs one error box; count, arrow position and
        // selection keep their former values.
        if (!value) {
            errors << QStringLiteral("'%1' ist kein gültiger Integerwert.").arg(countText);
            return;
        }
        // The text is rewritten just when it is out of range: "120" becomes "99" and "0" becomes
        // "1", while "007" and "$1A" stay as they are with counts 7 and 26.
        if (*value > highestCount)
            countText = QString::number(highestCount);
        else if (*value < lowestCount)
            countText = QString::number(lowestCount);
        // Bounding before the cast keeps the value within int. Slots beyond a smaller count are
        // not cleared, so their content must reappear when the count grows again.
        count = int(qBound(qint64(lowestCount), *value, qint64(highestCount)));
        position = count;
        // Indices start at 0: if the count drops to 4, selected index 4 no longer exists and falls
        // back to the first match, while index 3 stays.
        if (selected >= count)
            selected = 0;
    }

    // step is +1 for the up arrow, -1 for the down arrow.
    void arrowClicked(int step)
    {
        // The range check uses the arrow position and comes before the text is read. With the
        // arrows at 99 and the text "abc", an up click therefore expects no error box.
        const int requested = position + step;
        if (requested < lowestCount || requested > highestCount)
            return;
        const std::optional<qint64> value = countValue(countText);
        if (!value) {
            errors << QStringLiteral("'%1' ist kein gültiger Integerwert.").arg(countText);
            // Whether the failed click still moves the position is up to the
            // arrows; either outcome is accepted.
            steppedPosition = requested;
            return;
        }
        if ((step > 0 && *value == highestCount) || (step < 0 && *value == lowestCount))
            return;
        // The step starts from the value of the text, and the result is written back in plain
        // decimal: "$1A" stepped up becomes "27".
        countEdited(QString::number(*value + step));
    }

    // Compares the window with the model; an empty result means they agree.
    QString differenceFrom(const std::vector<ShownMessage> &shown)
    {
        // Settles the outcome left open by a failed arrow click: if the arrows did move, the model
        // follows, otherwise the old position is checked below. The reset limits this tolerance to
        // one comparison, so this method changes the model and has to run after each action.
        if (steppedPosition && Form1->updown->position() == *steppedPosition)
            position = *steppedPosition;
        steppedPosition.reset();

        if (Form1->nmatches->text() != countText)
            return QStringLiteral("count text is '%1', expected '%2'")
                .arg(Form1->nmatches->text(), countText);
        if (Form1->updown->position() != position)
            return QStringLiteral("arrows stand at %1, expected %2")
                .arg(Form1->updown->position())
                .arg(position);
        // Checked before the entries are read, so the loop below stays within the selector.
        if (Form1->matchnr->count() != count)
            return QStringLiteral("selector holds %1 entries, expected %2")
                .arg(Form1->matchnr->count())
                .arg(count);
        for (int index = 0; index < count; ++index) {
            if (Form1->matchnr->itemText(index) != QString::number(index + 1))
                return QStringLiteral("selector entry %1 is '%2'")
                    .arg(index)
                    .arg(Form1->matchnr->itemText(index));
        }
        // The selection comes before the editors, because their expected texts are those of the
        // selected slot.
        if (Form1->matchnr->currentIndex() != selected)
            return QStringLiteral("match %1 selected, expected %2")
                .arg(Form1->matchnr->currentIndex() + 1)
                .arg(selected + 1);

        const toolkit::LabeledEdit *const editors[] = {Form1->c1p, Form1->c2p, Form1->mapse, Form1->scoree};
        for (int field = 0; field < 4; ++field) {
            if (editors[field]->text() != store[selected].texts[field])
                return QStringLiteral("editor %1 shows '%2', expected '%3'")
                    .arg(QLatin1String(fieldNames[field]), editors[field]->text(),
                         store[selected].texts[field]);
        }
        // Works because the kind's index is 1 for 2on2 and 0 otherwise, as in kindChosen.
        if (Form1->artmatch->currentIndex() != int(store[selected].is2on2))
            return QStringLiteral("kind shows %1").arg(Form1->artmatch->currentText());

        // Covers slots beyond the count and those not selected, so an edit stored in the wrong
        // slot is noticed even if the editors look right.
        for (int slot = 0; slot < slotCount; ++slot) {
            const report::MatchRow row = Form1->matchSlot(slot);
            const std::array<QString, 4> stored = {row.players1, row.players2, row.maps, row.scores};
            for (int field = 0; field < 4; ++field) {
                if (stored[field] != store[slot].texts[field])
                    return QStringLiteral("slot %1 holds '%2' as %3, expected '%4'")
                        .arg(slot)
                        .arg(stored[field], QLatin1String(fieldNames[field]), store[slot].texts[field]);
            }
            if (row.is2on2 != store[slot].is2on2)
                return QStringLiteral("slot %1 holds the wrong kind").arg(slot);
        }

        // Both lists grow over the whole run, so earlier messages are compared again. The sizes
        // must match first, or shown[index] could run past its end.
        if (shown.size() != size_t(errors.size()))
            return QStringLiteral("%1 error boxes shown, expected %2").arg(shown.size()).arg(errors.size());
        for (qsizetype index = 0; index < errors.size(); ++index) {
            if (shown[index].text != errors[index] || !shown[index].errorIcon)
                return QStringLiteral("error box %1 reads '%2', expected '%3'")
                    .arg(index)
                    .arg(shown[index].text, errors[index]);
        }
        return QString();
    }

    std::array<MatchSlot, slotCount> store;
    // These starting values are compared with the window at step 0, before any action.
    QString countText = QStringLiteral("5");
    int count = 5;
    int position = 5;
    int selected = 0;
    QStringList errors;

private:
    // Set by an arrow click on unreadable text, and empty again after the next comparison.
    std::optional<int> steppedPosition;
};

// Printable ASCII goes through QTest's own key table, which knows no other
// characters.
void typeCharacter(QWidget *widget, QChar character)
{
    // Control characters such as 0x1b and letters such as "ä" take the second way, with the
    // character passed along as text.
    if (character.unicode() >= 32 && character.unicode() < 127)
        QTest::keyClick(widget, char(character.unicode()));
    else
        pressKey(widget, Qt::Key_unknown, QString(character));
}

// Makes blanks visible in a failure message, for instance when "12 " was pasted.
QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// A user acting at random on the match sheet, mirrored step by step in the model.
class RandomUser
{
public:
    // The same seed repeats a run as long as the number and order of draws stay the same; one
    // added draw changes the actions after it.
    explicit RandomUser(quint32 seed)
        : m_random(seed)
    {
    }

    // Performs one action and describes it.
    QString act()
    {
        // The bounds are cumulative percentages: 26 is 26 %, the next 36 adds 10 %, and the last
        // branch keeps the 12 % from 88 to 99. Deleting or clearing in an empty editor turns into
        // typing, so typing is somewhat more frequent.
        const int choice = int(m_random.bounded(100));
        if (choice < 26)
            return typeIntoEditor();
        if (choice < 36)
            return deleteInEditor();
        if (choice < 38)
            return clearEditor();
        if (choice < 48)
            return chooseMatch();
        if (choice < 53)
            return chooseKind();
        if (choice < 63)
            return typeCountDigit();
        if (choice < 70)
            return deleteInCount();
        if (choice < 74)
            return typeSwallowedCharacter();
        if (choice < 80)
            return replaceCountByDigit();
        if (choice < 88)
            return pasteIntoCount();
        return clickArrow();
    }

    SheetModel model;

private:
    toolkit::LabeledEdit *editor(int field) const
    {
        toolkit::LabeledEdit *const editors[] = {Form1->c1p, Form1->c2p, Form1->mapse, Form1->scoree};
        return editors[field];
    }

    QString currentText(int field) const { return model.store[model.selected].texts[field]; }

    // Both ends are included: a text of length 3 gives carets 0 to 3, the last one behind the
    // final character.
    int position(int length) { return int(m_random.bounded(length + 1)); }

    // Repeating a character in the string raises its chance. The string must not be empty.
    QChar pick(const QString &characters) { return characters.at(m_random.bounded(int(characters.size()))); }

    QString typeIntoEditor()
    {
        const int field = int(m_random.bounded(4));
        QString text = currentText(field);
        const int caret = position(text.size());
        const QChar character = pick(QStringLiteral("abcxyzABCÄöüßŁ 0123456789,.:-_"));
        editor(field)->setCursorPosition(caret);
        typeCharacter(editor(field), character);
        // insert changes the local copy and returns it, so the model receives the complete new
        // text.
        model.textEdited(field, text.insert(caret, character));
        return QStringLiteral("type '%1' at %2 into %3")
            .arg(character)
            .arg(caret)
            .arg(QLatin1String(fieldNames[field]));
    }

    QString deleteInEditor()
    {
        const int field = int(m_random.bounded(4));
        QString text = currentText(field);
        if (text.isEmpty())
            return typeIntoEditor();
        toolkit::LabeledEdit *edit = editor(field);
        const bool backspace = m_random.bounded(2) == 0;
        // Backspace removes the character before the caret and needs 1 to length; Delete removes
        // the one behind it and needs 0 to length - 1. In "abc", Backspace at 3 and Delete at 2
        // both remove the "c".
        const int caret
            = backspace ? 1 + int(m_random.bounded(text.size())) : int(m_random.bounded(text.size()));
        edit->setCursorPosition(caret);
        QTest::keyClick(edit, backspace ? Qt::Key_Backspace : Qt::Key_Delete);
        model.textEdited(field, text.remove(backspace ? caret - 1 : caret, 1));
        return QStringLiteral("%1 at %2 in %3")
            .arg(QLatin1String(backspace ? "Backspace" : "Delete"))
            .arg(caret)
            .arg(QLatin1String(fieldNames[field]));
    }

    QString clearEditor()
    {
        const int field = int(m_random.bounded(4));
        if (currentText(field).isEmpty())
            return typeIntoEditor();
        toolkit::LabeledEdit *edit = editor(field);
        // End followed by Shift+Home selects the whole text, so a single Delete empties the
        // editor.
        QTest::keyClick(edit, Qt::Key_End);
        QTest::keyClick(edit, Qt::Key_Home, Qt::ShiftModifier);
        QTest::keyClick(edit, Qt::Key_Delete);
        model.textEdited(field, QString());
        return QStringLiteral("clear %1").arg(QLatin1String(fieldNames[field]));
    }

    QString chooseMatch()
    {
        // Bounded by the model's count, so the entry exists; it may be the match already selected,
        // which must change nothing.
        const int index = int(m_random.bounded(model.count));
        choose(Form1->matchnr, index);
        model.matchChosen(index);
        return QStringLiteral("choose match %1").arg(index + 1);
    }

    QString chooseKind()
    {
        const int index = int(m_random.bounded(2));
        choose(Form1->artmatch, index);
        model.kindChosen(index);
        return QStringLiteral("choose kind %1").arg(Form1->artmatch->itemText(index));
    }

    QString typeCountDigit()
    {
        QString text = model.countText;
        const int caret = position(text.size());
        // Zero has four chances in 13, which favours leading zeros and counts that fall below 1 or
        // rise above 99.
        const QChar digit = pick(QStringLiteral("0000123456789"));
        Form1->nmatches->setCursorPosition(caret);
        typeCharacter(Form1->nmatches, digit);
        model.countEdited(text.insert(caret, digit));
        return QStringLiteral("type %1 at %2 into the count").arg(digit).arg(caret);
    }

    // The count text is never empty: an empty text is replaced at once.
    QString deleteInCount()
    {
        QString text = model.countText;
        const bool backspace = m_random.bounded(2) == 0;
        // Relies on the text not being empty, as bounded needs a positive limit.
        const int caret
            = backspace ? 1 + int(m_random.bounded(text.size())) : int(m_random.bounded(text.size()));
        Form1->nmatches->setCursorPosition(caret);
        if (backspace)
            pressKey(Form1->nmatches, Qt::Key_Backspace, QStringLiteral("\b"));
        else
            pressKey(Form1->nmatches, Qt::Key_Delete, QStringLiteral("\x7f"));
        // Removing the sole character of "5" passes an empty text to countEdited, which expects
        // "1" afterwards.
        model.countEdited(text.remove(backspace ? caret - 1 : caret, 1));
        return QStringLiteral("%1 at %2 in the count")
            .arg(QLatin1String(backspace ? "Backspace" : "Delete"))
            .arg(caret);
    }

    // Ctrl+V arrives as character 22 and would paste the clipboard if it
    // passed the key filter.
    QString typeSwallowedCharacter()
    {
        // No branch here tells the model anything: text, count and the number of error boxes must
        // all stay as they were.
        const int caret = position(model.countText.size());
        Form1->nmatches->setCursorPosition(caret);
        if (m_random.bounded(8) == 0) {
            pressKey(Form1->nmatches, Qt::Key_V, QStringLiteral("\x16"), Qt::ControlModifier);
            return QStringLiteral("Ctrl+V at %1 in the count").arg(caret);
        }
        // Holds characters that countValue accepts in pasted text, such as "$", "x" and "+", and
        // two that are no ASCII digits: U+FF15 is a fullwidth five, and U+0135 has the same low
        // byte as "5".
        const QChar character = pick(QStringLiteral("aZxX $+-.,ä\uff15\u0135\x1b"));
        typeCharacter(Form1->nmatches, character);
        // Reports the character's code, since some of the characters are not printable.
        return QStringLiteral("type character %1 at %2 into the count").arg(character.unicode()).arg(caret);
    }

    QString replaceCountByDigit()
    {
        const QChar digit = pick(QStringLiteral("0123456789"));
        QTest::keyClick(Form1->nmatches, Qt::Key_End);
        QTest::keyClick(Form1->nmatches, Qt::Key_Home, Qt::ShiftModifier);
        typeCharacter(Form1->nmatches, digit);
        // The digit replaces the selection, so the text does not pass through an empty state; "0"
        // still ends as "1". Typing the digit that already stands there is harmless, because a
        // digit adds no error.
        model.countEdited(digit);
        return QStringLiteral("select the count and type %1").arg(digit);
    }

    QString pasteText()
    {
        // Covers unreadable texts, signs, prefixes and the limits. "0x63" is exactly 99, "0X64" is
        // 100 and becomes "99"; "2147483647" is also cut to "99", but "2147483648" is no int and
        // gives an error.
        static const QStringList samples = {
            QStringLiteral("abc"),         QStringLiteral("12 "),        QStringLiteral("+"),
            QStringLiteral("-"),           QStringLiteral("$"),          QStringLiteral("0x"),
            QStringLiteral(" "),           QStringLiteral("  7"),        QStringLiteral("$1A"),
            QStringLiteral("0x63"),        QStringLiteral("0X64"),       QStringLiteral("x0a"),
            QStringLiteral("+8"),          QStringLiteral("-0"),         QStringLiteral("-5"),
            QStringLiteral("2147483647"),  QStringLiteral("2147483648"), QStringLiteral("-2147483648"),
            QStringLiteral("-2147483649"), QStringLiteral("0000000007"), QStringLiteral("$7FFFFFFF"),
            QStringLiteral("9 9"),         QStringLiteral("1e3"),        QStringLiteral("\uff15"),
            QStringLiteral("000"),         QStringLiteral("42"),         QStringLiteral("3"),
        };
        switch (m_random.bounded(3)) {
        case 0:
            return samples.at(m_random.bounded(int(samples.size())));
        case 1: {
            // Mostly short counts, now and then a long run of digits.
            int length = 1 + int(m_random.bounded(m_random.bounded(4) == 0 ? 12 : 2));
            QString digits;
            for (; length > 0; --length)
                digits += pick(QStringLiteral("00123456789"));
            return digits;
        }
        default: {
            QString mixture;
            // One to four characters, some of which form a number, like "$1F", and some not, like
            // "1-2".
            for (int length = 1 + int(m_random.bounded(4)); length > 0; --length)
                mixture += pick(QStringLiteral("0123456789 +-$xXaF"));
            return mixture;
        }
        }
    }

    // Pastes through the context menu, over the whole text or at the caret.
    // Pasting the very text that stands there is left out: whether that
    // counts as a change is the edit's affair.
    QString pasteIntoCount()
    {
        const QString pasted = pasteText();
        QString text = model.countText;
        // When the pasted text equals the current one, the paste goes in at the caret instead,
        // which does change the text because pasteText returns at least one character.
        const bool whole = m_random.bounded(2) == 0 && pasted != text;
        QGuiApplication::clipboard()->setText(pasted);
        if (whole) {
            Form1->nmatches->selectAll();
            Form1->nmatches->paste();
            model.countEdited(pasted);
            return QStringLiteral("paste %1 over the count").arg(quoted(pasted));
        }
        const int caret = position(text.size());
        Form1->nmatches->setCursorPosition(caret);
        Form1->nmatches->paste();
        // The model judges the combined text, not the pasted part: "42" behind "5" gives "542" and
        // so "99", while "-5" at 1 in "12" gives "1-52" and an error.
        model.countEdited(text.insert(caret, pasted));
        return QStringLiteral("paste %1 at %2 into the count").arg(quoted(pasted)).arg(caret);
    }

    QString clickArrow()
    {
        const bool up = m_random.bounded(2) == 0;
        if (up)
            Form1->updown->stepUp();
        else
            Form1->updown->stepDown();
        // Reported at the ends of the range too; arrowClicked decides whether the step has an
        // effect.
        model.arrowClicked(up ? 1 : -1);
        return up ? QStringLiteral("up arrow") : QStringLiteral("down arrow");
    }

    QRandomGenerator m_random;
};

quint32 seedFromEnvironment()
{
    bool valid = false;
    const quint32 seed = qEnvironmentVariable("KELM_RANDOM_SEED").toUInt(&valid);
    // An unset, unreadable or too large value gives the default, whereas 0 is a valid seed.
    return valid ? seed : defaultSeed;
}

int stepsFromEnvironment()
{
    bool valid = false;
    const int steps = qEnvironmentVariableIntValue("KELM_RANDOM_STEPS", &valid);
    // Zero and negative numbers also fall back to the default, so at least one action is
    // performed.
    return valid && steps > 0 ? steps : defaultSteps;
}

} // namespace

// Drives the main window with thousands of random user actions on the match
// editors, the selector, the count edit and the arrows, and compares after
// each one the whole match sheet with a model of it. KELM_RANDOM_SEED and
// KELM_RANDOM_STEPS override the seed and the number of actions.
class TestMatchSheetRandom : public QObject
{
    Q_OBJECT

private slots:
    void randomActionsAgreeWithTheModel();
};

void TestMatchSheetRandom::randomActionsAgreeWithTheModel()
{
    const quint32 seed = seedFromEnvironment();
    const int steps = stepsFromEnvironment();
    // Logged before anything else happens, so the seed is known even if the run breaks off without
    // a failure message.
    qInfo("seed %u, %d actions", seed, steps);

    // Must come before the first use of Form1 and outlive the loop, which reads the collected
    // messages from it.
    RunningProgram program;
    RandomUser user(seed);
    Form1->nmatches->setFocus();

    QString action = QStringLiteral("start");
    // Step 0 compares the starting state without an action, so 4000 actions make 4001 comparisons.
    for (int step = 0; step <= steps; ++step) {
        if (step > 0)
            action = user.act();
        const QString difference = user.model.differenceFrom(program.modal.messages);
        if (!difference.isEmpty()) {
            // QFAIL leaves the function, so no further action is drawn from a model that has
            // parted from the window.
            QFAIL(qPrintable(
                QStringLiteral("seed %1, step %2, %3: %4").arg(seed).arg(step).arg(action, difference)));
        }
    }
}

int main(int argc, char *argv[])
{
    return kelmtest::run<TestMatchSheetRandom>(argc, argv);
}

#include "tst_matchsheet_random.moc"
