#include "memo.h"
#include "memotext.h"
#include "shelltestapplication.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QStyleHints>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <functional>
#include <optional>
#include <vector>

// The text area against a stock read-only QPlainTextEdit of the same size
// and font given the same lines: the same random keys, clicks, drags and
// wheel turns go to each, and after every step both must show the same
// cursor, selection, place of the cursor on the screen and focus, and put
// the same on the clipboard. The text area differs on purpose in what it
// copies: the held text, a line end as CR LF, a no-break space and a line
// separator as themselves, where Qt's copies LF, a blank and LF. Lines stay
// shorter than the text area's longest paragraph, since it breaks longer
// ones where Qt's does not, and hold none of the characters it shows
// otherwise than Qt's (see memo.h).
//
// KELM_RANDOM_SEED sets the seed, KELM_DIFFERENTIAL_SECONDS how long it
// runs (3 seconds by default).
namespace {

constexpr quint32 defaultSeed = 20270102;
constexpr int defaultSeconds = 3;
constexpr int stepsPerSequence = 60;
const QSize areaSize(585, 265);

// One user action, applied the same way to either window.
struct Action
{
    QString name;
    std::function<void(QWidget *window, QWidget *area)> apply;
};

// The window a text area or the stock edit stands in: the control above a
// button, so that Tab has somewhere to go.
struct Window
{
    explicit Window(QWidget *area)
    {
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        area->setFixedSize(areaSize);
        layout->addWidget(area);
        layout->addWidget(new QPushButton(QStringLiteral("Fenster Schließen")));
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            qFatal("the window of the control did not become active");
    }

    QWidget window;
};

// What the user can see of one control after a step.
struct Seen
{
    int cursor = 0;
    int selectionStart = 0;
    int selectionEnd = 0;
    QPoint cursorPlace;
    bool focused = false;
    QString clipboard;
    QString selectionClipboard;

    bool operator==(const Seen &other) const
    {
        return cursor == other.cursor && selectionStart == other.selectionStart
               && selectionEnd == other.selectionEnd && cursorPlace == other.cursorPlace
               && focused == other.focused && clipboard == other.clipboard
               && selectionClipboard == other.selectionClipboard;
    }

    QString describe() const
    {
        return QStringLiteral("cursor %1, selection %2-%3, cursor drawn at %4,%5, %6, clipboard \"%7\", "
                              "selection clipboard \"%8\"")
            .arg(cursor)
            .arg(selectionStart)
            .arg(selectionEnd)
            .arg(cursorPlace.x())
            .arg(cursorPlace.y())
            .arg(QLatin1String(focused ? "focused" : "not focused"), clipboard, selectionClipboard);
    }
};

QString clipboardText(QClipboard::Mode mode)
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData(mode);
    return data ? data->text() : QString();
}

// What Qt's edit copies of the characters the text area copies.
QString asQtCopies(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QChar::LineSeparator, QLatin1Char('\n'))
        .replace(QChar::Nbsp, QLatin1Char(' '));
}

Seen seenOf(QWidget *area, const std::function<QPoint(int)> &cursorPlace)
{
    QAccessibleTextInterface *text = QAccessible::queryAccessibleInterface(area)->textInterface();
    Seen seen;
    seen.cursor = text->cursorPosition();
    text->selection(0, &seen.selectionStart, &seen.selectionEnd);
    seen.cursorPlace = cursorPlace(seen.cursor);
    seen.focused = area->hasFocus();
    seen.clipboard = clipboardText(QClipboard::Clipboard);
    if (QGuiApplication::clipboard()->supportsSelection())
        seen.selectionClipboard = clipboardText(QClipboard::Selection);
    return seen;
}

// The held text of the shown characters from start to end, where a CR LF,
// inside a line or ending it, shows as one line break.
QString heldText(const QString &text, int start, int end)
{
    std::vector<qsizetype> heldPositions;
    for (qsizetype i = 0; i < text.size(); ++i) {
        heldPositions.push_back(i);
        if (text.at(i) == QLatin1Char('\r'))
            ++i;
    }
    heldPositions.push_back(text.size());
    return text.mid(heldPositions[size_t(start)], heldPositions[size_t(end)] - heldPositions[size_t(start)]);
}

const QStringList linePieces = {
    QStringLiteral("[td=#505050,10%,center]"),
    QStringLiteral("[/td]"),
    QStringLiteral("anna"),
    QStringLiteral("Bärenliga"),
    QStringLiteral(" "),
    QStringLiteral("  "),
    QStringLiteral("2:1"),
    QStringLiteral("Łowcy €"),
    QStringLiteral("\u00A0"),
    QStringLiteral("Wei\u00ADsse"),
    QStringLiteral("\t"),
    QStringLiteral("\u2028"),
    QStringLiteral("\r\n"),
    QStringLiteral("\U0001D400"),
    QStringLiteral("\U0001F600"),
    QStringLiteral("e\u0301"),
    QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467"),
    QStringLiteral("\U0001F1E9\U0001F1EA"),
    QStringLiteral("שלום עולם"),
    QStringLiteral("سلام"),
    QStringLiteral("x").repeated(60),
    QStringLiteral("Nord Cup. Zweite Runde "),
};

QStringList randomLines(QRandomGenerator &random)
{
    QStringList lines;
    const int count = random.bounded(30);
    for (int line = 0; line < count; ++line) {
        QString text;
        const int pieces = random.bounded(random.bounded(4) == 0 ? 40 : 8);
        for (int piece = 0; piece < pieces; ++piece) {
            const QString &next = linePieces.at(random.bounded(int(linePieces.size())));
            if (text.size() + next.size() < toolkit::MemoText::longestShownParagraph)
                text += next;
        }
        lines += text;
    }
    return lines;
}

// The lines as the failure message shows them.
QString quoted(const QStringList &lines)
{
    QStringList quotedLines;
    for (QString line : lines)
        quotedLines += QLatin1Char('"') + line.replace(QStringLiteral("\r\n"), QStringLiteral("\\r\\n"))
                       + QLatin1Char('"');
    return QLatin1Char('[') + quotedLines.join(QStringLiteral(", ")) + QLatin1Char(']');
}

QWidget *focused(QWidget *window)
{
    QWidget *widget = window->focusWidget();
    return widget ? widget : window;
}

Action keyAction(QRandomGenerator &random)
{
    static const QList<QPair<Qt::Key, const char *>> keys = {
        {Qt::Key_Left, "Left"},     {Qt::Key_Right, "Right"},
        {Qt::Key_Up, "Up"},         {Qt::Key_Down, "Down"},
        {Qt::Key_Home, "Home"},     {Qt::Key_End, "End"},
        {Qt::Key_PageUp, "PageUp"}, {Qt::Key_PageDown, "PageDown"},
        {Qt::Key_A, "A"},           {Qt::Key_C, "C"},
        {Qt::Key_Insert, "Insert"}, {Qt::Key_X, "X"},
        {Qt::Key_V, "V"},           {Qt::Key_Backspace, "Backspace"},
        {Qt::Key_Delete, "Delete"}, {Qt::Key_Return, "Return"},
        {Qt::Key_Tab, "Tab"},       {Qt::Key_Escape, "Escape"},
        {Qt::Key_Space, "Space"},
    };
    static const QList<QPair<Qt::KeyboardModifiers, const char *>> modifiers = {
        {Qt::NoModifier, ""},
        {Qt::ShiftModifier, "Shift+"},
        {Qt::ControlModifier, "Ctrl+"},
        {Qt::ControlModifier | Qt::ShiftModifier, "Ctrl+Shift+"},
    };
    const auto &key = keys.at(random.bounded(int(keys.size())));
    const auto &modifier = modifiers.at(random.bounded(int(modifiers.size())));
    const Qt::Key code = key.first;
    const Qt::KeyboardModifiers held = modifier.first;
    return {QString::fromLatin1(modifier.second) + QString::fromLatin1(key.second),
            [code, held](QWidget *window, QWidget *) { QTest::keyClick(focused(window), code, held); }};
}

// The widget a press at a point of the control lands on, and the point in it.
QPair<QWidget *, QPoint> under(QWidget *area, QPoint point)
{
    QWidget *target = area->childAt(point);
    if (!target)
        target = area;
    return {target, target->mapFrom(area, point)};
}

bool hasSelection(QWidget *area)
{
    return QAccessible::queryAccessibleInterface(area)->textInterface()->selectionCount() > 0;
}

Action mouseAction(QRandomGenerator &random)
{
    const QPoint point(random.bounded(areaSize.width()), random.bounded(areaSize.height()));
    const QPoint to(random.bounded(areaSize.width()), random.bounded(areaSize.height()));
    const bool shift = random.bounded(3) == 0;
    const Qt::KeyboardModifiers held = shift ? Qt::ShiftModifier : Qt::NoModifier;
    const QString at = QStringLiteral(" at %1,%2").arg(point.x()).arg(point.y());
    const QString prefix = QLatin1String(shift ? "Shift+" : "");
    switch (random.bounded(5)) {
    case 0:
        return {prefix + QStringLiteral("click") + at, [point, held](QWidget *, QWidget *area) {
                    const auto [target, inTarget] = under(area, point);
                    QTest::mouseClick(target, Qt::LeftButton, held, inTarget);
                }};
    case 1:
        return {QStringLiteral("double-click") + at, [point](QWidget *, QWidget *area) {
                    const auto [target, inTarget] = under(area, point);
                    QTest::mousePress(target, Qt::LeftButton, {}, inTarget);
                    QTest::mouseRelease(target, Qt::LeftButton, {}, inTarget);
                    QTest::mouseDClick(target, Qt::LeftButton, {}, inTarget);
                    QTest::mouseRelease(target, Qt::LeftButton, {}, inTarget);
                }};
    case 2:
    case 3:
        // A press on a selection would drag it, into a loop of its own.
        return {prefix + QStringLiteral("drag") + at + QStringLiteral(" to %1,%2").arg(to.x()).arg(to.y()),
                [point, to, held, shift](QWidget *, QWidget *area) {
            const auto [target, inTarget] = under(area, point);
            const QPoint end = target->mapFrom(area, to);
            if (hasSelection(area) && !shift) {
                QTest::mouseClick(target, Qt::LeftButton, held, inTarget);
                return;
            }
            QTest::mousePress(target, Qt::LeftButton, held, inTarget);
            QTest::mouseMove(target, (inTarget + end) / 2);
            QTest::mouseMove(target, end);
            QTest::mouseRelease(target, Qt::LeftButton, held, end);
                }};
    default: {
        const int turn = random.bounded(2) == 0 ? 120 : -120;
        const bool control = random.bounded(4) == 0;
        return {QLatin1String(control ? "Ctrl+" : "") + QStringLiteral("wheel %1").arg(turn) + at,
                [point, turn, control](QWidget *, QWidget *area) {
            const auto [target, inTarget] = under(area, point);
            QWheelEvent wheel(inTarget, target->mapToGlobal(inTarget), QPoint(), QPoint(0, turn),
                              Qt::NoButton, control ? Qt::ControlModifier : Qt::NoModifier, Qt::NoScrollPhase,
                              false);
            QApplication::sendEvent(target, &wheel);
                }};
    }
    }
}

std::vector<Action> randomActions(QRandomGenerator &random)
{
    std::vector<Action> actions;
    for (int step = 0; step < stepsPerSequence; ++step)
        actions.push_back(random.bounded(2) == 0 ? keyAction(random) : mouseAction(random));
    return actions;
}

QPlainTextEdit *stockEdit()
{
    auto *edit = new QPlainTextEdit;
    edit->setReadOnly(true);
    edit->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    edit->setTabChangesFocus(true);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit->setUndoRedoEnabled(false);
    edit->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return edit;
}

// Told what the user sees after each step; returns whether to go on.
using Check = std::function<bool(int step, const Seen &seen)>;

// Each runs the actions on a fresh control given the lines, in a window of
// its own. The event loop runs between two steps, as between a user's
// inputs, so that the control lays out and draws what a step changed.

// Gives the control the focus and runs the actions on it; cursorPlace tells
// where the control draws the cursor at an offset.
void runSteps(Window &window, QWidget *area, const std::vector<Action> &actions, const Check &check,
              const std::function<QPoint(int)> &cursorPlace)
{
    area->setFocus();
    QGuiApplication::clipboard()->clear();
    if (QGuiApplication::clipboard()->supportsSelection())
        QGuiApplication::clipboard()->clear(QClipboard::Selection);
    for (size_t step = 0; step < actions.size(); ++step) {
        actions[step].apply(&window.window, area);
        QCoreApplication::processEvents();
        if (!check(int(step), seenOf(area, cursorPlace)))
            return;
    }
}

void runMemo(const QStringList &lines, const std::vector<Action> &actions, const Check &check)
{
    auto *memo = new toolkit::Memo;
    Window window(memo);
    memo->appendLines(lines);
    QAccessibleTextInterface *text = QAccessible::queryAccessibleInterface(memo)->textInterface();
    runSteps(window, memo, actions, check, [memo, text](int offset) {
        const QRect cell = text->characterRect(offset);
        return cell.isNull() ? QPoint() : memo->mapFromGlobal(cell.topLeft());
    });
}

void runStock(const QStringList &lines, const std::vector<Action> &actions, const Check &check)
{
    QPlainTextEdit *edit = stockEdit();
    Window window(edit);
    QTextCursor end(edit->document());
    end.movePosition(QTextCursor::End);
    end.insertText(lines.join(QStringLiteral("\r\n"))
                   + (lines.isEmpty() ? QString() : QStringLiteral("\r\n")));
    const int characters = edit->document()->characterCount() - 1;
    runSteps(window, edit, actions, check, [edit, characters](int offset) {
        if (offset >= characters)
            return QPoint();
        QTextCursor at(edit->document());
        at.setPosition(offset);
        return edit->viewport()->mapTo(edit, edit->cursorRect(at).topLeft());
    });
}

// The first step after which the text area and the stock edit differ, and
// how, if any.
std::optional<QPair<int, QString>> firstDifference(const QStringList &lines,
                                                   const std::vector<Action> &actions)
{
    std::vector<Seen> memoSeen;
    runMemo(lines, actions, [&](int, const Seen &seen) {
        memoSeen.push_back(seen);
        return true;
    });
    const QString text
        = lines.isEmpty() ? QString() : lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    QString lastCopy;
    std::optional<QPair<int, QString>> difference;
    runStock(lines, actions, [&](int step, Seen seen) {
        Seen memo = memoSeen[size_t(step)];
        // The text area copies the held text of what is selected.
        if (memo.clipboard != lastCopy) {
            lastCopy = memo.clipboard;
            const QString held = heldText(text, memo.selectionStart, memo.selectionEnd);
            if (memo.clipboard != held && !memo.clipboard.isEmpty()) {
                difference = {step, QStringLiteral("copied \"%1\", holds \"%2\"").arg(memo.clipboard, held)};
                return false;
            }
        }
        memo.clipboard = asQtCopies(memo.clipboard);
        memo.selectionClipboard = asQtCopies(memo.selectionClipboard);
        if (memo == seen)
            return true;
        difference
            = {step, QStringLiteral("text area: %1\nstock edit: %2").arg(memo.describe(), seen.describe())};
        return false;
    });
    return difference;
}

// The actions up to the failing step, less every one that the difference
// shows without.
std::vector<Action> shortestFailing(const QStringList &lines, std::vector<Action> actions)
{
    for (size_t drop = 0; drop < actions.size();) {
        std::vector<Action> fewer = actions;
        fewer.erase(fewer.begin() + qsizetype(drop));
        if (const auto difference = firstDifference(lines, fewer)) {
            fewer.resize(size_t(difference->first) + 1);
            actions = fewer;
        } else {
            ++drop;
        }
    }
    return actions;
}

} // namespace

class TestMemoDifferential : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void behavesAsAStockReadOnlyEdit();
};

// A press soon after a double-click is a triple-click; with a long interval
// it is one in both runs whatever the machine's load.
void TestMemoDifferential::initTestCase()
{
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(10000);
}

void TestMemoDifferential::behavesAsAStockReadOnlyEdit()
{
    bool seedGiven = false;
    const quint32 masterSeed = qEnvironmentVariable("KELM_RANDOM_SEED").toUInt(&seedGiven);
    const quint32 seed = seedGiven ? masterSeed : defaultSeed;
    bool secondsGiven = false;
    const int seconds = qEnvironmentVariableIntValue("KELM_DIFFERENTIAL_SECONDS", &secondsGiven);
    qInfo("seed %u, %d s", seed, secondsGiven ? seconds : defaultSeconds);

    QRandomGenerator seeds(seed);
    QElapsedTimer running;
    running.start();
    int sequences = 0;
    while (running.elapsed() < 1000 * (secondsGiven ? seconds : defaultSeconds)) {
        const quint32 sequenceSeed = seeds.generate();
        QRandomGenerator random(sequenceSeed);
        const QStringList lines = randomLines(random);
        std::vector<Action> actions = randomActions(random);
        ++sequences;
        const auto difference = firstDifference(lines, actions);
        if (!difference)
            continue;
        actions.resize(size_t(difference->first) + 1);
        const std::vector<Action> shortest = shortestFailing(lines, actions);
        QStringList steps;
        for (const Action &action : shortest)
            steps += action.name;
        const auto shortestDifference = firstDifference(lines, shortest);
        QFAIL(qPrintable(
            QStringLiteral("seed %1, sequence seed %2, lines %3\nshortest failing sequence: %4\n%5")
                .arg(seed)
                .arg(sequenceSeed)
                .arg(quoted(lines), steps.join(QStringLiteral(", ")),
                     shortestDifference ? shortestDifference->second : difference->second)));
    }
    qInfo("%d sequences of %d steps alike", sequences, stepsPerSequence);
}

int main(int argc, char *argv[])
{
    return kelmtest::runInShell<TestMemoDifferential>(argc, argv);
}

#include "tst_memodifferential.moc"
