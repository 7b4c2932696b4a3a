#include "edithistory.h"
#include "longtextlineedit.h"
#include "shownline.h"
#include "shelltestapplication.h"
#include "windowfont.h"

#include <QAccessible>
#include <QClipboard>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMetaEnum>
#include <QMimeData>
#include <QPushButton>
#include <QSpontaneKeyEvent>
#include <QStyleHints>
#include <QTest>
#include <QTextCharFormat>
#include <QTimer>

#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <random>

using toolkit::LongTextLineEdit;

// The edit is held to a stock QLineEdit: both take the same events and
// program calls, and after every step all that a user, the program, the
// clipboards, an input method and a screen reader can learn of them must be
// the same.
//
// KELM_DIFF_SEED        the seed of the random sequences (printed on failure;
//                       "clock" for one from the clock, a fixed one by default)
// KELM_DIFF_SEQUENCE    replay only the sequence of that number
// KELM_DIFF_SEQUENCES   how many random sequences to run (default 12, two of
//                       each length)
// KELM_DIFF_SECONDS     how long to run random sequences instead, at least
//                       one of each length; beyond five minutes
//                       QTEST_FUNCTION_TIMEOUT (milliseconds) must be raised
//                       too
// KELM_DIFF_SHRINK_SECONDS  how long to look for a shorter failing sequence
//                       (default 60)
// KELM_DIFF_IGNORE      facts not to compare, separated by commas, to look
//                       for differences behind one already known
// KELM_DIFF_EDIT=qlineedit  compare two stock QLineEdits, to check the test

namespace {

// The edit as this program's forms have it.
constexpr QSize editSize(121, 21);

// Where the edit is meant to differ from a stock QLineEdit, the stock edit is
// set up to behave as the edit; the list of these differences, with reasons:
void adoptTheEditsDeliberateDifferences(QLineEdit *stock)
{
    // QLineEdit cuts texts at 32,767 characters by default; the edit holds
    // texts of any length whole.
    stock->setMaxLength(std::numeric_limits<int>::max());
}

// ---------------------------------------------------------------------------
// Texts

// A kind of text the edit is given at the start of a sequence.
struct Script
{
    QString name;
    QString pattern;
};

const QList<Script> &scripts()
{
    static const QList<Script> all = {
        {QStringLiteral("Latin words"),
         QStringLiteral("Clan der Nachtfalken, Jörg der Zweite; Łukasz 12:7 ")},
        {QStringLiteral("one word"), QStringLiteral("Nachtfalkenschwarm")},
        {QStringLiteral("Arabic"), QStringLiteral("مرحبا بالعالم الكبير، ١٢ ")},
        {QStringLiteral("Hebrew"), QStringLiteral("שלום עולם ומלואו ")},
        {QStringLiteral("mixed directions"), QStringLiteral("Jörg שלום 12 مرحبا, Łukasz (7) ")},
        {QStringLiteral("Devanagari"), QStringLiteral("नमस्ते दुनिया क्षत्रिय ")},
        {QStringLiteral("outside the BMP"), QStringLiteral("😀𝐀𝐁 👍🏽 𝄞x ")},
        {QStringLiteral("ZWJ sequences"), QStringLiteral("👩‍💻 👨‍👩‍👧 🏳️‍🌈 ")},
        {QStringLiteral("marks and invisible characters"),
         QStringLiteral("a\u200Eb\u200Fc\u00ADd\uE000e\tf\u200Dg \u202Bh\u202C ")},
    };
    return all;
}

QString textOf(const QString &pattern, int length)
{
    QString text;
    text.reserve(length + pattern.size());
    while (text.size() < length)
        text += pattern;
    text.truncate(length);
    if (!text.isEmpty() && text.back().isHighSurrogate())
        text.back() = QLatin1Char('x');
    return text;
}

// A text as it is shown in a report: short ones whole, with the characters
// that do not show as \u{...}; long ones by their length and ends.
QString quoted(QStringView text)
{
    QString shown = QStringLiteral("\"");
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            ++i;
        }
        const QChar::Category category = QChar::category(c);
        const bool visible = c != u'\\' && c != u'"' && QChar::isPrint(c)
                             && category != QChar::Mark_NonSpacing && category != QChar::Mark_SpacingCombining
                             && category != QChar::Mark_Enclosing;
        if (visible)
            shown += QString::fromUcs4(&c, 1);
        else
            shown += QStringLiteral("\\u{%1}").arg(uint(c), 0, 16);
    }
    return shown + QLatin1Char('"');
}

QString describeText(const QString &text)
{
    if (text.size() <= 60)
        return quoted(text);
    return QStringLiteral("%1 characters %2…%3")
        .arg(text.size())
        .arg(quoted(QStringView(text).left(24)), quoted(QStringView(text).right(24)));
}

QString describe(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        return QStringLiteral("nothing");
    case QMetaType::QString:
        return describeText(value.toString());
    case QMetaType::QVariantList: {
        QStringList items;
        for (const QVariant &item : value.toList())
            items += describe(item);
        return QLatin1Char('(') + items.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    case QMetaType::QRect: {
        const QRect r = value.toRect();
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    }
    default:
        return value.toString();
    }
}

// Where two long texts part, with a little of each around it.
QString whereTextsPart(const QString &ours, const QString &theirs)
{
    qsizetype at = 0;
    while (at < ours.size() && at < theirs.size() && ours.at(at) == theirs.at(at))
        ++at;
    const qsizetype from = qMax<qsizetype>(0, at - 12);
    return QStringLiteral("\n    first differing at %1: edit %2, QLineEdit %3")
        .arg(at)
        .arg(quoted(QStringView(ours).mid(from, 32)), quoted(QStringView(theirs).mid(from, 32)));
}

// ---------------------------------------------------------------------------
// The two edits

// The functions a stock QLineEdit and the edit have in common, so that every
// step and every observation is written once for both.
class Edit
{
public:
    virtual ~Edit() = default;
    virtual QWidget *widget() const = 0;
    virtual QString text() const = 0;
    virtual void setText(const QString &text) = 0;
    virtual void clear() = 0;
    virtual int cursorPosition() const = 0;
    virtual void setCursorPosition(int position) = 0;
    virtual bool hasSelectedText() const = 0;
    virtual QString selectedText() const = 0;
    virtual int selectionStart() const = 0;
    virtual int selectionEnd() const = 0;
    virtual int selectionLength() const = 0;
    virtual void setSelection(int start, int length) = 0;
    virtual void selectAll() = 0;
    virtual void deselect() = 0;
    virtual void insert(const QString &text) = 0;
    virtual bool isUndoAvailable() const = 0;
    virtual bool isRedoAvailable() const = 0;
    virtual void undo() = 0;
    virtual void redo() = 0;
    virtual void cut() = 0;
    virtual void copy() const = 0;
    virtual void paste() = 0;
    virtual QVariant inputMethodQuery(Qt::InputMethodQuery query) const = 0;
};

// Hears each signal as a list of its name and arguments.
using SignalHeard = std::function<void(const QVariantList &)>;

template<typename LineEdit>
class EditOf : public Edit
{
public:
    EditOf(LineEdit *edit, const SignalHeard &heard)
        : m_edit(edit)
    {
        QObject::connect(edit, &LineEdit::textChanged, edit, [heard](const QString &text) {
            heard({QStringLiteral("textChanged"), text});
        });
        QObject::connect(edit, &LineEdit::textEdited, edit, [heard](const QString &text) {
            heard({QStringLiteral("textEdited"), text});
        });
        QObject::connect(edit, &LineEdit::cursorPositionChanged, edit, [heard](int from, int to) {
            heard({QStringLiteral("cursorPositionChanged"), from, to});
        });
        QObject::connect(edit, &LineEdit::selectionChanged, edit,
                         [heard] { heard({QStringLiteral("selectionChanged")}); });
        QObject::connect(edit, &LineEdit::returnPressed, edit,
                         [heard] { heard({QStringLiteral("returnPressed")}); });
        QObject::connect(edit, &LineEdit::editingFinished, edit,
                         [heard] { heard({QStringLiteral("editingFinished")}); });
    }

    QWidget *widget() const override { return m_edit; }
    QString text() const override { return m_edit->text(); }
    void setText(const QString &text) override { m_edit->setText(text); }
    void clear() override { m_edit->clear(); }
    int cursorPosition() const override { return m_edit->cursorPosition(); }
    void setCursorPosition(int position) override { m_edit->setCursorPosition(position); }
    bool hasSelectedText() const override { return m_edit->hasSelectedText(); }
    QString selectedText() const override { return m_edit->selectedText(); }
    int selectionStart() const override { return m_edit->selectionStart(); }
    int selectionEnd() const override { return m_edit->selectionEnd(); }
    int selectionLength() const override { return m_edit->selectionLength(); }
    void setSelection(int start, int length) override { m_edit->setSelection(start, length); }
    void selectAll() override { m_edit->selectAll(); }
    void deselect() override { m_edit->deselect(); }
    void insert(const QString &text) override { m_edit->insert(text); }
    bool isUndoAvailable() const override { return m_edit->isUndoAvailable(); }
    bool isRedoAvailable() const override { return m_edit->isRedoAvailable(); }
    void undo() override { m_edit->undo(); }
    void redo() override { m_edit->redo(); }
    void cut() override { m_edit->cut(); }
    void copy() const override { m_edit->copy(); }
    void paste() override { m_edit->paste(); }
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override
    {
        return m_edit->inputMethodQuery(query);
    }

private:
    LineEdit *m_edit;
};

enum class EditKind { StockQLineEdit, LongTextLineEdit };

// What can be learnt of an edit after a step, by name.
using Facts = QList<std::pair<QString, QVariant>>;

// An edit in a window of its own, next to a button to move the focus to, with
// a second window to activate instead.
class Side
{
public:
    Side(EditKind kind, const QString &text)
    {
        const SignalHeard heard = [this](const QVariantList &signal) {
            if (s_recording == this)
                m_signals.append(QVariant(signal));
        };
        if (kind == EditKind::StockQLineEdit) {
            auto *stock = new QLineEdit(&m_window);
            adoptTheEditsDeliberateDifferences(stock);
            m_edit = std::make_unique<EditOf<QLineEdit>>(stock, heard);
        } else {
            m_edit = std::make_unique<EditOf<LongTextLineEdit>>(new LongTextLineEdit(&m_window), heard);
        }
        m_neighbour = new QPushButton(QStringLiteral("Weiter"), &m_window);
        m_window.setFont(toolkit::designedWindowFont(96));
        m_window.resize(150, 64);
        widget()->setGeometry(QRect(QPoint(8, 8), editSize));
        m_neighbour->setGeometry(8, 36, 75, 21);
        m_edit->setText(text);
        widget()->setFocus();
    }

    Edit &edit() { return *m_edit; }
    QWidget *widget() const { return m_edit->widget(); }
    QWidget *neighbour() const { return m_neighbour; }

    // Shows the edit's window, and another for the focus to go to.
    bool show()
    {
        m_elsewhere.resize(80, 30);
        m_elsewhere.show();
        m_window.show();
        return QTest::qWaitForWindowExposed(&m_window) && QTest::qWaitForWindowExposed(&m_elsewhere);
    }

    void activate() { QApplication::setActiveWindow(&m_window); }

    // An input method's replacement that starts past the end of the text,
    // where QLineEdit puts blanks before what it inserts.
    void noteReplacementPastTheEnd(int replacedFrom)
    {
        m_replacedPastTheEnd
            = m_replacedPastTheEnd || m_edit->cursorPosition() + replacedFrom > m_edit->text().size();
    }
    bool replacedPastTheEnd() const { return m_replacedPastTheEnd; }

    void switchAwayAndBack()
    {
        QApplication::setActiveWindow(&m_elsewhere);
        QCoreApplication::processEvents();
        activate();
    }

    // Takes a step and tells what the edit shows once the events it caused
    // have been handled.
    Facts take(const std::function<void(Side &)> &step)
    {
        m_signals.clear();
        m_accessibleEvents.clear();
        s_recording = this;
        step(*this);
        QCoreApplication::processEvents();
        s_recording = nullptr;
        return facts();
    }

    Facts facts() const
    {
        const Edit &edit = *m_edit;
        QClipboard *clipboard = QGuiApplication::clipboard();
        return {
            {QStringLiteral("text"), edit.text()},
            {QStringLiteral("cursorPosition"), edit.cursorPosition()},
            {QStringLiteral("selectionStart"), edit.selectionStart()},
            {QStringLiteral("selectionEnd"), edit.selectionEnd()},
            {QStringLiteral("selectionLength"), edit.selectionLength()},
            {QStringLiteral("hasSelectedText"), edit.hasSelectedText()},
            {QStringLiteral("selectedText"), edit.selectedText()},
            {QStringLiteral("isUndoAvailable"), edit.isUndoAvailable()},
            {QStringLiteral("isRedoAvailable"), edit.isRedoAvailable()},
            {QStringLiteral("signals"), m_signals},
            {QStringLiteral("clipboard"), clipboard->text(QClipboard::Clipboard)},
            {QStringLiteral("selection clipboard"),
             clipboard->supportsSelection() ? clipboard->text(QClipboard::Selection) : QString()},
            {QStringLiteral("accessible events"), m_accessibleEvents},
            {QStringLiteral("ImCursorPosition"), edit.inputMethodQuery(Qt::ImCursorPosition)},
            {QStringLiteral("ImAnchorPosition"), edit.inputMethodQuery(Qt::ImAnchorPosition)},
            {QStringLiteral("ImSurroundingText"), edit.inputMethodQuery(Qt::ImSurroundingText)},
            {QStringLiteral("ImCurrentSelection"), edit.inputMethodQuery(Qt::ImCurrentSelection)},
            {QStringLiteral("ImCursorRectangle"), edit.inputMethodQuery(Qt::ImCursorRectangle).toRect()},
            {QStringLiteral("hasFocus"), widget()->hasFocus()},
        };
    }

    // Sends a mouse event as the window system would, keeping which buttons
    // are held in this edit's window.
    void sendMouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
    {
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick)
            m_held |= button;
        else if (type == QEvent::MouseButtonRelease)
            m_held &= ~button;
        QMouseEvent event(type, at, widget()->mapToGlobal(at), button, m_held, modifiers);
        event.setTimestamp(++m_mouseTime);
        QSpontaneKeyEvent::setSpontaneous(&event);
        QCoreApplication::instance()->notify(widget(), &event);
    }

    Qt::MouseButtons held() const { return m_held; }

    // Records what a screen reader is told of this window while it takes a
    // step; to be installed with QAccessible::installUpdateHandler.
    static void tellScreenReader(QAccessibleEvent *event)
    {
        if (s_recording)
            s_recording->hearAccessibly(event);
    }

private:
    void hearAccessibly(QAccessibleEvent *event)
    {
        QObject *object = event->object();
        auto *concerned = qobject_cast<QWidget *>(object);
        if (!concerned || (concerned != &m_window && !m_window.isAncestorOf(concerned)))
            return;
        const QString who = concerned == widget()      ? QStringLiteral("edit")
                            : concerned == m_neighbour ? QStringLiteral("button")
                            : concerned == &m_window   ? QStringLiteral("window")
                                                     : QString::fromLatin1(object->metaObject()->className());
        QVariantList heard
            = {QString::fromLatin1(QMetaEnum::fromType<QAccessible::Event>().valueToKey(event->type())), who,
               event->child()};
        if (auto *update = dynamic_cast<QAccessibleTextUpdateEvent *>(event)) {
            heard << update->changePosition() << update->textRemoved() << update->textInserted()
                  << update->cursorPosition();
        } else if (auto *insert = dynamic_cast<QAccessibleTextInsertEvent *>(event)) {
            heard << insert->changePosition() << insert->textInserted() << insert->cursorPosition();
        } else if (auto *remove = dynamic_cast<QAccessibleTextRemoveEvent *>(event)) {
            heard << remove->changePosition() << remove->textRemoved() << remove->cursorPosition();
        } else if (auto *selection = dynamic_cast<QAccessibleTextSelectionEvent *>(event)) {
            heard << selection->selectionStart() << selection->selectionEnd() << selection->cursorPosition();
        } else if (auto *cursor = dynamic_cast<QAccessibleTextCursorEvent *>(event)) {
            heard << cursor->cursorPosition();
        } else if (auto *value = dynamic_cast<QAccessibleValueChangeEvent *>(event)) {
            heard << value->value();
        } else if (auto *state = dynamic_cast<QAccessibleStateChangeEvent *>(event)) {
            const QAccessible::State changed = state->changedStates();
            quint64 bits = 0;
            std::memcpy(&bits, &changed, qMin(sizeof bits, sizeof changed));
            heard << QStringLiteral("states 0x%1").arg(bits, 0, 16);
        }
        m_accessibleEvents.append(QVariant(heard));
    }

    static inline Side *s_recording = nullptr;

    QWidget m_window;
    QWidget m_elsewhere;
    std::unique_ptr<Edit> m_edit;
    QPushButton *m_neighbour;
    QVariantList m_signals;
    QVariantList m_accessibleEvents;
    Qt::MouseButtons m_held;
    bool m_replacedPastTheEnd = false;
    ulong m_mouseTime = 0;
};

// What both clipboards hold at the start of each sequence.
void fillTheClipboards()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setText(QStringLiteral("Zwischenablage"), QClipboard::Clipboard);
    if (clipboard->supportsSelection())
        clipboard->setText(QStringLiteral("Auswahl"), QClipboard::Selection);
}

// ---------------------------------------------------------------------------
// Steps

struct Step
{
    QString description;
    std::function<void(Side &)> take;
    // Whether the step reaches a position through the pointer's x.
    bool pointsAt = false;
};
using Steps = QList<Step>;

// A control character as a terminal sends it for Ctrl and a letter.
QString controlText(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    if ((modifiers & Qt::ControlModifier) && key >= Qt::Key_A && key <= Qt::Key_Z)
        return QString(QChar(key - Qt::Key_A + 1));
    return {};
}

QString keyName(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    return QKeySequence(QKeyCombination(modifiers, key)).toString(QKeySequence::PortableText);
}

QString modifierNames(Qt::KeyboardModifiers modifiers)
{
    QString names;
    if (modifiers & Qt::ControlModifier)
        names += QStringLiteral("Ctrl+");
    if (modifiers & Qt::AltModifier)
        names += QStringLiteral("Alt+");
    if (modifiers & Qt::ShiftModifier)
        names += QStringLiteral("Shift+");
    return names;
}

Step key(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    return {keyName(key, modifiers), [key, modifiers](Side &side) {
                QTest::sendKeyEvent(QTest::Click, side.widget(), key, controlText(key, modifiers), modifiers);
            }};
}

// A key whose text is typed, as a keyboard or a character map sends it.
Step typed(const QString &text, Qt::KeyboardModifiers modifiers = {})
{
    Qt::Key code = Qt::Key_unknown;
    if (text.size() == 1 && text.at(0).unicode() < 0x80 && text.at(0).isLetterOrNumber())
        code = Qt::Key(text.at(0).toUpper().unicode());
    else if (text == QLatin1String(" "))
        code = Qt::Key_Space;
    return {QStringLiteral("type %1%2").arg(modifierNames(modifiers), quoted(text)),
            [code, text, modifiers](Side &side) {
        QTest::sendKeyEvent(QTest::Click, side.widget(), code, text, modifiers);
            }};
}

Steps typing(const QString &text)
{
    Steps steps;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        steps += typed(text.mid(i, length));
        i += length - 1;
    }
    return steps;
}

QString at(QPoint point)
{
    return QStringLiteral("at %1,%2").arg(point.x()).arg(point.y());
}

QString buttonName(Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    const QString name = button == Qt::LeftButton     ? QString()
                         : button == Qt::MiddleButton ? QStringLiteral("middle ")
                                                      : QStringLiteral("right ");
    return modifierNames(modifiers) + name;
}

Step click(QPoint point, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers modifiers = {})
{
    return {buttonName(button, modifiers) + QStringLiteral("click ") + at(point),
            [=](Side &side) {
        side.sendMouse(QEvent::MouseButtonPress, point, button, modifiers);
        side.sendMouse(QEvent::MouseButtonRelease, point, button, modifiers);
            },
            true};
}

Step press(QPoint point, Qt::KeyboardModifiers modifiers = {})
{
    return {buttonName(Qt::LeftButton, modifiers) + QStringLiteral("press ") + at(point),
            [=](Side &side) { side.sendMouse(QEvent::MouseButtonPress, point, Qt::LeftButton, modifiers); },
            true};
}

Step release(QPoint point)
{
    return {QStringLiteral("release ") + at(point),
            [=](Side &side) { side.sendMouse(QEvent::MouseButtonRelease, point, Qt::LeftButton, {}); }};
}

Step move(QPoint point)
{
    return {QStringLiteral("move ") + at(point),
            [=](Side &side) {
        // A stock QLineEdit does not drag its selection. Should the
        // edit start a drag, it ends at once, as Escape ends it,
        // rather than waiting on X11 for a pointer that never moves.
        QTimer endingADrag;
        endingADrag.setSingleShot(true);
        QObject::connect(&endingADrag, &QTimer::timeout, side.widget(), [&side] {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, {});
            QCoreApplication::sendEvent(side.widget(), &escape);
        });
        endingADrag.start(0);
        side.sendMouse(QEvent::MouseMove, point, Qt::NoButton, {});
            },
            true};
}

void sendDoubleClick(Side &side, QPoint point)
{
    side.sendMouse(QEvent::MouseButtonPress, point, Qt::LeftButton, {});
    side.sendMouse(QEvent::MouseButtonRelease, point, Qt::LeftButton, {});
    side.sendMouse(QEvent::MouseButtonPress, point, Qt::LeftButton, {});
    side.sendMouse(QEvent::MouseButtonDblClick, point, Qt::LeftButton, {});
    side.sendMouse(QEvent::MouseButtonRelease, point, Qt::LeftButton, {});
}

Step doubleClick(QPoint point)
{
    return {QStringLiteral("double-click ") + at(point), [=](Side &side) { sendDoubleClick(side, point); },
            true};
}

Step tripleClick(QPoint point)
{
    return {QStringLiteral("triple-click ") + at(point),
            [=](Side &side) {
        sendDoubleClick(side, point);
        side.sendMouse(QEvent::MouseButtonPress, point, Qt::LeftButton, {});
        side.sendMouse(QEvent::MouseButtonRelease, point, Qt::LeftButton, {});
            },
            true};
}

Step wheel(QPoint point, int delta)
{
    return {QStringLiteral("wheel %1 ").arg(delta) + at(point), [=](Side &side) {
                QWheelEvent event(point, side.widget()->mapToGlobal(point), {}, QPoint(0, delta), side.held(),
                                  {}, Qt::NoScrollPhase, false);
                QSpontaneKeyEvent::setSpontaneous(&event);
                QCoreApplication::instance()->notify(side.widget(), &event);
            }};
}

// Text dragged in from elsewhere and dropped, or only dragged over.
Step drop(QPoint point, const QString &text, bool dropped = true)
{
    return {QStringLiteral("%1 %2 ").arg(
                dropped ? QStringLiteral("drop") : QStringLiteral("drag over and away"), describeText(text))
                + at(point),
            [=](Side &side) {
        QMimeData data;
        data.setText(text);
        const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
        QDragEnterEvent enter(point, actions, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(side.widget(), &enter);
        QDragMoveEvent move(point, actions, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(side.widget(), &move);
        if (dropped) {
            QDropEvent drop(point, actions, &data, Qt::LeftButton, {});
            QCoreApplication::sendEvent(side.widget(), &drop);
        } else {
            QDragLeaveEvent leave;
            QCoreApplication::sendEvent(side.widget(), &leave);
        }
            },
            true};
}

Step inputMethod(const QString &description, const QString &preedit,
                 const QList<QInputMethodEvent::Attribute> &attributes, const QString &commit = {},
                 int replacedFrom = 0, int replacedLength = 0)
{
    return {QStringLiteral("input method: ") + description, [=](Side &side) {
                side.noteReplacementPastTheEnd(replacedFrom);
                QInputMethodEvent event(preedit, attributes);
                if (!commit.isEmpty() || replacedLength)
                    event.setCommitString(commit, replacedFrom, replacedLength);
                QCoreApplication::sendEvent(side.widget(), &event);
            }};
}

Step composing(const QString &preedit, int cursor, bool underlined = false)
{
    QList<QInputMethodEvent::Attribute> attributes = {{QInputMethodEvent::Cursor, cursor, 1}};
    if (underlined) {
        QTextCharFormat format;
        format.setFontUnderline(true);
        attributes += {QInputMethodEvent::TextFormat, 0, int(preedit.size()), format};
    }
    return inputMethod(QStringLiteral("compose %1, cursor %2%3")
                           .arg(quoted(preedit))
                           .arg(cursor)
                           .arg(underlined ? QStringLiteral(", underlined") : QString()),
                       preedit, attributes);
}

Step committing(const QString &text, int replacedFrom = 0, int replacedLength = 0)
{
    return inputMethod(QStringLiteral("commit %1 replacing %2 from %3")
                           .arg(quoted(text))
                           .arg(replacedLength)
                           .arg(replacedFrom),
                       {}, {}, text, replacedFrom, replacedLength);
}

Step imSelecting(int start, int length)
{
    return inputMethod(QStringLiteral("select %1 from %2").arg(length).arg(start), {},
                       {{QInputMethodEvent::Selection, start, length}});
}

Step call(const QString &description, const std::function<void(Edit &)> &called)
{
    return {description, [called](Side &side) { called(side.edit()); }};
}

Step settingText(const QString &text)
{
    return call(QStringLiteral("setText(%1)").arg(describeText(text)),
                [text](Edit &edit) { edit.setText(text); });
}

Step settingCursor(int position)
{
    return call(QStringLiteral("setCursorPosition(%1)").arg(position),
                [position](Edit &edit) { edit.setCursorPosition(position); });
}

Step settingSelection(int start, int length)
{
    return call(QStringLiteral("setSelection(%1, %2)").arg(start).arg(length),
                [start, length](Edit &edit) { edit.setSelection(start, length); });
}

Step tabOut()
{
    return {QStringLiteral("Tab to the button"), [](Side &side) {
                QTest::sendKeyEvent(QTest::Click, side.widget(), Qt::Key_Tab, QStringLiteral("\t"), {});
            }};
}

Step tabIn(bool backwards)
{
    if (backwards) {
        return {QStringLiteral("Shift+Tab from the button"),
                [](Side &side) {
            QTest::sendKeyEvent(QTest::Click, side.neighbour(), Qt::Key_Backtab, {}, Qt::ShiftModifier);
                }};
    }
    return {QStringLiteral("Tab from the button"), [](Side &side) {
                QTest::sendKeyEvent(QTest::Click, side.neighbour(), Qt::Key_Tab, QStringLiteral("\t"), {});
            }};
}

Step switchingWindows()
{
    return {QStringLiteral("another window is activated, then this one"),
            [](Side &side) { side.switchAwayAndBack(); }};
}

Step clipboardHolds(const QString &text, QClipboard::Mode mode)
{
    const QString where
        = mode == QClipboard::Selection ? QStringLiteral("selection") : QStringLiteral("clipboard");
    return {QStringLiteral("another program puts %1 on the %2").arg(describeText(text), where),
            [=](Side &) { QGuiApplication::clipboard()->setText(text, mode); }};
}

// ---------------------------------------------------------------------------
// Comparing

struct Difference
{
    int step; // -1: after setting the starting text
    QString fact;
    QString detail;
};

const QStringList &ignoredFacts()
{
    static const QStringList ignored
        = QString::fromLocal8Bit(qgetenv("KELM_DIFF_IGNORE")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    return ignored;
}

// Every fact that differs, the first one named for shrinking.
QVariant factOf(const Facts &facts, const QString &name)
{
    for (const auto &[fact, value] : facts) {
        if (fact == name)
            return value;
    }
    return {};
}

int textLengthOf(const Facts &facts)
{
    return int(factOf(facts, QStringLiteral("text")).toString().size());
}

bool isLong(const Facts &facts)
{
    return textLengthOf(facts) > toolkit::ShownLine::wholeTextLength;
}

// Whether a text longer than the edit lays out whole was in the edit at any
// step so far.
struct History
{
    bool wasLong = false;
};

// The cursor rectangle of a text that is or was longer than the edit lays
// out whole is where the stretch the edit laid out shows the cursor. Its x
// may lie a pixel off QLineEdit's where the characters' widths have
// fractions of a pixel (the stretch starts at a whole pixel, the same
// character in QLineEdit's line at a fraction), and further where the
// stretch's view was carried over into a line laid out whole (a character
// of the other direction typed, the text set short): QLineEdit counts its
// view from the start of the text it had. The line's height and baseline
// follow the characters of the stretch, not the tallest of the text.
bool isAllowed(const QString &fact, const Facts &before, const Facts &after, const History &history)
{
    if (ignoredFacts().contains(fact))
        return true;
    return fact == QStringLiteral("ImCursorRectangle")
           && (history.wasLong || isLong(before) || isLong(after));
}

std::optional<Difference> differenceBetween(const Facts &before, const Facts &ours, const Facts &theirs,
                                            int step, const History &history)
{
    std::optional<Difference> difference;
    for (qsizetype i = 0; i < ours.size(); ++i) {
        const QString &fact = ours.at(i).first;
        const QVariant &mine = ours.at(i).second;
        const QVariant &stock = theirs.at(i).second;
        if (mine == stock || isAllowed(fact, before, theirs, history))
            continue;
        if (!difference)
            difference = Difference{step, fact, {}};
        difference->detail += QStringLiteral("\n  %1 differs:\n    edit:      %2\n    QLineEdit: %3")
                                  .arg(fact, describe(mine), describe(stock));
        if (mine.typeId() == QMetaType::QString && stock.typeId() == QMetaType::QString)
            difference->detail += whereTextsPart(mine.toString(), stock.toString());
    }
    return difference;
}

// How closely the pointer is held to QLineEdit in random sequences. Where a
// text is or was longer than the edit lays out whole, the views can differ
// as the cursor rectangle does, so that the pointer lands elsewhere; and
// QLineEdit's own line goes wrong there: it lays out no more than 8,388,607
// pixels (QFIXED_MAX), and in a line of emoji sequences it answers
// positions at the end of its items rather than under the pointer. A
// difference a pointer step makes then ends the comparison of the sequence.
// The table's rows hold the pointer to QLineEdit in long texts too.
enum class Pointer { HeldToQLineEdit, FreeInLongTexts };

bool landsElsewhere(Pointer pointer, const Step &step, const Facts &before, const History &history)
{
    return pointer == Pointer::FreeInLongTexts && step.pointsAt && (history.wasLong || isLong(before));
}

// Where QLineEdit goes wrong, the comparison ends before the step: its cursor
// can step into a composition at the end of the text and stay past the text
// once the composition ends, where its Backspace reads past the text (the
// edit's takes the last character); an input method may ask to replace
// from past the end of the text, where QLineEdit puts blanks before what it
// inserts and where what follows is the input method's fault; and it keeps every change to undo, where the edit lets go of the
// oldest once they hold more than EditHistory::keptCharacters.
class StockGoesItsOwnWay
{
public:
    bool after(const Facts &before, const Facts &theirs)
    {
        const int length = textLengthOf(theirs);
        if (factOf(theirs, QStringLiteral("cursorPosition")).toInt() > length)
            return true;

        if (factOf(theirs, QStringLiteral("text")) != factOf(before, QStringLiteral("text")))
            m_held += qAbs(length - textLengthOf(before))
                      + factOf(before, QStringLiteral("selectionLength")).toInt() + 1;
        return m_held > toolkit::EditHistory::keptCharacters;
    }

private:
    qint64 m_held = 0;
};

EditKind editUnderTest()
{
    return qgetenv("KELM_DIFF_EDIT") == "qlineedit" ? EditKind::StockQLineEdit : EditKind::LongTextLineEdit;
}

// Takes the steps in a stock QLineEdit and then in the edit under test, each
// starting with the text in a window that stays active, and tells the first
// difference between them. (The clipboards each takes the steps with are the
// same as long as the edits are.)
std::optional<Difference> firstDifference(const QString &text, const Steps &steps,
                                          Pointer pointer = Pointer::FreeInLongTexts)
{
    const auto activating = [](Side &side) { side.activate(); };
    QList<Facts> expected;
    {
        fillTheClipboards();
        Side stock(EditKind::StockQLineEdit, text);
        if (!stock.show())
            return Difference{-1, QStringLiteral("window"), QStringLiteral("the stock edit was not shown")};
        expected += stock.take(activating);
        StockGoesItsOwnWay ownWay;
        for (const Step &step : steps) {
            const Facts facts = stock.take(step.take);
            if (ownWay.after(expected.last(), facts) || stock.replacedPastTheEnd())
                break;
            expected += facts;
        }
    }
    fillTheClipboards();
    Side ours(editUnderTest(), text);
    if (!ours.show())
        return Difference{-1, QStringLiteral("window"), QStringLiteral("the edit was not shown")};
    Facts before;
    History history;
    for (int i = -1; i + 1 < expected.size(); ++i) {
        const Facts facts = ours.take(i < 0 ? activating : steps.at(i).take);
        const Facts &theirs = expected.at(i + 1);
        if (auto difference = differenceBetween(before, facts, theirs, i, history)) {
            if (i >= 0 && landsElsewhere(pointer, steps.at(i), before, history))
                return std::nullopt;
            return difference;
        }
        history.wasLong = history.wasLong || isLong(facts);
        before = facts;
    }
    return std::nullopt;
}

// Drops steps while the same fact still differs (delta debugging), within
// the time given.
Steps shortestFailing(const QString &text, Steps steps, const QString &fact, const QDeadlineTimer &deadline)
{
    const auto stillFails = [&](const Steps &tried) {
        const std::optional<Difference> difference = firstDifference(text, tried);
        return difference && difference->fact == fact;
    };
    qsizetype parts = 2;
    while (steps.size() >= 2 && !deadline.hasExpired()) {
        const qsizetype chunk = (steps.size() + parts - 1) / parts;
        bool dropped = false;
        for (qsizetype from = 0; from < steps.size() && !deadline.hasExpired(); from += chunk) {
            Steps tried = steps.mid(0, from) + steps.mid(from + chunk);
            if (stillFails(tried)) {
                steps = tried;
                parts = qMax<qsizetype>(parts - 1, 2);
                dropped = true;
                break;
            }
        }
        if (!dropped) {
            if (parts >= steps.size())
                break;
            parts = qMin(parts * 2, steps.size());
        }
    }
    return steps;
}

QString whenFound(const Difference &difference)
{
    return difference.step < 0 ? QStringLiteral("with the starting text")
                               : QStringLiteral("after step %1").arg(difference.step + 1);
}

QString listed(const Steps &steps)
{
    QString list;
    for (int i = 0; i < steps.size(); ++i)
        list += QStringLiteral("\n  %1. %2").arg(i + 1).arg(steps.at(i).description);
    return list;
}

// ---------------------------------------------------------------------------
// Random sequences

class Random
{
public:
    explicit Random(quint64 seed)
        : m_engine(seed)
    {
    }

    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_engine); }
    bool chance(double probability) { return std::bernoulli_distribution(probability)(m_engine); }
    template<typename T>
    const T &pick(const QList<T> &from)
    {
        return from.at(between(0, int(from.size()) - 1));
    }

    // One of the choices, each as likely as its weight.
    template<typename T>
    T weighted(const QList<std::pair<int, T>> &choices)
    {
        int total = 0;
        for (const auto &choice : choices)
            total += choice.first;
        int drawn = between(0, total - 1);
        for (const auto &[weight, choice] : choices) {
            if (drawn < weight)
                return choice;
            drawn -= weight;
        }
        return choices.back().second;
    }

private:
    std::mt19937_64 m_engine;
};

// The lengths of the starting texts, with the steps each sequence takes:
// a stock QLineEdit takes a sixth of a second a step at a million characters.
struct Length
{
    int characters;
    int steps;
};

const QList<Length> &lengths()
{
    static const QList<Length> all = {{0, 60}, {40, 60}, {4000, 40}, {10001, 40}, {100000, 10}, {1000000, 3}};
    return all;
}

const QList<QString> &typedTexts()
{
    static const QList<QString> all = {
        QStringLiteral("a"),           QStringLiteral("Z"),      QStringLiteral("7"),
        QStringLiteral(" "),           QStringLiteral("."),      QStringLiteral("é"),
        QStringLiteral("\u0301"),      QStringLiteral("😀"),      QStringLiteral("👍🏽"),
        QStringLiteral("👩‍💻"), QStringLiteral("\u200D"), QStringLiteral("\u200E"),
        QStringLiteral("\u200F"),      QStringLiteral("\u00AD"), QStringLiteral("\uE000"),
        QStringLiteral("\t"),          QStringLiteral("\u0001"), QStringLiteral("ب"),
        QStringLiteral("ש"),           QStringLiteral("क"),      QStringLiteral("ि"),
        QString(QChar(0xD83D)),        QString(QChar(0xDE00)),   QStringLiteral("ab"),
        QStringLiteral("𝐀"),
    };
    return all;
}

class SequenceMaker
{
public:
    SequenceMaker(quint64 seed, int length)
        : m_random(seed)
        , m_length(length)
    {
    }

    Steps steps(int count)
    {
        Steps made;
        while (made.size() < count)
            made += step();
        return made;
    }

    const Script &script() { return m_random.pick(scripts()); }

private:
    Step step()
    {
        const int kind = m_random.between(0, 99);
        if (kind < 36)
            return keyStep();
        if (kind < 54) {
            const QString text = m_random.pick(typedTexts());
            return typed(text, typingModifiers());
        }
        if (kind < 70)
            return mouseStep();
        if (kind < 74) {
            const QPoint at = point();
            const QString text = someText();
            return drop(at, text, m_random.chance(0.85));
        }
        if (kind < 82)
            return inputMethodStep();
        if (kind < 94)
            return programCall();
        if (kind < 98)
            return focusChange();
        const bool selection = QGuiApplication::clipboard()->supportsSelection() && m_random.chance(0.5);
        return clipboardHolds(someText(), selection ? QClipboard::Selection : QClipboard::Clipboard);
    }

    Qt::KeyboardModifiers modifiers()
    {
        return m_random.weighted<Qt::KeyboardModifiers>({{40, Qt::NoModifier},
                                                         {20, Qt::ShiftModifier},
                                                         {20, Qt::ControlModifier},
                                                         {15, Qt::ControlModifier | Qt::ShiftModifier},
                                                         {3, Qt::AltModifier},
                                                         {2, Qt::MetaModifier}});
    }

    // AltGr is Ctrl+Alt; Ctrl alone types nothing.
    Qt::KeyboardModifiers typingModifiers()
    {
        return m_random.weighted<Qt::KeyboardModifiers>({{14, Qt::NoModifier},
                                                         {3, Qt::ShiftModifier},
                                                         {2, Qt::ControlModifier | Qt::AltModifier},
                                                         {1, Qt::ControlModifier}});
    }

    Step keyStep()
    {
        static const QList<Qt::Key> keys = {
            Qt::Key_Left,   Qt::Key_Right,  Qt::Key_Up,       Qt::Key_Down,      Qt::Key_Home,
            Qt::Key_End,    Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Backspace, Qt::Key_Delete,
            Qt::Key_Insert, Qt::Key_Return, Qt::Key_Enter,    Qt::Key_Escape,
        };
        static const QList<Qt::Key> letters
            = {Qt::Key_A, Qt::Key_C, Qt::Key_D, Qt::Key_E, Qt::Key_K, Qt::Key_U, Qt::Key_V,
               Qt::Key_X, Qt::Key_Y, Qt::Key_Z, Qt::Key_B, Qt::Key_F, Qt::Key_H, Qt::Key_W};
        if (m_random.chance(0.25)) {
            const Qt::KeyboardModifiers held
                = m_random.chance(0.75) ? Qt::ControlModifier : Qt::ControlModifier | Qt::ShiftModifier;
            return key(m_random.pick(letters), held);
        }
        const Qt::Key pressed = m_random.pick(keys);
        return key(pressed, modifiers());
    }

    QPoint point()
    {
        const int x
            = m_random.chance(0.9) ? m_random.between(0, editSize.width() - 1) : m_random.between(-40, 170);
        const int y
            = m_random.chance(0.9) ? m_random.between(2, editSize.height() - 3) : m_random.between(-15, 35);
        return {x, y};
    }

    Step mouseStep()
    {
        const int kind = m_random.between(0, 19);
        const QPoint at = point();
        if (kind < 5)
            return click(at, Qt::LeftButton, m_random.chance(0.2) ? Qt::ShiftModifier : Qt::NoModifier);
        if (kind < 8)
            return press(at, m_random.chance(0.15) ? Qt::ShiftModifier : Qt::NoModifier);
        if (kind < 12)
            return move(at);
        if (kind < 14)
            return release(at);
        if (kind < 16)
            return doubleClick(at);
        if (kind < 17)
            return tripleClick(at);
        if (kind < 18)
            return click(at, Qt::MiddleButton);
        if (kind < 19)
            return click(at, Qt::RightButton);
        return wheel(at, m_random.chance(0.5) ? 120 : -120);
    }

    int position()
    {
        return m_random.chance(0.9) ? m_random.between(0, m_length) : m_random.between(-3, m_length + 40);
    }

    QString someText()
    {
        if (m_random.chance(0.7)) {
            const QString first = m_random.pick(typedTexts());
            return first + m_random.pick(typedTexts());
        }
        const QString &pattern = script().pattern;
        const int longest = m_random.chance(0.9) ? 60 : 12000;
        return textOf(pattern, m_random.between(0, longest));
    }

    Step inputMethodStep()
    {
        static const QList<QString> preedits
            = {QStringLiteral("k"),  QStringLiteral("ka"), QStringLiteral("か"), QStringLiteral("漢字"),
               QStringLiteral("क्ष"), QStringLiteral("😀"),  QStringLiteral("ש"),  QStringLiteral("´")};
        const int kind = m_random.between(0, 9);
        if (kind < 4) {
            const QString preedit = m_random.pick(preedits);
            const int cursor = m_random.between(0, int(preedit.size()));
            return composing(preedit, cursor, m_random.chance(0.5));
        }
        if (kind < 7)
            return committing(m_random.pick(preedits));
        if (kind < 8) {
            const QString committed = m_random.pick(preedits);
            const int from = m_random.between(-4, 2);
            return committing(committed, from, m_random.between(0, 4));
        }
        if (kind < 9) {
            const int start = position();
            return imSelecting(start, m_random.between(-5, 5));
        }
        return inputMethod(QStringLiteral("end the composition"), {}, {});
    }

    Step programCall()
    {
        const int kind = m_random.between(0, 13);
        switch (kind) {
        case 0: {
            return settingText(m_random.chance(0.8) ? someText() : textOf(script().pattern, m_length));
        }
        case 1:
            return call(QStringLiteral("clear()"), [](Edit &edit) { edit.clear(); });
        case 2:
        case 3:
            return settingCursor(position());
        case 4: {
            const int start = position();
            const int length = m_random.between(-m_length - 5, m_length + 5);
            return settingSelection(start, m_random.chance(0.5) ? length : length / 50);
        }
        case 5:
            return call(QStringLiteral("selectAll()"), [](Edit &edit) { edit.selectAll(); });
        case 6:
            return call(QStringLiteral("deselect()"), [](Edit &edit) { edit.deselect(); });
        case 7: {
            const QString text = someText();
            return call(QStringLiteral("insert(%1)").arg(describeText(text)),
                        [text](Edit &edit) { edit.insert(text); });
        }
        case 8:
            return call(QStringLiteral("undo()"), [](Edit &edit) { edit.undo(); });
        case 9:
            return call(QStringLiteral("redo()"), [](Edit &edit) { edit.redo(); });
        case 10:
            return call(QStringLiteral("cut()"), [](Edit &edit) { edit.cut(); });
        case 11:
            return call(QStringLiteral("copy()"), [](Edit &edit) { edit.copy(); });
        default:
            return call(QStringLiteral("paste()"), [](Edit &edit) { edit.paste(); });
        }
    }

    Step focusChange()
    {
        switch (m_random.between(0, 5)) {
        case 0:
            return tabOut();
        case 1:
            return tabIn(false);
        case 2:
            return tabIn(true);
        case 3:
            return {QStringLiteral("the program focuses the button"),
                    [](Side &side) { side.neighbour()->setFocus(); }};
        case 4:
            return switchingWindows();
        default:
            return {QStringLiteral("the program focuses the edit"),
                    [](Side &side) { side.widget()->setFocus(); }};
        }
    }

    Random m_random;
    int m_length;
};

int environmentNumber(const char *name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

} // namespace

class TestLineEditAgainstQt : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void randomSequencesActAsInAStockQLineEdit();
    void actsAsAStockQLineEdit_data();
    void actsAsAStockQLineEdit();
    void backspacesWithinTheTextAfterAComposition();

private:
    void failWithShortestSequence(const QString &heading, const QString &text, const QString &textName,
                                  const Steps &steps, const Difference &difference);
};

void TestLineEditAgainstQt::initTestCase()
{
    // Nothing may depend on how long a step takes: the cursor does not blink,
    // a held press never turns into a drag by time, and a press after a
    // double click is a triple click however long the steps in between take.
    QGuiApplication::styleHints()->setCursorFlashTime(0);
    QGuiApplication::styleHints()->setStartDragTime(std::numeric_limits<int>::max());
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(24 * 60 * 60 * 1000);

    // A screen reader is told of changes only while accessibility is active,
    // which an AT-SPI bus makes it (QT_LINUX_ACCESSIBILITY_ALWAYS_ON on X11).
    if (qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"))
        QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 20000);
    QAccessible::installUpdateHandler(&Side::tellScreenReader);
    if (!QAccessible::isActive())
        qInfo("accessibility is not active here: the events a screen reader gets are not compared");
}

// Where the cursor steps into a composition at the end of the text, as
// QLineEdit's does, and stays past the text once the composition ends,
// Backspace takes the text's last character; QLineEdit's would read past its
// text.
void TestLineEditAgainstQt::backspacesWithinTheTextAfterAComposition()
{
    Side side(EditKind::LongTextLineEdit, QStringLiteral("Liga"));
    QVERIFY(side.show());
    side.activate();
    QInputMethodEvent composing(QStringLiteral("か"), {});
    QCoreApplication::sendEvent(side.widget(), &composing);
    QTest::sendKeyEvent(QTest::Click, side.widget(), Qt::Key_Right, QString(), {});
    QCOMPARE(side.edit().cursorPosition(), 5);
    QTest::sendKeyEvent(QTest::Click, side.widget(), Qt::Key_Backspace, QString(), {});
    QCOMPARE(side.edit().text(), QStringLiteral("Lig"));
    QCOMPARE(side.edit().cursorPosition(), 3);
}

void TestLineEditAgainstQt::failWithShortestSequence(const QString &heading, const QString &text,
                                                     const QString &textName, const Steps &steps,
                                                     const Difference &difference)
{
    const QDeadlineTimer deadline(std::chrono::seconds(environmentNumber("KELM_DIFF_SHRINK_SECONDS", 60)));
    const Steps shortest
        = shortestFailing(text, steps.mid(0, difference.step + 1), difference.fact, deadline);
    const std::optional<Difference> shown = firstDifference(text, shortest);
    const Difference &reported = shown && shown->fact == difference.fact ? *shown : difference;
    const Steps &reportedSteps
        = shown && shown->fact == difference.fact ? shortest : steps.mid(0, difference.step + 1);
    QFAIL(qPrintable(QStringLiteral("%1 (platform %2)\nstarting text: %3\nsteps:%4\n%5:%6")
                         .arg(heading, QGuiApplication::platformName(), textName, listed(reportedSteps),
                              whenFound(reported), reported.detail)));
}

// Random sequences of keys, typing, clicks, drags, drops, input methods and
// program calls on texts of every length and script; each sequence is made
// from the seed and its number, so that a seed repeats every sequence.
void TestLineEditAgainstQt::randomSequencesActAsInAStockQLineEdit()
{
    // The suite runs the same sequences every time, so that a run of it
    // fails only for a change of the code; other seeds, or one of the clock
    // (KELM_DIFF_SEED=clock), look further.
    constexpr quint64 suiteSeed = 20270102;
    const QByteArray chosen = qgetenv("KELM_DIFF_SEED");
    const quint64 seed = chosen.isEmpty()    ? suiteSeed
                         : chosen == "clock" ? quint64(QDateTime::currentMSecsSinceEpoch())
                                             : chosen.toULongLong();
    const int only = environmentNumber("KELM_DIFF_SEQUENCE", -1);
    const int sequences = environmentNumber("KELM_DIFF_SEQUENCES", 2 * int(lengths().size()));
    const int seconds = environmentNumber("KELM_DIFF_SECONDS", -1);
    const QDeadlineTimer deadline(std::chrono::seconds(qMax(seconds, 0)));
    const auto goesOn = [&](int number) {
        if (only >= 0)
            return number == only;
        if (seconds >= 0)
            return number < lengths().size() || !deadline.hasExpired();
        return number < sequences;
    };
    int taken = 0;
    for (int number = qMax(only, 0); goesOn(number); ++number) {
        const Length &length = lengths().at(number % lengths().size());
        SequenceMaker maker(seed * 1000003u + quint64(number), length.characters);
        const Script &script = maker.script();
        const QString text = textOf(script.pattern, length.characters);
        const Steps steps = maker.steps(length.steps);
        taken += int(steps.size());
        if (const std::optional<Difference> difference = firstDifference(text, steps)) {
            failWithShortestSequence(
                QStringLiteral("seed=%1 sequence=%2 (KELM_DIFF_SEED=%1 KELM_DIFF_SEQUENCE=%2 "
                               "takes it again)")
                    .arg(seed)
                    .arg(number),
                text, QStringLiteral("%1 characters of %2").arg(length.characters).arg(script.name), steps,
                *difference);
            return;
        }
    }
    qInfo("seed=%llu: %d steps without a difference", seed, taken);
}

// The steps that have led the edit astray, each against a stock QLineEdit.
void TestLineEditAgainstQt::actsAsAStockQLineEdit_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Steps>("steps");

    const QString names = scripts().at(0).pattern;
    const QString twentyThousand(20000, QLatin1Char('X'));
    const QString tenThousandAndOne(10001, QLatin1Char('a'));
    const QString longWord = QStringLiteral("ab ") + QString(10000, QLatin1Char('x'));
    const QString rightToLeft = QStringLiteral("Jörg ") + textOf(scripts().at(3).pattern, 20000);
    const QString arabicFirst = textOf(scripts().at(2).pattern, 20000) + QStringLiteral(" Łukasz");
    const QPoint middle(editSize.width() / 2, editSize.height() / 2);
    const Step selectAll = key(Qt::Key_A, Qt::ControlModifier);
    const Step undo = key(Qt::Key_Z, Qt::ControlModifier);
    const Step home = key(Qt::Key_Home);
    const Step end = key(Qt::Key_End);

    QTest::newRow("emoji over all selected")
        << twentyThousand << Steps{selectAll, typed(QStringLiteral("😀"))};
    QTest::newRow("ZWJ over a text tabbed into")
        << twentyThousand << Steps{tabOut(), tabIn(false), typed(QStringLiteral("\u200D"))};
    QTest::newRow("soft hyphen over Home, Shift+End")
        << twentyThousand
        << Steps{home, key(Qt::Key_End, Qt::ShiftModifier), typed(QStringLiteral("\u00AD"))};
    QTest::newRow("private use and RLM over all selected")
        << twentyThousand
        << Steps{selectAll, typed(QStringLiteral("\uE000")), selectAll, typed(QStringLiteral("\u200F"))};

    QTest::newRow("Right after Shift+Home")
        << tenThousandAndOne
        << Steps{key(Qt::Key_Home, Qt::ShiftModifier), key(Qt::Key_Right), typed(QStringLiteral("b"))};
    QTest::newRow("Left after Home, Shift+End")
        << tenThousandAndOne
        << Steps{home, key(Qt::Key_End, Qt::ShiftModifier), key(Qt::Key_Left), typed(QStringLiteral("b"))};

    QTest::newRow("Ctrl+Left over a long word") << longWord << Steps{key(Qt::Key_Left, Qt::ControlModifier)};
    QTest::newRow("Ctrl+Backspace over a long word")
        << longWord << Steps{key(Qt::Key_Backspace, Qt::ControlModifier)};
    QTest::newRow("double click and copy in a long word")
        << longWord << Steps{doubleClick(middle), key(Qt::Key_C, Qt::ControlModifier)};
    QTest::newRow("Ctrl+Backspace over all selected")
        << textOf(names, 10644) << Steps{selectAll, key(Qt::Key_Backspace, Qt::ControlModifier)};

    QTest::newRow("undo of typing with ZWJ")
        << textOf(names, 40) << typing(QStringLiteral("👩‍💻 x")) + Steps{undo};
    QTest::newRow("undo of typing over deleted text")
        << textOf(names, 40)
        << Steps{selectAll, key(Qt::Key_Backspace)} + typing(QStringLiteral("neu")) + Steps{undo, undo};
    QTest::newRow("undo of typing over deleted long text")
        << twentyThousand
        << Steps{selectAll, key(Qt::Key_Backspace)} + typing(QStringLiteral("neu")) + Steps{undo, undo};
    QTest::newRow("undo of Ctrl+Delete")
        << textOf(names, 40) << Steps{home, key(Qt::Key_Delete, Qt::ControlModifier), undo};
    QTest::newRow("undo of Ctrl+Backspace")
        << textOf(names, 40) << Steps{key(Qt::Key_Backspace, Qt::ControlModifier), undo};
    QTest::newRow("undo of Ctrl+K") << textOf(names, 40)
                                    << Steps{home, key(Qt::Key_Right, Qt::ControlModifier),
                                             key(Qt::Key_K, Qt::ControlModifier), undo};
    QTest::newRow("selection replaced by the same text")
        << textOf(names, 40)
        << Steps{home,
                 key(Qt::Key_Right, Qt::ShiftModifier),
                 typed(QStringLiteral("C")),
                 undo,
                 call(
                     QStringLiteral("setSelection(5, 3), insert(\"der\")"),
                     [](Edit &edit) {
        edit.setSelection(5, 3);
        edit.insert(QStringLiteral("der"));
                     }),
                 undo};
    QTest::newRow("redo after undo of typing")
        << textOf(names, 40)
        << typing(QStringLiteral("abc"))
               + Steps{undo, key(Qt::Key_Y, Qt::ControlModifier), undo,
                       key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier)};

    const Steps acrossRightToLeft = {key(Qt::Key_Left),
                                     key(Qt::Key_Left),
                                     key(Qt::Key_Right),
                                     click({20, 10}),
                                     click({100, 10}),
                                     home,
                                     key(Qt::Key_Right),
                                     drop({40, 10}, QStringLiteral("abc")),
                                     end,
                                     drop({60, 10}, QStringLiteral("xyz"))};
    QTest::newRow("right-to-left text starting left-to-right") << rightToLeft << acrossRightToLeft;
    QTest::newRow("right-to-left text ending left-to-right") << arabicFirst << acrossRightToLeft;

    for (const QString &text : {textOf(names, 40), textOf(names, 20000)}) {
        QTest::addRow("a drag from inside the selection (%s)", qPrintable(QString::number(text.size())))
            << text
            << Steps{home, settingSelection(0, 12), press({8, 10}), move({90, 10}), release({90, 10})};
    }

    const Step leftComposing = composing(QStringLiteral("か"), 1);
    for (const QString &text : {textOf(names, 40), twentyThousand}) {
        const QByteArray length = QByteArray::number(text.size());
        QTest::addRow("composition left open, then setText (%s)", length.constData())
            << text
            << Steps{leftComposing, settingText(QStringLiteral("neu"))} + typing(QStringLiteral("ab"));
        QTest::addRow("composition left open, then setCursorPosition (%s)", length.constData())
            << text << Steps{home, leftComposing, settingCursor(7)} + typing(QStringLiteral("ab"));
        QTest::addRow("composition left open, then a click (%s)", length.constData())
            << text << Steps{leftComposing, click({10, 10})} + typing(QStringLiteral("ab"));
    }

    QTest::newRow("typing beyond QLineEdit's default limit")
        << textOf(names, 40000) << Steps{typed(QStringLiteral("x")), home, typed(QStringLiteral("y"))};
    QTest::newRow("typing far into a long text")
        << textOf(names, 32000)
        << Steps{settingCursor(30001), typed(QStringLiteral("x")), key(Qt::Key_Backspace)};
    QTest::newRow("a wide selection to the input method")
        << textOf(names, 20000) << Steps{settingCursor(300), key(Qt::Key_End, Qt::ShiftModifier)};
}

void TestLineEditAgainstQt::actsAsAStockQLineEdit()
{
    QFETCH(QString, text);
    QFETCH(Steps, steps);
    if (const std::optional<Difference> difference = firstDifference(text, steps, Pointer::HeldToQLineEdit)) {
        QFAIL(qPrintable(QStringLiteral("platform %1\nsteps:%2\n%3:%4")
                             .arg(QGuiApplication::platformName(), listed(steps), whenFound(*difference),
                                  difference->detail)));
    }
}

int main(int argc, char *argv[])
{
    return kelmtest::runInShell<TestLineEditAgainstQt>(argc, argv);
}

#include "tst_lineeditagainstqt.moc"
