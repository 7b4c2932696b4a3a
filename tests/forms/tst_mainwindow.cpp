/*
 * Compares the two forms with fixed tables of geometry, captions, accessible names and focus
 * order, then follows their places through showing, dragging and reactivation. Tests of layout
 * alone create the forms and leave them hidden; those that need focus, popups or activation show
 * the main window first. Controls are looked up by object name, so the tables work only while
 * those names stay. Much of the layout rests on a font 13 pixels high, which the first test
 * checks.
 */
#include "forms.h"
#include "labelededit.h"
#include "testapplication.h"
#include "udcode.h"
#include "umain.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAbstractItemView>
#include <QApplication>
#include <QGroupBox>
#include <QScreen>
#include <QLabel>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

using kelmtest::Forms;
using kelmtest::ModalWindows;
using kelmtest::RunningProgram;

// Qt Test keeps column values in a QVariant, which needs the type declared as a metatype before
// addColumn and QFETCH use it.
Q_DECLARE_METATYPE(QAccessible::Role)

enum class Opening;
// A scoped enum has int as its underlying type even before its values are listed, so it can be
// declared here and defined next to the test that uses it.
Q_DECLARE_METATYPE(Opening)

// The main window as it comes up: its controls, their places and first
// values, the Tab order, and where both windows stand on the screen.
class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void window();
    void controls_data();
    void controls();
    void editLabels_data();
    void editLabels();
    void captionsFitAndTouchNoNeighbour_data();
    void captionsFitAndTouchNoNeighbour();
    void openListShowsEntriesOfTextHeight_data();
    void openListShowsEntriesOfTextHeight();
    void accessibleNames_data();
    void accessibleNames();
    void noControlIsNameless_data();
    void noControlIsNameless();
    void initialState();
    void tabOrder();
    void neverFocused();
    void placementOnTheScreen();
    void mainWindowIsPlacedAtCreationAndFirstShowingOnly();
    void codeWindowIsPlacedAtEveryShowing();
    void namesInScriptsThatNeedOpenTypeAreDrawnQuietly();
};

namespace {

// On the 800 x 800 screen the main window's place is 800 / 6 = 133, rounded down, and 800 / 5 =
// 160; the code window's is 800 / 5 = 160 and 800 / 4 = 200.
const QPoint mainWindowPlace(133, 160);
const QPoint codeWindowPlace(160, 200);

// Names the focused control for comparison with the tables. The web view gives the focus to a
// widget inside it, so anything below browser counts as browser. Without a focused widget the
// result is an empty string.
QString focusedControl()
{
    QWidget *focused = QApplication::focusWidget();
    if (focused && Form1->browser->isAncestorOf(focused))
        return QStringLiteral("browser");
    return focused ? focused->objectName() : QString();
}

} // namespace

void TestMainWindow::window()
{
    Forms forms;
    QCOMPARE(Form1->windowTitle(), QStringLiteral("Kelm War Tabellentool"));
    QCOMPARE(Form1->size(), QSize(900, 500));
    // Equal minimum and maximum sizes keep the window from being resized.
    QCOMPARE(Form1->minimumSize(), QSize(900, 500));
    QCOMPARE(Form1->maximumSize(), QSize(900, 500));
    const Qt::WindowFlags flags = Form1->windowFlags();
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowSystemMenuHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    // The label heights and list entries checked further down are 13 pixels because of this font
    // height.
    QCOMPARE(QFontMetrics(Form1->font()).height(), 13);
    QVERIFY(!Form1->isVisible());
    QVERIFY(!Form2->isVisible());
}

// Geometries are relative to the parent named in the second column, so moving a group box leaves
// the rows of its children unchanged.
void TestMainWindow::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("caption");

    QTest::newRow("GroupBox1") << "GroupBox1"
                               << "TForm1" << QRect(2, 8, 393, 121) << "Header";
    QTest::newRow("liga") << "liga"
                          << "GroupBox1" << QRect(8, 40, 137, 21) << "";
    QTest::newRow("clan1") << "clan1"
                           << "GroupBox1" << QRect(8, 80, 137, 21) << "";
    QTest::newRow("clan2") << "clan2"
                           << "GroupBox1" << QRect(168, 80, 137, 21) << "";
    QTest::newRow("GroupBox2") << "GroupBox2"
                               << "TForm1" << QRect(2, 136, 393, 313) << "Matches";
    QTest::newRow("Bevel1") << "Bevel1"
                            << "GroupBox2" << QRect(8, 72, 377, 2) << "";
    QTest::newRow("nmatches") << "nmatches"
                              << "GroupBox2" << QRect(8, 40, 121, 21) << "5";
    QTest::newRow("matchnr") << "matchnr"
                             << "GroupBox2" << QRect(88, 83, 49, 21) << "1";
    // The arrows begin at column 128, which is also the last column of nmatches: 8 + 121 - 1.
    QTest::newRow("updown") << "updown"
                            << "GroupBox2" << QRect(128, 40, 16, 21) << "";
    QTest::newRow("artmatch") << "artmatch"
                              << "GroupBox2" << QRect(96, 123, 57, 21) << "1on1";
    QTest::newRow("c1p") << "c1p"
                         << "GroupBox2" << QRect(8, 168, 369, 21) << "";
    QTest::newRow("c2p") << "c2p"
                         << "GroupBox2" << QRect(8, 208, 369, 21) << "";
    QTest::newRow("mapse") << "mapse"
                           << "GroupBox2" << QRect(8, 280, 281, 21) << "";
    QTest::newRow("scoree") << "scoree"
                            << "GroupBox2" << QRect(304, 280, 73, 21) << "";
    QTest::newRow("BitBtn1") << "BitBtn1"
                             << "TForm1" << QRect(2, 456, 393, 41) << "Tabellencode generieren";
    QTest::newRow("GroupBox3") << "GroupBox3"
                               << "TForm1" << QRect(400, 8, 497, 441) << "Vorschau";
    QTest::newRow("browser") << "browser"
                             << "GroupBox3" << QRect(10, 24, 479, 409) << "";
    QTest::newRow("Button1") << "Button1"
                             << "TForm1" << QRect(400, 456, 497, 41) << "Vorschau generieren";
    QTest::newRow("Label1") << "Label1"
                            << "GroupBox2" << QRect(8, 88, 0, 13) << "Editiere Match ";
    QTest::newRow("Label2") << "Label2"
                            << "GroupBox1" << QRect(150, 88, 0, 13) << "vs";
    QTest::newRow("Label3") << "Label3"
                            << "GroupBox2" << QRect(8, 128, 0, 13) << "Art des Matches";
    QTest::newRow("Label4") << "Label4"
                            << "GroupBox2" << QRect(8, 240, 0, 13)
                            << "Bei 2on2 müssen beide Spielernamen mit einem \",\" getrennt werden";
}

// Labels size themselves to their text, so a label's width is that of its
// text in the window's font (0 in the table).
void TestMainWindow::controls()
{
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);

    Forms forms;
    auto *control = Form1->findChild<QWidget *>(name);
    QVERIFY(control);
    QCOMPARE(control->parentWidget()->objectName(), parent);
    // Picks the caption by the kind of control. A control that matches none of these kinds, such
    // as a frame line, has only its parent and geometry compared.
    if (auto *label = qobject_cast<QLabel *>(control)) {
        QCOMPARE(label->text(), caption);
        // Puts the width the label asks for in place of the table's 0, so the comparison at the
        // end covers the whole rectangle. It also shows that the label is no wider than its text
        // needs.
        geometry.setWidth(label->sizeHint().width());
        QVERIFY(label->x() + label->width() <= label->parentWidget()->width());
    } else if (auto *group = qobject_cast<QGroupBox *>(control)) {
        QCOMPARE(group->title(), caption);
    } else if (auto *button = qobject_cast<QPushButton *>(control)) {
        QCOMPARE(button->text(), caption);
    } else if (auto *edit = qobject_cast<toolkit::LabeledEdit *>(control)) {
        QCOMPARE(edit->text(), caption);
    } else if (auto *list = qobject_cast<QComboBox *>(control)) {
        QCOMPARE(list->currentText(), caption);
        QVERIFY(!list->isEditable());
    }
    QCOMPARE(control->geometry(), geometry);
}

void TestMainWindow::editLabels_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("labelText");

    QTest::newRow("liga") << "liga"
                          << "Liga";
    QTest::newRow("clan1") << "clan1"
                           << "Clan 1";
    QTest::newRow("clan2") << "clan2"
                           << "Clan 2";
    QTest::newRow("nmatches") << "nmatches"
                              << "Anzahl der Matches";
    QTest::newRow("c1p") << "c1p"
                         << "Spieler (Clan 1)";
    QTest::newRow("c2p") << "c2p"
                         << "Spieler (Clan 2)";
    QTest::newRow("mapse") << "mapse"
                           << "Maps";
    QTest::newRow("scoree") << "scoree"
                            << "Score";
}

// An edit's label is a separate widget beside it in the same parent, so its position is in the
// same coordinates. It stands 16 pixels higher: 13 for the text and 3 for the gap. For liga at y =
// 40 the label covers rows 24 to 36.
void TestMainWindow::editLabels()
{
    QFETCH(QString, edit);
    QFETCH(QString, labelText);

    Forms forms;
    forms.showMainWindow();
    auto *labeled = Form1->findChild<toolkit::LabeledEdit *>(edit);
    QLabel *label = labeled->label();
    QCOMPARE(label->text(), labelText);
    QCOMPARE(label->parentWidget(), labeled->parentWidget());
    QCOMPARE(label->height(), 13);
    QCOMPARE(label->geometry(), QRect(labeled->x(), labeled->y() - 16, label->sizeHint().width(), 13));
}

void TestMainWindow::captionsFitAndTouchNoNeighbour_data()
{
    QTest::addColumn<bool>("mainWindow");
    QTest::newRow("main window") << true;
    QTest::newRow("code window") << false;
}

// Every caption is drawn whole in the window's font, and no label reaches
// into a control beside it, not even touching it.
void TestMainWindow::captionsFitAndTouchNoNeighbour()
{
    QFETCH(bool, mainWindow);
    Forms forms;
    QWidget *window = mainWindow ? static_cast<QWidget *>(Form1) : static_cast<QWidget *>(Form2);
    // Widths measured in a substitute font would say nothing about the intended one, so the font
    // really in use is checked first.
    QCOMPARE(QFontInfo(window->font()).family(), QStringLiteral("MS Sans Serif"));
    const QFontMetrics metrics(window->font());

    for (QLabel *label : window->findChildren<QLabel *>()) {
        const QString name = label->text();
        QVERIFY2(metrics.horizontalAdvance(label->text()) <= label->width(), qPrintable(name));
        QVERIFY2(metrics.height() <= label->height(), qPrintable(name));
        // One pixel more on each side makes a neighbour that only touches the label count as
        // overlapping.
        const QRect withMargin = label->geometry().adjusted(-1, -1, 1, 1);
        // Only direct children of the same parent are compared, because their geometries share one
        // coordinate system.
        for (QWidget *sibling : label->parentWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            // The window is not shown here, so isVisible would be false for its controls.
            // isVisibleTo tells whether a control would appear if the window did.
            if (sibling == label || !sibling->isVisibleTo(window))
                continue;
            QVERIFY2(!withMargin.intersects(sibling->geometry()),
                     qPrintable(name + QStringLiteral(" touches ") + sibling->objectName()));
        }
    }
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
        // An icon takes its own width and 4 pixels of spacing away from the room for the text.
        const int iconWidth = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
        QVERIFY2(metrics.horizontalAdvance(button->text()) + iconWidth < button->width(),
                 qPrintable(button->text()));
    }
    for (QGroupBox *group : window->findChildren<QGroupBox *>())
        QVERIFY2(metrics.horizontalAdvance(group->title()) < group->width(), qPrintable(group->title()));
}

enum class Opening { Click, AltDown, F4 };

// The visible entries are the smaller of 8 and the number of entries. The list artmatch has two
// entries whatever the match count is, and 8 matches are the limit at which nothing needs
// scrolling.
void TestMainWindow::openListShowsEntriesOfTextHeight_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("matchCount");
    QTest::addColumn<Opening>("opening");
    QTest::addColumn<int>("visibleEntries");

    QTest::newRow("matchnr, 5 matches, click") << "matchnr" << 5 << Opening::Click << 5;
    QTest::newRow("matchnr, 20 matches, click") << "matchnr" << 20 << Opening::Click << 8;
    QTest::newRow("matchnr, 20 matches, Alt+Down") << "matchnr" << 20 << Opening::AltDown << 8;
    QTest::newRow("matchnr, 99 matches, F4") << "matchnr" << 99 << Opening::F4 << 8;
    QTest::newRow("matchnr, 8 matches, F4") << "matchnr" << 8 << Opening::F4 << 8;
    QTest::newRow("artmatch, click") << "artmatch" << 5 << Opening::Click << 2;
    QTest::newRow("artmatch, Alt+Down") << "artmatch" << 5 << Opening::AltDown << 2;
    QTest::newRow("artmatch, F4") << "artmatch" << 5 << Opening::F4 << 2;
}

// The open list shows at most 8 entries, whole, each 13 pixels high, and
// scrolls for the others, however it was opened.
void TestMainWindow::openListShowsEntriesOfTextHeight()
{
    QFETCH(QString, list);
    QFETCH(int, matchCount);
    QFETCH(Opening, opening);
    QFETCH(int, visibleEntries);

    Forms forms;
    forms.showMainWindow();
    // Setting the text has to refill matchnr. It starts with 5 entries, so the rows expecting 8
    // visible ones fail if that does not happen.
    Form1->nmatches->setText(QString::number(matchCount));
    auto *box = Form1->findChild<QComboBox *>(list);
    box->setFocus();
    switch (opening) {
    case Opening::Click:
        QTest::mouseClick(box, Qt::LeftButton);
        break;
    case Opening::AltDown:
        QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
        break;
    case Opening::F4:
        QTest::keyClick(box, Qt::Key_F4);
        break;
    }
    QAbstractItemView *entries = box->view();
    // The popup may open after the key or click has returned, so its visibility is waited for.
    QTRY_VERIFY(entries->isVisible());

    const QRect shown = entries->viewport()->rect();
    int wholeEntries = 0;
    for (int row = 0; row < box->count(); ++row) {
        // visualRect gives the entry's place in the viewport. Entries scrolled out of view lie
        // outside the viewport's rectangle, and a partly visible one is not contained in it, so
        // only whole entries are counted.
        const QRect entry = entries->visualRect(box->model()->index(row, 0));
        QCOMPARE(entry.height(), 13);
        if (shown.contains(entry))
            ++wholeEntries;
    }
    QCOMPARE(wholeEntries, visibleEntries);
    // The viewport ends exactly with the last visible entry, at 8 x 13 = 104 pixels for a full
    // list.
    QCOMPARE(shown.height(), visibleEntries * 13);
    // Frame and margins together must add less than one entry's height; for 8 entries the popup
    // stays below 117 pixels.
    QVERIFY(entries->window()->height() < (visibleEntries + 1) * 13);
    box->hidePopup();
}

namespace {

// Every interface reached from the window's own by walking its children, as
// assistive tools walk them.
void collectAccessible(QAccessibleInterface *node, QList<QAccessibleInterface *> &reached)
{
    // A node is listed before its children, so a search from the front meets a parent before what
    // it contains.
    reached << node;
    for (int index = 0; index < node->childCount(); ++index)
        if (QAccessibleInterface *child = node->child(index))
            collectAccessible(child, reached);
}

// Qt owns the interfaces, so the caller must not delete them. They belong to widgets of the window
// and can be used only while the forms exist.
QList<QAccessibleInterface *> accessibleTree(QWidget *window)
{
    QList<QAccessibleInterface *> reached;
    collectAccessible(QAccessible::queryAccessibleInterface(window), reached);
    return reached;
}

} // namespace

void TestMainWindow::accessibleNames_data()
{
    QTest::addColumn<bool>("mainWindow");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");

    // Names the row after the control and leaves the value empty unless one is given. Button1
    // exists in both windows, and the first column tells which one is meant.
    const auto row = [](bool mainWindow, const char *control, QAccessible::Role role, const QString &name,
                        const QString &value = QString()) {
        QTest::newRow(control) << mainWindow << QString::fromLatin1(control) << role << name << value;
    };
    row(true, "GroupBox1", QAccessible::Grouping, "Header");
    row(true, "liga", QAccessible::EditableText, "Liga");
    row(true, "clan1", QAccessible::EditableText, "Clan 1");
    row(true, "Label2", QAccessible::StaticText, "vs");
    row(true, "clan2", QAccessible::EditableText, "Clan 2");
    row(true, "GroupBox2", QAccessible::Grouping, "Matches");
    row(true, "nmatches", QAccessible::EditableText, "Anzahl der Matches", "5");
    // The arrows are separate controls inside updown. Their names repeat what they change, since a
    // button drawn as an arrow has no text to read out.
    row(true, "upArrow", QAccessible::Button, "Anzahl der Matches erhöhen");
    row(true, "downArrow", QAccessible::Button, "Anzahl der Matches verringern");
    row(true, "Label1", QAccessible::StaticText, "Editiere Match ");
    // The list takes its name from Label1 but without the blank at the end, which the label itself
    // keeps.
    row(true, "matchnr", QAccessible::ComboBox, "Editiere Match", "1");
    row(true, "Label3", QAccessible::StaticText, "Art des Matches");
    row(true, "artmatch", QAccessible::ComboBox, "Art des Matches", "1on1");
    row(true, "c1p", QAccessible::EditableText, "Spieler (Clan 1)");
    row(true, "c2p", QAccessible::EditableText, "Spieler (Clan 2)");
    row(true, "Label4", QAccessible::StaticText,
        "Bei 2on2 müssen beide Spielernamen mit einem \",\" getrennt werden");
    row(true, "mapse", QAccessible::EditableText, "Maps");
    row(true, "scoree", QAccessible::EditableText, "Score");
    row(true, "BitBtn1", QAccessible::Button, "Tabellencode generieren");
    row(true, "GroupBox3", QAccessible::Grouping, "Vorschau");
    row(true, "browser", QAccessible::Client, "Vorschau");
    row(true, "Button1", QAccessible::Button, "Vorschau generieren");
    row(false, "Memo1", QAccessible::EditableText, "Tabellencode");
    row(false, "SpeedButton1", QAccessible::Button, "Alles markieren");
    row(false, "Button1", QAccessible::Button, "Fenster Schließen");
}

// What a screen reader says of each control, found as it finds them.
void TestMainWindow::accessibleNames()
{
    QFETCH(bool, mainWindow);
    QFETCH(QString, control);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);
    QFETCH(QString, value);

    Forms forms;
    QWidget *window = mainWindow ? static_cast<QWidget *>(Form1) : static_cast<QWidget *>(Form2);
    const QList<QAccessibleInterface *> tree = accessibleTree(window);
    // The control is searched for in the walked tree and not asked for directly, so one that is
    // missing from its parent's children fails. A node need not belong to a QObject, hence the
    // null check.
    const auto found = std::find_if(tree.cbegin(), tree.cend(), [&](QAccessibleInterface *node) {
        return node->object() && node->object()->objectName() == control;
    });
    QVERIFY(found != tree.cend());
    QCOMPARE((*found)->role(), role);
    QCOMPARE((*found)->text(QAccessible::Name), name);
    QCOMPARE((*found)->text(QAccessible::Value), value);
}

void TestMainWindow::noControlIsNameless_data()
{
    QTest::addColumn<bool>("mainWindow");
    QTest::newRow("main window") << true;
    QTest::newRow("code window") << false;
}

// Covers controls the table above does not list, so a control added later without a name is
// noticed.
void TestMainWindow::noControlIsNameless()
{
    QFETCH(bool, mainWindow);
    Forms forms;
    QWidget *window = mainWindow ? static_cast<QWidget *>(Form1) : static_cast<QWidget *>(Form2);
    const QList<QAccessible::Role> controlRoles
        = {QAccessible::EditableText, QAccessible::ComboBox, QAccessible::Button, QAccessible::Grouping,
           QAccessible::StaticText};
    for (QAccessibleInterface *node : accessibleTree(window)) {
        auto *widget = qobject_cast<QWidget *>(node->object());
        // qobject_cast gives null for a node without an object or with one that is no widget. Such
        // nodes, hidden widgets and other roles are passed over.
        if (!widget || !widget->isVisibleTo(window) || !controlRoles.contains(node->role()))
            continue;
        QVERIFY2(!node->text(QAccessible::Name).isEmpty(), widget->metaObject()->className());
    }
}

void TestMainWindow::initialState()
{
    Forms forms;
    forms.showMainWindow();

    QCOMPARE(Form1->nmatches->text(), QStringLiteral("5"));
    QCOMPARE(Form1->updown->position(), 5);
    QCOMPARE(Form1->updown->minimum(), 1);
    QCOMPARE(Form1->updown->maximum(), 99);
    QCOMPARE(Form1->updown->increment(), 1);
    QCOMPARE(Form1->matchnr->count(), 5);
    for (int index = 0; index < 5; ++index)
        QCOMPARE(Form1->matchnr->itemText(index), QString::number(index + 1));
    QCOMPARE(Form1->matchnr->currentIndex(), 0);
    QCOMPARE(Form1->matchnr->maxVisibleItems(), 8);
    QCOMPARE(Form1->artmatch->count(), 2);
    QCOMPARE(Form1->artmatch->itemText(0), QStringLiteral("1on1"));
    QCOMPARE(Form1->artmatch->itemText(1), QStringLiteral("2on2"));
    QCOMPARE(Form1->artmatch->currentIndex(), 0);
    for (toolkit::LabeledEdit *edit :
         {Form1->liga, Form1->clan1, Form1->clan2, Form1->c1p, Form1->c2p, Form1->mapse, Form1->scoree}) {
        QVERIFY(edit->text().isEmpty());
        // An empty field could also be a locked one, so this asks as an input method would whether
        // text can be entered.
        QVERIFY(!edit->inputMethodQuery(Qt::ImReadOnly).toBool());
    }
    QVERIFY(Form1->previewLines.isEmpty());
    // The address is read as a property by name, which needs no web engine header here. An empty
    // one means that no page has been loaded.
    QVERIFY(kelmtest::startedPreviewView()->property("url").toUrl().isEmpty());
    QVERIFY(!Form1->BitBtn1->icon().isNull());
    QCOMPARE(focusedControl(), QStringLiteral("liga"));

    // Goes through the slots up to slotCount and not just the matches listed, because data kept
    // for a higher match number would appear once the count is raised.
    for (int slot = 0; slot < TForm1::slotCount; ++slot) {
        const report::MatchRow row = Form1->matchSlot(slot);
        QVERIFY(row.players1.isEmpty() && row.players2.isEmpty());
        QVERIFY(row.maps.isEmpty() && row.scores.isEmpty());
        QVERIFY(!row.is2on2);
    }
}

// The list ends with its first entry again, so 13 Tab presses go once round the window and the
// last one checks the step from Button1 to liga. The way back starts at the entry before the last,
// as the focus is already on liga.
void TestMainWindow::tabOrder()
{
    const QStringList forward = {"liga", "clan1", "clan2",  "nmatches", "matchnr", "artmatch", "c1p",
                                 "c2p",  "mapse", "scoree", "BitBtn1",  "browser", "Button1",  "liga"};
    Forms forms;
    forms.showMainWindow();
    QCOMPARE(focusedControl(), QStringLiteral("liga"));

    for (qsizetype step = 1; step < forward.size(); ++step) {
        // The key goes to whatever holds the focus, which inside browser is an inner widget. The
        // web view may pass the focus on later, so the comparison waits.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTRY_COMPARE(focusedControl(), forward[step]);
    }
    for (qsizetype step = forward.size() - 2; step >= 0; --step) {
        // Qt delivers Shift+Tab as the key Backtab with the Shift modifier.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QTRY_COMPARE(focusedControl(), forward[step]);
    }
}

void TestMainWindow::neverFocused()
{
    Forms forms;
    QCOMPARE(Form1->updown->focusPolicy(), Qt::NoFocus);
    // The arrows inside updown are widgets of their own, so one that took the focus would put
    // itself into the Tab order although updown does not.
    for (QWidget *arrow : Form1->updown->findChildren<QWidget *>())
        QCOMPARE(arrow->focusPolicy(), Qt::NoFocus);
    for (QWidget *group : {static_cast<QWidget *>(Form1->GroupBox1), static_cast<QWidget *>(Form1->GroupBox2),
                           static_cast<QWidget *>(Form1->GroupBox3)})
        QCOMPARE(group->focusPolicy(), Qt::NoFocus);
}

// The offscreen screen is 800 x 800: the main window stands at a sixth of the
// width and a fifth of the height, the code window at a fifth and a quarter.
// Both are placed by their creation handlers through Form1 and Form2. The
// main window reaches past the screen's right edge; nothing moves it back.
void TestMainWindow::placementOnTheScreen()
{
    // The expected places are fixed numbers worked out for this screen size, so another size is
    // reported here first.
    QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), QSize(800, 800));
    Forms forms;
    QCOMPARE(toolkit::Application::instance()->mainForm(), Form1);
    // Neither window has been shown yet, so these positions can only come from creation.
    QCOMPARE(Form1->pos(), mainWindowPlace);
    QCOMPARE(Form2->pos(), codeWindowPlace);
    forms.showMainWindow();
    // The frame's corner is compared, so a frame added at showing must not shift the window. Its
    // right edge is at 133 + 900 = 1033, past the screen's 800.
    QCOMPARE(Form1->frameGeometry().topLeft(), mainWindowPlace);
    QCOMPARE(Form1->size(), QSize(900, 500));
}

// Lets the main window lose and regain activation in three ways: a modal form, a message box and
// another top-level window. After each it must still be where it was dragged, and activated must
// have been emitted only for the first showing.
void TestMainWindow::mainWindowIsPlacedAtCreationAndFirstShowingOnly()
{
    Forms forms;
    // The spy is set up before the showing, as the first activation would otherwise be missed.
    QSignalSpy activations(Form1, &toolkit::Form::activated);
    forms.showMainWindow();
    QCOMPARE(activations.size(), 1);

    const QPoint dragged(40, 30);
    Form1->move(dragged);

    ModalWindows modal;
    Form2->showModal();
    QCOMPARE(modal.codeWindowShowings, 1);
    QTRY_VERIFY(Form1->isActiveWindow());
    QCOMPARE(Form1->pos(), dragged);

    // An empty league makes the button show a message instead of the code window, which gives a
    // second kind of modal window.
    Form1->liga->setText(QString());
    Form1->BitBtn1->click();
    QCOMPARE(modal.messages.size(), size_t(1));
    QTRY_VERIFY(Form1->isActiveWindow());
    QCOMPARE(Form1->pos(), dragged);

    // A window without a parent takes the activation away from Form1 just as a window of another
    // program would.
    QWidget otherProgram;
    otherProgram.show();
    QVERIFY(QTest::qWaitForWindowActive(&otherProgram));
    otherProgram.close();
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    QCOMPARE(Form1->pos(), dragged);
    QCOMPARE(activations.size(), 1);
}

// Each modal showing emits activated again and puts the window back, unlike the main window. The
// callback notes the position first and then moves the window to (10, 20), so the second showing
// starts from a wrong place and can match only if the window is placed anew.
void TestMainWindow::codeWindowIsPlacedAtEveryShowing()
{
    RunningProgram program;
    QSignalSpy activations(Form2, &toolkit::Form::activated);

    QPoint whenShown;
    program.modal.onCodeWindow = [&](QWidget *window) {
        whenShown = window->pos();
        window->move(10, 20);
    };
    Form2->showModal();
    QCOMPARE(whenShown, codeWindowPlace);
    QCOMPARE(activations.size(), 1);
    Form2->showModal();
    QCOMPARE(whenShown, codeWindowPlace);
    QCOMPARE(activations.size(), 2);
}

// A name in a script that is shaped only with OpenType, such as Syriac or
// Devanagari, is drawn in a face that has its letters; Qt notes on the
// terminal, for every such text a control draws, that the window's bitmap
// face lacks OpenType, which tells the user nothing.
void TestMainWindow::namesInScriptsThatNeedOpenTypeAreDrawnQuietly()
{
    // Has to be set before the text is drawn. From here on a warning that contains OpenType fails
    // the test instead of merely being printed.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("OpenType")));
    Forms forms;
    forms.showMainWindow();
    auto *league = Form1->findChild<toolkit::LabeledEdit *>(QStringLiteral("liga"));
    QVERIFY(league);
    league->setText(QStringLiteral("\u072b\u0720\u0721\u0710 \u0928\u092e\u0938\u094d\u0924\u0947"));
    // Draws the window at once, so a warning comes while the test is still running and not at some
    // later repaint.
    Form1->grab();
}

int main(int argc, char *argv[])
{
    return kelmtest::run<TestMainWindow>(argc, argv);
}

#include "tst_mainwindow.moc"
