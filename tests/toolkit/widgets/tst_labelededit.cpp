/*
 * Checks how an edit and the label it creates stay together, and what the edit reports about its
 * text. Under a parent the label is the edit's sibling, not its child, so its position and its end
 * have to be looked after by the edit. Typed characters pass a listener that can drop them, while
 * text inserted by code goes straight in.
 */
#include "labelededit.h"
#include "shelltestapplication.h"

#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

// The edit with its label above it.
class TestLabeledEdit : public QObject
{
    Q_OBJECT

private slots:
    void labeledEditPlacesItsLabel();
    void labeledEditTakesItsLabelAlong();
    void labeledEditOffersTypedCharacters();
    void labeledEditHasNoLengthLimitAndReportsRealChangesOnly();
};

void TestLabeledEdit::labeledEditPlacesItsLabel()
{
    QWidget parent;
    auto *edit = new toolkit::LabeledEdit(&parent);
    edit->setGeometry(168, 80, 137, 21);
    edit->setLabelText(QStringLiteral("Clan 2"));
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));

    QLabel *label = edit->label();
    QCOMPARE(label->parentWidget(), &parent);
    QCOMPARE(label->text(), QStringLiteral("Clan 2"));
    QCOMPARE(label->x(), 168);
    // The label's lower edge keeps a gap of 3 pixels above the edit, also after the move below.
    QCOMPARE(label->y() + label->height() + 3, 80);
    QCOMPARE(label->size(), label->sizeHint());

    edit->move(8, 200);
    QCOMPARE(label->pos(), QPoint(8, 200 - label->height() - 3));
}

// The label belongs to the edit wherever it lives: it goes when the edit goes,
// with a parent or without one.
void TestLabeledEdit::labeledEditTakesItsLabelAlong()
{
    QWidget parent;
    // Without a parent nothing else would delete the label, so the edit has to. The cast gives
    // both list entries one type, which the loop needs.
    for (QWidget *editParent : {&parent, static_cast<QWidget *>(nullptr)}) {
        auto *edit = new toolkit::LabeledEdit(editParent);
        const QPointer<QLabel> label = edit->label();
        delete edit;
        QVERIFY(label.isNull());
    }
    QVERIFY(parent.findChildren<QLabel *>().isEmpty());
}

void TestLabeledEdit::labeledEditOffersTypedCharacters()
{
    toolkit::LabeledEdit edit;
    QString offered;
    connect(&edit, &toolkit::LabeledEdit::characterTyped, this, [&](char &key) {
        offered += QChar(uchar(key));
        if (key == 'x')
            key = 0;
    });
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));

    QTest::keyClicks(&edit, QStringLiteral("axb"));
    QCOMPARE(edit.text(), QStringLiteral("ab"));
    QCOMPARE(offered, QStringLiteral("axb"));

    offered.clear();
    // The arrow key is no character, so the listener hears nothing. It moves the cursor from
    // behind the b to between a and b, where the insert then lands.
    QTest::keyClick(&edit, Qt::Key_Left);
    QVERIFY(offered.isEmpty());
    edit.insert(QStringLiteral("xx"));
    QCOMPARE(edit.text(), QStringLiteral("axxb"));
}

void TestLabeledEdit::labeledEditHasNoLengthLimitAndReportsRealChangesOnly()
{
    toolkit::LabeledEdit edit;
    QSignalSpy changes(&edit, &toolkit::LabeledEdit::textChanged);
    // 1 << 20 is 1048576 characters, far above the 32767 a QLineEdit takes by default.
    const QString long1MB(1 << 20, QLatin1Char('a'));
    edit.setText(long1MB);
    QCOMPARE(edit.text().size(), long1MB.size());
    QCOMPARE(changes.size(), 1);
    edit.setText(long1MB);
    QCOMPARE(changes.size(), 1);
    edit.setText(QString());
    QCOMPARE(changes.size(), 2);
}

int main(int argc, char *argv[])
{
    return kelmtest::runInShell<TestLabeledEdit>(argc, argv);
}

#include "tst_labelededit.moc"
