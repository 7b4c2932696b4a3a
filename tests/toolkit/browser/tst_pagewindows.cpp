#include "localpagehandler.h"
#include "pageinput.h"
#include "sealedpage.h"
#include "testapplication.h"
#include "webbrowser.h"

#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>

// Whatever a page's markup asks for, the view opens no window outside the
// page, by a click or by the keyboard alone, and leaves the program as
// responsive as before.
class TestPageWindows : public QObject
{
    Q_OBJECT

private slots:
    void markupOpensNoWindow_data();
    void markupOpensNoWindow();
};

namespace {

constexpr int loadTimeout = 30000;

enum class Reach { Click, TabAndSpace, Hover };

// The browser view, or the page alone in a view of Qt's, to which it must
// give no file either.
enum class View { Browser, PageAlone };

// Records every window of the program, but the one under test, that comes on
// the screen while it lives, and closes it so that a modal dialog's own loop
// ends and the test goes on.
class WindowWatch
{
public:
    explicit WindowWatch(QWidget *own)
        : m_own(own)
    {
        QObject::connect(&m_poll, &QTimer::timeout, [this] { look(); });
        m_poll.start(5);
    }

    QStringList shown() const { return m_shown; }

private:
    void look()
    {
        const auto windows = QApplication::topLevelWidgets();
        for (QWidget *window : windows) {
            if (window == m_own || !window->isVisible() || window->testAttribute(Qt::WA_DontShowOnScreen))
                continue;
            m_shown.append(QString::fromLatin1(window->metaObject()->className()));
            window->close();
        }
    }

    QWidget *m_own;
    QStringList m_shown;
    QTimer m_poll;
};

// Whether the application has delivered a tooltip event to a widget since
// the watch began: the moment at which a tooltip would show.
class ToolTipWatch : public QObject
{
public:
    ToolTipWatch() { qApp->installEventFilter(this); }

    bool delivered() const { return m_delivered; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ToolTip && watched->isWidgetType())
            m_delivered = true;
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_delivered = false;
};

} // namespace

Q_DECLARE_METATYPE(Reach)
Q_DECLARE_METATYPE(View)

void TestPageWindows::markupOpensNoWindow_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<Reach>("reach");
    QTest::addColumn<View>("view");
    // The last event the page takes in from the user's input, on which it
    // acts: a control opened by the space bar opens as it goes down, one
    // activated by it as it comes up, by a click.
    QTest::addColumn<QByteArray>("taken");

    const QByteArray click = "click";
    const QByteArray spaceDown = "keydown:  ";
    const QString file = QStringLiteral("<input type=\"file\" %1>");
    const QString folder = QStringLiteral("<input type=\"file\" webkitdirectory %1>");
    for (const View view : {View::Browser, View::PageAlone}) {
        const char *shownIn = view == View::Browser ? "" : ", page alone";
        QTest::addRow("file input clicked%s", shownIn) << file << Reach::Click << view << click;
        QTest::addRow("file input by Tab and Space%s", shownIn)
            << file << Reach::TabAndSpace << view << click;
        QTest::addRow("folder input clicked%s", shownIn) << folder << Reach::Click << view << click;
    }
    const QString colour = QStringLiteral("<input type=\"color\" %1>");
    QTest::newRow("colour input clicked") << colour << Reach::Click << View::Browser << click;
    QTest::newRow("colour input by Tab and Space") << colour << Reach::TabAndSpace << View::Browser << click;
    QTest::newRow("select clicked") << "<select %1><option>a<option>b</select>" << Reach::Click
                                    << View::Browser << click;
    QTest::newRow("select by Tab and Space")
        << "<select %1><option>a<option>b</select>" << Reach::TabAndSpace << View::Browser << spaceDown;
    for (const char *type : {"date", "time", "datetime-local", "month", "week"}) {
        QTest::addRow("%s input by Tab and Space", type)
            << QStringLiteral("<input type=\"%1\" %2>").arg(QLatin1String(type), QStringLiteral("%1"))
            << Reach::TabAndSpace << View::Browser << spaceDown;
    }
    QTest::newRow("datalist clicked")
        << "<input list=\"l\" %1><datalist id=\"l\"><option value=\"aa\"><option value=\"ab\"></datalist>"
        << Reach::Click << View::Browser << click;
    QTest::newRow("tooltip") << "<div title=\"<b>Hinweis</b>\" %1>x</div>" << Reach::Hover << View::Browser
                             << QByteArray("mousemove");
}

void TestPageWindows::markupOpensNoWindow()
{
    QFETCH(QString, control);
    QFETCH(Reach, reach);
    QFETCH(View, view);
    QFETCH(QByteArray, taken);

    QTemporaryDir directory;
    QFile page(directory.filePath(QStringLiteral("shown.tmp")));
    QVERIFY(page.open(QIODevice::WriteOnly));
    // The control covers the whole view, so that a click anywhere hits it.
    page.write(
        control.arg(QStringLiteral("style=\"position:fixed;left:0;top:0;width:100%;height:100%\"")).toUtf8());
    page.close();

    QWidget window;
    auto *layout = new QHBoxLayout(&window);
    QWebEngineView *browser = nullptr;
    if (view == View::Browser)
        browser = new toolkit::WebBrowser;
    else
        browser = new QWebEngineView(new toolkit::SealedPage, nullptr);
    auto *button = new QPushButton(QStringLiteral("Knopf"));
    layout->addWidget(browser);
    layout->addWidget(button);
    window.resize(600, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    QSignalSpy loads(browser, &QWebEngineView::loadFinished);
    const QByteArray file = QFile::encodeName(page.fileName());
    if (view == View::Browser) {
        static_cast<toolkit::WebBrowser *>(browser)->navigate(QStringLiteral("file:///") + page.fileName(),
                                                              file, "utf-8");
    } else {
        auto *sealed = static_cast<toolkit::SealedPage *>(browser->page());
        sealed->open(toolkit::LocalPageHandler::of(sealed->profile())->pageOf(file, "utf-8"));
    }
    QVERIFY(loads.wait(loadTimeout));
    QVERIFY(loads.first().first().toBool());
    // Reading the page waits until it has taken in all it was told.
    bool read = false;
    browser->page()->toPlainText([&](const QString &) { read = true; });
    QTRY_VERIFY_WITH_TIMEOUT(read, loadTimeout);

    kelmtest::PageInput input(browser->page());
    QVERIFY(input.listen());
    WindowWatch watch(&window);
    QPointer<QWidget> pageArea = browser->focusProxy();
    QVERIFY(pageArea);
    switch (reach) {
    case Reach::Click:
        QTest::mouseClick(pageArea, Qt::LeftButton, Qt::NoModifier, pageArea->rect().center());
        break;
    case Reach::TabAndSpace:
        // The page takes the keyboard, and Tab moves to its one control.
        browser->setFocus();
        QTRY_VERIFY(pageArea->hasFocus());
        QTest::keyClick(pageArea, Qt::Key_Tab);
        QVERIFY(input.waitUntil(QStringLiteral("document.activeElement.matches('input, select')")));
        QTest::keyClick(pageArea, Qt::Key_Space);
        break;
    case Reach::Hover:
        QTest::mouseMove(pageArea, pageArea->rect().center());
        QTest::mouseMove(pageArea, pageArea->rect().center() + QPoint(1, 1));
        break;
    }
    QVERIFY(input.waitFor(taken));
    if (reach == Reach::Hover) {
        // The page gives the view its tooltip as it takes the pointer in;
        // the program would show it once the pointer has rested on the view
        // since, as Qt tells by a tooltip event.
        QTRY_VERIFY_WITH_TIMEOUT(!browser->toolTip().isEmpty(), loadTimeout);
        const ToolTipWatch toolTips;
        QTest::mouseMove(pageArea, pageArea->rect().center() + QPoint(2, 2));
        QTRY_VERIFY_WITH_TIMEOUT(toolTips.delivered(), loadTimeout);
    }

    QCOMPARE(watch.shown(), QStringList());
    // Nothing is left modal or open that would take the program's input.
    QVERIFY(!QGuiApplication::modalWindow());
    QVERIFY(!QApplication::activeModalWidget());
    QTRY_VERIFY(!QApplication::activePopupWidget());
    QSignalSpy clicks(button, &QPushButton::clicked);
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      button->mapTo(&window, button->rect().center()));
    QCOMPARE(clicks.size(), 1);
}

int main(int argc, char *argv[])
{
    return kelmtest::run<TestPageWindows>(argc, argv);
}

#include "tst_pagewindows.moc"
