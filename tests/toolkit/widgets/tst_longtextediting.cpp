#include "labelededit.h"
#include "shelltestapplication.h"

#include <QAccessible>
#include <QClipboard>
#include <QFile>
#include <QMenu>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

#include <functional>

using toolkit::LabeledEdit;

// What a user or the program does to the edit.
using Editing = std::function<void(LabeledEdit *)>;

namespace {

// A megabyte of names, so that a change in the wrong place shows.
QString megabyte()
{
    const QString names = QStringLiteral("Jörg der Zweite, Łukasz; Nachtfalke 12:7 ");
    QString text;
    text.reserve(1000000 + names.size());
    while (text.size() < 1000000)
        text += names;
    text.truncate(1000000);
    return text;
}

// A labelled edit shown in a window, as in the main window, holding text.
struct ShownEdit
{
    explicit ShownEdit(const QString &text)
        : edit(new LabeledEdit(&window))
    {
        window.resize(200, 60);
        edit->setGeometry(8, 20, 137, 21);
        edit->setText(text);
        window.show();
        QApplication::setActiveWindow(&window);
        edit->setFocus();
    }

    QWidget window;
    LabeledEdit *edit;
};

// The resident memory of this process in bytes.
qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> pages = statm.readAll().split(' ');
    return pages.size() > 1 ? pages.at(1).toLongLong() * 4096 : -1;
}

} // namespace

class TestLongTextEditing : public QObject
{
    Q_OBJECT

private slots:
    void editsAMegabyteAsAShortText_data();
    void editsAMegabyteAsAShortText();
    void settingATextAnnouncesOnlyAChange();
    void pastesKeepLittleHistoryAndTheLastIsUndone();
    void assistiveToolsReadTheWholeText();
    void theMenuActsOnTheWholeText();
};

// Each edit of a megabyte gives the text a short text would give, announces
// it once with the whole text, while the edit already holds it, and leaves
// QLineEdit holding only a small part of it.
void TestLongTextEditing::editsAMegabyteAsAShortText_data()
{
    QTest::addColumn<Editing>("edit");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("changes");

    const QString text = megabyte();
    const auto keys = [](std::initializer_list<QKeyCombination> pressed) {
        const QList<QKeyCombination> all(pressed);
        return Editing([all](LabeledEdit *edit) {
            for (const QKeyCombination key : all)
                QTest::keyClick(edit, key.key(), key.keyboardModifiers());
        });
    };
    const auto pasting = [](const QString &pasted, Editing before) {
        return Editing([pasted, before](LabeledEdit *edit) {
            before(edit);
            QGuiApplication::clipboard()->setText(pasted);
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        });
    };
    QString typedInTheMiddle = text;
    typedInTheMiddle.insert(500000, QLatin1Char('x'));
    QString backspaceInTheMiddle = text;
    backspaceInTheMiddle.remove(499999, 1);

    QTest::newRow("a character typed at the end") << keys({Qt::Key_X}) << text + QLatin1Char('x') << 1;
    QTest::newRow("Backspace at the end") << keys({Qt::Key_Backspace}) << text.left(999999) << 1;
    QTest::newRow("a character typed at the start")
        << keys({Qt::Key_Home, Qt::Key_X}) << QLatin1Char('x') + text << 1;
    QTest::newRow("Delete at the start") << keys({Qt::Key_Home, Qt::Key_Delete}) << text.mid(1) << 1;
    QTest::newRow("a character typed in the middle") << Editing([](LabeledEdit *edit) {
        edit->setCursorPosition(500000);
        QTest::keyClick(edit, Qt::Key_X);
    }) << typedInTheMiddle << 1;
    QTest::newRow("Backspace in the middle") << Editing([](LabeledEdit *edit) {
        edit->setCursorPosition(500000);
        QTest::keyClick(edit, Qt::Key_Backspace);
    }) << backspaceInTheMiddle << 1;
    QTest::newRow("typing over everything selected")
        << keys({Qt::ControlModifier | Qt::Key_A, Qt::Key_X, Qt::Key_Y}) << QStringLiteral("xy") << 2;
    QTest::newRow("the start selected and deleted")
        << keys({Qt::Key_Home, Qt::ShiftModifier | Qt::Key_End, Qt::Key_Left,
                 Qt::ShiftModifier | Qt::Key_Home, Qt::Key_Delete})
        << text.right(1) << 1;
    QTest::newRow("a paste over everything")
        << pasting(QStringLiteral("Łukasz"), keys({Qt::ControlModifier | Qt::Key_A}))
        << QStringLiteral("Łukasz") << 1;
    QTest::newRow("a megabyte pasted in front") << pasting(text, keys({Qt::Key_Home})) << text + text << 1;
    QTest::newRow("a cut of everything")
        << keys({Qt::ControlModifier | Qt::Key_A, Qt::ControlModifier | Qt::Key_X}) << QString() << 1;
    QTest::newRow("Ctrl+Z after typing")
        << keys({Qt::Key_X, Qt::Key_Y, Qt::ControlModifier | Qt::Key_Z}) << text << 3;
    QTest::newRow("Ctrl+Z after a paste over everything") << Editing([pasting, keys](LabeledEdit *edit) {
        pasting(QStringLiteral("neu"), keys({Qt::ControlModifier | Qt::Key_A}))(edit);
        QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    }) << text << 2;
    QTest::newRow("the text set again by the program")
        << Editing([](LabeledEdit *edit) { edit->setText(QStringLiteral("kurz")); }) << QStringLiteral("kurz")
        << 1;
}

void TestLongTextEditing::editsAMegabyteAsAShortText()
{
    QFETCH(Editing, edit);
    QFETCH(QString, expected);
    QFETCH(int, changes);

    ShownEdit shown(megabyte());
    int announced = 0;
    int announcedWrongly = 0;
    connect(shown.edit, &LabeledEdit::textChanged, shown.edit, [&](const QString &text) {
        ++announced;
        if (text != shown.edit->text())
            ++announcedWrongly;
    });
    edit(shown.edit);
    QCOMPARE(shown.edit->text().size(), expected.size());
    QVERIFY(shown.edit->text() == expected);
    QCOMPARE(announced, changes);
    QCOMPARE(announcedWrongly, 0);
}

// Setting the text it already has announces nothing; another text is
// announced once, before the setter returns, with the whole text.
void TestLongTextEditing::settingATextAnnouncesOnlyAChange()
{
    const QString text = megabyte();
    ShownEdit shown(text);
    QSignalSpy changes(shown.edit, &LabeledEdit::textChanged);
    shown.edit->setText(text);
    QCOMPARE(changes.count(), 0);
    QCOMPARE(shown.edit->cursorPosition(), int(text.size()));

    const QString other = text + QLatin1Char('!');
    shown.edit->setText(other);
    QCOMPARE(changes.count(), 1);
    QVERIFY(changes.at(0).at(0).toString() == other);
    QCOMPARE(shown.edit->cursorPosition(), int(other.size()));
}

// Three hundred times Ctrl+A and Ctrl+V of 100 KB: the edit keeps only a
// few of them to undo, so memory stays where it was, and Ctrl+Z still
// brings back the text before the last paste.
void TestLongTextEditing::pastesKeepLittleHistoryAndTheLastIsUndone()
{
    constexpr int pastes = 300;
    constexpr int pastedSize = 100 * 1000;
    ShownEdit shown{QString()};
    const qint64 residentBefore = residentBytes();
    QString previous;
    QString last;
    for (int paste = 0; paste < pastes; ++paste) {
        previous = last;
        last = QString(pastedSize, QChar(u'a' + paste % 26)) + QString::number(paste);
        QTest::keyClick(shown.edit, Qt::Key_A, Qt::ControlModifier);
        QGuiApplication::clipboard()->setText(last);
        QTest::keyClick(shown.edit, Qt::Key_V, Qt::ControlModifier);
    }
    QGuiApplication::clipboard()->clear();
    QVERIFY(shown.edit->text() == last);
    const qint64 grown = residentBytes() - residentBefore;
    QVERIFY2(grown < 100 * 1024 * 1024, qPrintable(QString::number(grown)));

    QTest::keyClick(shown.edit, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(shown.edit->text() == previous);
    QTest::keyClick(shown.edit, Qt::Key_Z, Qt::ShiftModifier | Qt::ControlModifier);
    QVERIFY(shown.edit->text() == last);
    QTest::keyClick(shown.edit, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(shown.edit->text() == previous);

    // Each paste held in the history holds 200 KB of text, twice that in
    // bytes; the edit keeps no more than a few tens of megabytes of them.
    int undone = 1;
    while (shown.edit->isUndoAvailable() && undone < pastes) {
        shown.edit->undo();
        ++undone;
    }
    QVERIFY2(undone <= 40, qPrintable(QString::number(undone)));
}

// An assistive tool reads the whole text, its length and the cursor's place
// in it, not the part QLineEdit holds; so does whoever reads the edit's
// properties.
void TestLongTextEditing::assistiveToolsReadTheWholeText()
{
    const QString text = megabyte();
    ShownEdit shown(text);
    shown.edit->setCursorPosition(600000);
    QVERIFY(shown.edit->property("text").toString() == text);
    QCOMPARE(shown.edit->property("cursorPosition").toInt(), 600000);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(shown.edit);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::EditableText);
    QVERIFY(accessible->text(QAccessible::Value) == text);
    QAccessibleTextInterface *textInterface = accessible->textInterface();
    QVERIFY(textInterface);
    QCOMPARE(textInterface->characterCount(), int(text.size()));
    QCOMPARE(textInterface->cursorPosition(), 600000);
    QCOMPARE(textInterface->text(599990, 600010), text.mid(599990, 20));
    textInterface->setSelection(0, 10, 900000);
    QCOMPARE(shown.edit->selectionStart(), 10);
    QCOMPARE(shown.edit->selectionLength(), 899990);
}

// The entries of the edit's context menu select, delete, undo and redo on
// the whole text.
void TestLongTextEditing::theMenuActsOnTheWholeText()
{
    const QString text = megabyte();
    ShownEdit shown(text);
    const auto choose = [&shown](const char *entry) {
        const QPoint at(10, 10);
        QContextMenuEvent opening(QContextMenuEvent::Mouse, at, shown.edit->mapToGlobal(at));
        QApplication::sendEvent(shown.edit, &opening);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        bool chosen = false;
        for (QAction *action : menu ? menu->actions() : QList<QAction *>()) {
            if (!chosen && action->isEnabled()
                && action->text().startsWith(QCoreApplication::translate("QLineEdit", entry))) {
                action->trigger();
                chosen = true;
            }
        }
        if (menu)
            menu->close();
        return chosen;
    };
    QVERIFY(choose("Select All"));
    QCOMPARE(shown.edit->selectionLength(), int(text.size()));
    QVERIFY(choose("Delete"));
    QCOMPARE(shown.edit->text(), QString());
    QVERIFY(choose("&Undo"));
    QVERIFY(shown.edit->text() == text);
    QCOMPARE(shown.edit->selectionLength(), int(text.size()));
    QVERIFY(choose("&Redo"));
    QCOMPARE(shown.edit->text(), QString());
    QVERIFY(!choose("&Redo"));
}

int main(int argc, char *argv[])
{
    return kelmtest::runInShell<TestLongTextEditing>(argc, argv);
}

#include "tst_longtextediting.moc"
