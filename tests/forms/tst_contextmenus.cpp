/*
 * Opens the context menu of a line edit and of the read-only text area and compares the entries
 * with the German texts. Each data row picks a window and a control; the test activates the
 * window, fills the control, sends it a context menu event and reads the popup's actions. The menu
 * is closed before the comparisons, so a mismatch leaves no popup open.
 */
#include "forms.h"
#include "testapplication.h"
#include "udcode.h"
#include "umain.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>

// The context menus of the forms' controls, in German.
class TestContextMenus : public QObject
{
    Q_OBJECT

private slots:
    void contextMenusAreGerman_data();
    void contextMenusAreGerman();
};

void TestContextMenus::contextMenusAreGerman_data()
{
    QTest::addColumn<bool>("edit");
    QTest::addColumn<QStringList>("entries");

    QTest::newRow("labelled edit") << true
                                   << QStringList{"&Rückgängig",    "Wieder&herstellen", "&Ausschneiden",
                                                  "&Kopieren",      "Einf&ügen",         "Löschen",
                                                  "Alles auswählen"};
    // A read-only text has nothing to undo, cut, paste or delete, which leaves two entries.
    QTest::newRow("code window's text area") << false << QStringList{"&Kopieren", "Alles auswählen"};
}

// The menus are opened as the user opens them, with the context menu key, and
// read while open. Shortcuts name their keys in German too; which keys they
// are depends on the desktop.
void TestContextMenus::contextMenusAreGerman()
{
    QFETCH(bool, edit);
    QFETCH(QStringList, entries);

    kelmtest::Forms forms;
    QWidget *window = edit ? static_cast<QWidget *>(Form1) : static_cast<QWidget *>(Form2);
    QWidget *control = edit ? static_cast<QWidget *>(Form1->liga) : static_cast<QWidget *>(Form2->Memo1);
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    if (edit)
        Form1->liga->setText(QStringLiteral("Clan"));
    else
        Form2->Memo1->appendLine(QStringLiteral("[table]"));
    control->setFocus();
    QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(5, 5), control->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(control, &request);
    // The menu may appear only after the event returns, so this waits for an active popup before
    // it is read.
    QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QStringList shown;
    QStringList shortcuts;
    for (QAction *action : menu->actions()) {
        if (action->isSeparator())
            continue;
        // An action's text is the entry, a tab and the shortcut. For copying, the part before the
        // tab is "&Kopieren" and the part after it "Strg+C".
        shown << action->text().section(QLatin1Char('\t'), 0, 0);
        shortcuts << action->text().section(QLatin1Char('\t'), 1);
    }
    menu->close();
    QCOMPARE(shown, entries);
    QCOMPARE(shortcuts.at(shown.indexOf(QStringLiteral("&Kopieren"))), QStringLiteral("Strg+C"));
}

int main(int argc, char *argv[])
{
    return kelmtest::run<TestContextMenus>(argc, argv);
}

#include "tst_contextmenus.moc"
