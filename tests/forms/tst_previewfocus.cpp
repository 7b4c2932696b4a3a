#include "forms.h"
#include "testapplication.h"
#include "umain.h"

#include <QAccessible>
#include <QApplication>
#include <QFocusFrame>
#include <QImage>
#include <QTest>

using kelmtest::Forms;

// The browser view with the keyboard focus, which its page takes through a
// drawing widget of its own: a frame around the view shows it, and assistive
// tools hear the view's name.
class TestPreviewFocus : public QObject
{
    Q_OBJECT

private slots:
    void frameShowsWhileTheViewHasTheFocus();
};

namespace {

// The ring of pixels just outside the view, as the group box shows it.
QImage ringAround(QWidget *view)
{
    QWidget *box = view->parentWidget();
    const QRect around = view->geometry().adjusted(-2, -2, 2, 2);
    return box->grab(around).toImage();
}

} // namespace

void TestPreviewFocus::frameShowsWhileTheViewHasTheFocus()
{
    Forms forms;
    forms.showMainWindow();
    QWidget *view = Form1->browser;
    const QImage unfocused = ringAround(view);

    Form1->Button1->setFocus();
    view->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(QApplication::focusWidget() == view || view->isAncestorOf(QApplication::focusWidget()));
    QWidget *focused = QApplication::focusWidget();
    QCOMPARE(QAccessible::queryAccessibleInterface(focused)->text(QAccessible::Name),
             QStringLiteral("Vorschau"));
    auto *frame = view->parentWidget()->findChild<QFocusFrame *>();
    QVERIFY(frame);
    QTRY_VERIFY(frame->isVisible());
    QVERIFY(frame->geometry().contains(view->geometry()));
    QVERIFY(ringAround(view) != unfocused);

    Form1->Button1->setFocus();
    QTRY_VERIFY(!frame->isVisible());
    QCOMPARE(ringAround(view), unfocused);
}

int main(int argc, char *argv[])
{
    return kelmtest::run<TestPreviewFocus>(argc, argv);
}

#include "tst_previewfocus.moc"
