/*
 * Presents a combo box to assistive tools as a widget, a read-only text and a parent of entries at
 * once. Text questions are answered from the current text at each call, while entry interfaces are
 * made on first request and kept by row in m_entries. A change of the chosen index leads to
 * announceChosenEntry(), which compares the text with the one last announced and sends an event if
 * they differ.
 */
#include "dropdownlistaccessible.h"

#include "dropdownentryaccessible.h"
#include "dropdownlist.h"
#include "plaintextboundaries.h"

#include <QAbstractItemView>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace toolkit {

// Starting from the current text gives the first change a correct old text to report.
DropDownListAccessible::DropDownListAccessible(QComboBox *list)
    : QAccessibleWidget(list, QAccessible::ComboBox)
    , m_announcedText(list->currentText())
{
    QObject::connect(list, &QComboBox::currentIndexChanged, list, [this] { announceChosenEntry(); });
}

DropDownListAccessible::~DropDownListAccessible()
{
    // The entries have no QObject whose end would remove them from Qt's registry, so they are
    // deleted here by id. A 0 marks a row that was never asked for.
    for (const QAccessible::Id entry : m_entries) {
        if (entry)
            QAccessible::deleteAccessibleInterface(entry);
    }
}

QAccessibleInterface *DropDownListAccessible::create(const QString &className, QObject *object)
{
    if (className == QLatin1String("toolkit::DropDownList"))
        return new DropDownListAccessible(static_cast<DropDownList *>(object));
    return nullptr;
}

void *DropDownListAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The cast must happen before the pointer becomes a void pointer: the text interface is a
    // second base class and lies at another address than the first.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString DropDownListAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return list()->currentText();
    return QAccessibleWidget::text(t);
}

QAccessible::State DropDownListAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.expandable = true;
    // The state of the view is read at each call, so it holds however the list was opened or
    // closed.
    state.expanded = list()->view()->isVisible();
    state.readOnly = true;
    return state;
}

int DropDownListAccessible::childCount() const
{
    return list()->count();
}

QAccessibleInterface *DropDownListAccessible::child(int index) const
{
    if (index < 0 || index >= list()->count())
        return nullptr;
    // The vector grows only as far as the row asked for: child(4) on an empty one makes five
    // slots, the first four staying 0. It does not shrink with the list, so a row that comes back
    // gets its old interface again.
    if (m_entries.size() <= size_t(index))
        m_entries.resize(size_t(index) + 1, 0);
    // The reference is taken after the resize, which may move the slots.
    QAccessible::Id &entry = m_entries[size_t(index)];
    if (!entry)
        entry = QAccessible::registerAccessibleInterface(new DropDownEntryAccessible(list(), index, list()));
    return QAccessible::accessibleInterface(entry);
}

int DropDownListAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    // uniqueId() takes a pointer to non-const, hence the cast.
    const QAccessible::Id id = QAccessible::uniqueId(const_cast<QAccessibleInterface *>(child));
    for (size_t index = 0; index < m_entries.size(); ++index) {
        // Slots can outlast their rows, so an interface whose row is gone counts as no child.
        if (m_entries[index] == id && int(index) < list()->count())
            return int(index);
    }
    return -1;
}

QAccessibleInterface *DropDownListAccessible::childAt(int x, int y) const
{
    // Entries have empty rectangles while the list is closed, so the search then ends with null.
    // It makes the interfaces of the rows it passes.
    for (int index = 0; index < childCount(); ++index) {
        QAccessibleInterface *entry = child(index);
        if (entry->rect().contains(x, y))
            return entry;
    }
    return nullptr;
}

// Opening and closing the list comes first, as with Qt's own combo boxes.
QStringList DropDownListAccessible::actionNames() const
{
    return QStringList(showMenuAction()) + QAccessibleWidget::actionNames();
}

void DropDownListAccessible::doAction(const QString &actionName)
{
    // Actions other than the menu's, such as those the base class added to actionNames(), go back
    // to it.
    if (actionName != showMenuAction()) {
        QAccessibleWidget::doAction(actionName);
        return;
    }
    // One action both opens and closes, depending on what the view shows now.
    if (list()->view()->isVisible())
        list()->hidePopup();
    else
        list()->showPopup();
}

void DropDownListAccessible::selection(int, int *startOffset, int *endOffset) const
{
    *startOffset = 0;
    *endOffset = 0;
}

int DropDownListAccessible::selectionCount() const
{
    return 0;
}

void DropDownListAccessible::addSelection(int, int) {}

void DropDownListAccessible::removeSelection(int) {}

void DropDownListAccessible::setSelection(int, int, int) {}

int DropDownListAccessible::cursorPosition() const
{
    // The cursor stays at the start, as setCursorPosition() does nothing.
    return 0;
}

void DropDownListAccessible::setCursorPosition(int) {}

QString DropDownListAccessible::text(int startOffset, int endOffset) const
{
    // The end offset is exclusive: 2 to 5 of "Montag" gives "nta".
    return list()->currentText().mid(startOffset, endOffset - startOffset);
}

QString DropDownListAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                                 int *startOffset, int *endOffset) const
{
    // An offset of -2 stands for the cursor, so it becomes 0 here and in the two methods below.
    return plainTextBeforeOffset(list()->currentText(), offset == -2 ? cursorPosition() : offset,
                                 boundaryType, startOffset, endOffset);
}

QString DropDownListAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                                int *startOffset, int *endOffset) const
{
    return plainTextAfterOffset(list()->currentText(), offset == -2 ? cursorPosition() : offset, boundaryType,
                                startOffset, endOffset);
}

QString DropDownListAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                             int *startOffset, int *endOffset) const
{
    return plainTextAtOffset(list()->currentText(), offset == -2 ? cursorPosition() : offset, boundaryType,
                             startOffset, endOffset);
}

int DropDownListAccessible::characterCount() const
{
    return int(list()->currentText().size());
}

// Where the box draws the character of the chosen entry's text, on the
// screen.
QRect DropDownListAccessible::characterRect(int offset) const
{
    const QString shown = list()->currentText();
    // The offset has to name a character; the position after the last one has no rectangle.
    if (offset < 0 || offset >= shown.size())
        return QRect();
    // The style is asked for the text field inside the box, so that frame and arrow are left out
    // of the reckoning.
    QStyleOptionComboBox option;
    option.initFrom(list());
    const QRect field
        = list()->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list());
    const QFontMetrics metrics = list()->fontMetrics();
    // The character begins where the text before it ends, measured in the box's font.
    const int left = field.left() + metrics.horizontalAdvance(shown.left(offset));
    // The line is centred in the field: with a field top of 4, a height of 20 and a font height of
    // 14, it starts at 4 + (20 - 14) / 2 = 7.
    const int top = field.top() + (field.height() - metrics.height()) / 2;
    const QRect character(left, top, metrics.horizontalAdvance(shown.at(offset)), metrics.height());
    return QRect(list()->mapToGlobal(character.topLeft()), character.size());
}

int DropDownListAccessible::offsetAtPoint(const QPoint &) const
{
    return -1;
}

void DropDownListAccessible::scrollToSubstring(int, int) {}

QString DropDownListAccessible::attributes(int, int *startOffset, int *endOffset) const
{
    *startOffset = 0;
    *endOffset = characterCount();
    // The whole text is reported as a single run without attributes.
    return QString();
}

QComboBox *DropDownListAccessible::list() const
{
    return static_cast<QComboBox *>(widget());
}

// The text changes from the entry chosen before to the one chosen now; Qt
// itself reports the new value.
void DropDownListAccessible::announceChosenEntry()
{
    const QString shown = list()->currentText();
    // The index can change while the text stays the same, as between two entries that read alike;
    // no text event is sent then.
    if (shown == m_announcedText)
        return;
    QAccessibleTextUpdateEvent textChange(list(), 0, m_announcedText, shown);
    QAccessible::updateAccessibility(&textChange);
    // Stored only after the event is built, since the event needs the old text as the part
    // removed.
    m_announcedText = shown;
}

} // namespace toolkit
