#include "localpagehandler.h"
#include "pageinput.h"
#include "testapplication.h"
#include "webbrowser.h"

#include <QDir>
#include <QDrag>
#include <QFile>
#include <QHBoxLayout>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWebEngineDownloadRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

#include <sys/inotify.h>
#include <unistd.h>

#include <cstdio>

// Whatever a page's markup offers to be saved, by a click, by the keyboard or
// by dragging, the browser view writes no file, not even one it deletes at
// once: neither a download nor the file a dragged image is carried in. The
// test runs with a home folder, a data folder and a temporary folder of its
// own and watches every file made in them. The same page in a view of Qt's
// with nothing but scripts and the network off writes there, so that the
// browser view is what keeps the page from it.
class TestPageFiles : public QObject
{
    Q_OBJECT

private slots:
    void markupWritesNoFile_data();
    void markupWritesNoFile();
};

namespace {

constexpr int loadTimeout = 30000;

enum class Gesture { Click, AltClick, TabAndEnter, Drag };

// The browser view, or the page in a view of Qt's, which writes.
enum class View { Browser, QtView };

// The folder of the test's own that holds the folders standing for the
// user's; set once, before the tests run.
QString &testFolders()
{
    static QString folders;
    return folders;
}

QString userFolder(const char *name)
{
    return testFolders() + QLatin1Char('/') + QLatin1String(name);
}

const char *const watchedFolders[] = {"home", "home/.local", "home/.local/share", "tmp"};

// Every file or folder made, or moved into, one of the watched folders while
// the watch lives.
class FileWatch
{
public:
    FileWatch()
        : m_descriptor(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        for (const char *folder : watchedFolders) {
            if (m_descriptor < 0
                || inotify_add_watch(m_descriptor, QFile::encodeName(userFolder(folder)).constData(),
                                     IN_CREATE | IN_MOVED_TO)
                       < 0)
                m_failed = true;
        }
    }
    ~FileWatch()
    {
        if (m_descriptor >= 0)
            close(m_descriptor);
    }
    FileWatch(const FileWatch &) = delete;
    FileWatch &operator=(const FileWatch &) = delete;

    bool isValid() const { return m_descriptor >= 0 && !m_failed; }

    QStringList made() const
    {
        QStringList names;
        alignas(inotify_event) char buffer[4096];
        ssize_t length;
        while ((length = read(m_descriptor, buffer, sizeof buffer)) > 0) {
            for (char *at = buffer; at < buffer + length;) {
                const auto *event = reinterpret_cast<const inotify_event *>(at);
                names.append(QFile::decodeName(event->len ? event->name : ""));
                at += sizeof(inotify_event) + event->len;
            }
        }
        return names;
    }

private:
    int m_descriptor;
    bool m_failed = false;
};

} // namespace

Q_DECLARE_METATYPE(Gesture)
Q_DECLARE_METATYPE(View)

void TestPageFiles::markupWritesNoFile_data()
{
    QTest::addColumn<QString>("markup");
    QTest::addColumn<Gesture>("gesture");
    QTest::addColumn<View>("view");

    const QString downloadLink = QStringLiteral("<a href=\"data:text/plain,%1\" download=\"x.txt\" %2>a</a>")
                                     .arg(QString(100000, QLatin1Char('x')), QStringLiteral("%1"));
    const QString pageLink = QStringLiteral("<a href=\"\" %1>a</a>");
    // A red square of 64 pixels.
    const QString image = QStringLiteral(
        "<img src=\"data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAEAAAABACAIAAAAlC+aJAAAAS0lEQVR42u3PQQkAAAgAsetf"
        "WiP4FgYrsKZeS0BAQEBAQEBAQEBAQEBAQEBAQEBAQEBAQEBAQEBAQEBAQEBAQEBAQEBAQEBAQEDgsqnc8OJg6Ln3AAAAAElFTkSuQmCC\" %1>");
    for (const View view : {View::Browser, View::QtView}) {
        const char *shownIn = view == View::Browser ? "" : ", in a view of Qt's";
        QTest::addRow("download link clicked%s", shownIn) << downloadLink << Gesture::Click << view;
        QTest::addRow("link to the page Alt+clicked%s", shownIn) << pageLink << Gesture::AltClick << view;
        QTest::addRow("image dragged%s", shownIn) << image << Gesture::Drag << view;
    }
    QTest::newRow("download link by Tab and Enter") << downloadLink << Gesture::TabAndEnter << View::Browser;
}

void TestPageFiles::markupWritesNoFile()
{
    QFETCH(QString, markup);
    QFETCH(Gesture, gesture);
    QFETCH(View, view);

    QFile page(userFolder("pages/shown.tmp"));
    QVERIFY(page.open(QIODevice::WriteOnly));
    // The element covers the whole view, so that a gesture anywhere hits it.
    page.write(
        markup.arg(QStringLiteral("style=\"position:fixed;left:0;top:0;width:100%;height:100%\"")).toUtf8());
    page.close();
    const QByteArray file = QFile::encodeName(page.fileName());

    QWidget window;
    auto *layout = new QHBoxLayout(&window);
    QWebEngineView *browser = nullptr;
    if (view == View::Browser) {
        browser = new toolkit::WebBrowser;
    } else {
        browser = new QWebEngineView;
        auto *profile = new QWebEngineProfile;
        auto *qtPage = new QWebEnginePage(profile, browser);
        profile->setParent(qtPage);
        qtPage->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
        browser->setPage(qtPage);
    }
    layout->addWidget(browser);
    window.resize(400, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QSignalSpy loads(browser, &QWebEngineView::loadFinished);
    if (view == View::Browser)
        static_cast<toolkit::WebBrowser *>(browser)->navigate(QStringLiteral("file:///") + page.fileName(),
                                                              file, "utf-8");
    else
        browser->load(toolkit::LocalPageHandler::of(browser->page()->profile())->pageOf(file, "utf-8"));
    QVERIFY(loads.wait(loadTimeout));
    QVERIFY(loads.first().first().toBool());
    // Reading the page waits until it has taken in all it was told.
    bool read = false;
    browser->page()->toPlainText([&](const QString &) { read = true; });
    QTRY_VERIFY_WITH_TIMEOUT(read, loadTimeout);

    kelmtest::PageInput input(browser->page());
    QVERIFY(input.listen());
    const FileWatch watch;
    QVERIFY(watch.isValid());
    // A drag holds the program in Qt's loop of its own until it ends; it is
    // cancelled, as with Escape.
    QTimer dragEnd;
    connect(&dragEnd, &QTimer::timeout, [] { QDrag::cancel(); });
    dragEnd.start(200);
    QPointer<QWidget> pageArea = browser->focusProxy();
    QVERIFY(pageArea);
    const QPoint middle = pageArea->rect().center();
    switch (gesture) {
    // A link is followed on its click, also one reached by the keyboard; an
    // image is carried once its drag has begun.
    case Gesture::Click:
        QTest::mouseClick(pageArea, Qt::LeftButton, Qt::NoModifier, middle);
        QVERIFY(input.waitFor("click"));
        break;
    case Gesture::AltClick:
        QTest::mouseClick(pageArea, Qt::LeftButton, Qt::AltModifier, middle);
        QVERIFY(input.waitFor("click"));
        break;
    case Gesture::TabAndEnter:
        browser->setFocus();
        QTRY_VERIFY(pageArea->hasFocus());
        QTest::keyClick(pageArea, Qt::Key_Tab);
        QVERIFY(input.waitUntil(QStringLiteral("document.activeElement.matches('a')")));
        QTest::keyClick(pageArea, Qt::Key_Return);
        QVERIFY(input.waitFor("click"));
        break;
    case Gesture::Drag:
        QTest::mousePress(pageArea, Qt::LeftButton, Qt::NoModifier, middle);
        for (int step = 1; step <= 10; ++step) {
            QTest::mouseMove(pageArea, middle + QPoint(3 * step, 3 * step));
            QVERIFY(input.waitUntil(
                QStringLiteral("taken.filter(event => event == 'mousemove').length >= %1").arg(step)));
        }
        QVERIFY(input.waitFor("dragstart"));
        QTest::mouseRelease(pageArea, Qt::LeftButton, Qt::NoModifier, middle + QPoint(30, 30));
        break;
    }

    QStringList made = watch.made();
    if (view == View::Browser) {
        // Downloads are written on a thread of their own, in the order they
        // began, and each has its file before the program is asked about
        // it: once a download of the test's own, begun now, is asked about,
        // any download the page began has its file too. The test's own file
        // is the only one.
        const QUrl marker(QStringLiteral("data:text/plain,marker"));
        bool markerAsked = false;
        connect(browser->page()->profile(), &QWebEngineProfile::downloadRequested, browser,
                [&](QWebEngineDownloadRequest *download) {
            if (download->url() == marker)
                markerAsked = true;
        });
        browser->page()->download(marker);
        QTRY_VERIFY_WITH_TIMEOUT(markerAsked, loadTimeout);
        made += watch.made();
        QCOMPARE(made.size(), 1);
    } else {
        // What the page writes here comes after the gesture was taken in.
        const bool wrote = QTest::qWaitFor(
            [&] {
            made += watch.made();
            return !made.isEmpty();
            },
            loadTimeout);
        QVERIFY2(wrote, "the page wrote nothing in a view of Qt's either");
    }
}

int main(int argc, char *argv[])
{
    // The user's folders are the test's own, empty, with the folder of the
    // pages shown and the session's runtime directory beside them.
    const QTemporaryDir folders;
    if (!folders.isValid()) {
        std::perror("The test's folders cannot be made");
        return 1;
    }
    testFolders() = folders.path();
    for (const char *folder : {"home/.local/share", "tmp", "pages", "runtime"}) {
        if (!QDir().mkpath(userFolder(folder))) {
            std::perror("The test's folders cannot be made");
            return 1;
        }
    }
    QFile::setPermissions(userFolder("runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("HOME", QFile::encodeName(userFolder("home")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(userFolder("home/.local/share")));
    qputenv("TMPDIR", QFile::encodeName(userFolder("tmp")));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(userFolder("runtime")));
    return kelmtest::run<TestPageFiles>(argc, argv);
}

#include "tst_pagefiles.moc"
