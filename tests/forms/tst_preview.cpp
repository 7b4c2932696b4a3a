#include "forms.h"
#include "nativefile.h"
#include "previewfile.h"
#include "previewview.h"
#include "testapplication.h"
#include "umain.h"
#include "userinput.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QSignalSpy>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using kelmtest::RunningProgram;
using kelmtest::enterMatch;
using kelmtest::fileContent;
using kelmtest::nativePath;
using kelmtest::stepTo;

namespace {

// The preview file goes beside the running program, so these tests run from
// a copy of their executable in a directory of its own, made by
// preview_copies, which names it in this variable: the hex digits of the
// directory's path, with its trailing "/".
constexpr char copyMarker[] = "KELM_PREVIEW_TESTS_COPY";

// Message boxes are captioned with the program file's name.
const QString applicationTitle = QStringLiteral("tst_preview");

// The first page the view loads also starts the browser component.
constexpr int loadTimeout = 30000;

// The directory this copy runs in, as the file system names it.
QByteArray programDirectory()
{
    return QByteArray::fromHex(qgetenv(copyMarker));
}

QByteArray previewFilePath()
{
    return programDirectory() + QByteArrayLiteral("tmpcd.tmp");
}

// The path as the program's messages show it.
QString shownPreviewFilePath()
{
    return QString::fromUtf8(previewFilePath());
}

QByteArray previewFileContent()
{
    return fileContent(nativePath(previewFilePath()));
}

// Whatever stands at the preview file's place: a file, a link, a pipe or a
// directory.
void removePreviewFile()
{
    std::error_code ignored;
    std::filesystem::remove_all(nativePath(previewFilePath()), ignored);
}

// The file the view shows: the path of its page's URL, which carries the
// native path percent-encoded.
QByteArray shownFile()
{
    return QByteArray::fromPercentEncoding(
        kelmtest::startedPreviewView()->property("url").toUrl().path(QUrl::FullyEncoded).toLatin1());
}

QStringList linesOf(const QString &text)
{
    QStringList lines = text.split(QStringLiteral("\r\n"));
    lines.removeLast();
    return lines;
}

void setHeader(const QString &liga, const QString &clan1, const QString &clan2)
{
    Form1->liga->setText(liga);
    Form1->clan1->setText(clan1);
    Form1->clan2->setText(clan2);
}

void setMatchCount(int count)
{
    Form1->nmatches->setText(QString::number(count));
}

void pressPreview()
{
    QTest::mouseClick(Form1->Button1, Qt::LeftButton);
}

// Counts every time any process opens or reads a file, whatever the mount
// does with access times.
class FileOpenWatch
{
public:
    explicit FileOpenWatch(const QString &path)
        : m_descriptor(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (m_descriptor < 0
            || inotify_add_watch(m_descriptor, QFile::encodeName(path).constData(), IN_OPEN | IN_ACCESS) < 0)
            return;
        m_notifier = std::make_unique<QSocketNotifier>(m_descriptor, QSocketNotifier::Read);
        QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] { readEvents(); });
    }

    ~FileOpenWatch()
    {
        m_notifier.reset();
        if (m_descriptor >= 0)
            close(m_descriptor);
    }

    FileOpenWatch(const FileOpenWatch &) = delete;
    FileOpenWatch &operator=(const FileOpenWatch &) = delete;

    bool isWatching() const { return m_notifier != nullptr; }

    int opens()
    {
        readEvents();
        return m_opens;
    }

private:
    void readEvents()
    {
        alignas(inotify_event) char buffer[4096];
        ssize_t length;
        while ((length = read(m_descriptor, buffer, sizeof buffer)) > 0) {
            for (char *event = buffer; event < buffer + length;
                 event += sizeof(inotify_event) + reinterpret_cast<inotify_event *>(event)->len)
                ++m_opens;
        }
    }

    int m_descriptor;
    std::unique_ptr<QSocketNotifier> m_notifier;
    int m_opens = 0;
};

// Collects what pages write to their console, which Qt WebEngine passes on
// to the terminal by default, while an object of this class lives.
class PageConsole
{
public:
    PageConsole()
        : m_previous(qInstallMessageHandler(&PageConsole::record))
    {
        messages().clear();
    }
    ~PageConsole() { qInstallMessageHandler(m_previous); }

    PageConsole(const PageConsole &) = delete;
    PageConsole &operator=(const PageConsole &) = delete;

    static QStringList &messages()
    {
        static QStringList written;
        return written;
    }

private:
    static void record(QtMsgType, const QMessageLogContext &context, const QString &message)
    {
        if (context.category && qstrcmp(context.category, "js") == 0)
            messages().append(message);
    }

    QtMessageHandler m_previous;
};

// Every load the view starts and ends, with its address, as the page reports
// them in its QWebEngineLoadingInfo, read through that class's properties.
class LoadRecord
{
public:
    explicit LoadRecord(QObject *page)
        : m_loads(page, kelmtest::signalOf(page, "loadingChanged(QWebEngineLoadingInfo)"))
    {
    }

    // No load is under way.
    bool settled() const
    {
        return !m_loads.empty() && status(m_loads.back()) != QByteArrayLiteral("LoadStartedStatus");
    }

    // The addresses of the loads that succeeded, in order.
    QList<QUrl> shown() const
    {
        QList<QUrl> addresses;
        for (const QList<QVariant> &load : m_loads) {
            if (status(load) == QByteArrayLiteral("LoadSucceededStatus"))
                addresses.append(property(load, "url").toUrl());
        }
        return addresses;
    }

private:
    static QVariant property(const QList<QVariant> &load, const char *name)
    {
        const QVariant &info = load.first();
        const QMetaObject *type = info.metaType().metaObject();
        return type->property(type->indexOfProperty(name)).readOnGadget(info.constData());
    }

    // The name of the load's status in QWebEngineLoadingInfo::LoadStatus.
    static QByteArray status(const QList<QVariant> &load)
    {
        const QVariant &info = load.first();
        const QMetaObject *type = info.metaType().metaObject();
        const QMetaProperty status = type->property(type->indexOfProperty("status"));
        return status.enumerator().valueToKey(status.readOnGadget(info.constData()).toInt());
    }

    QSignalSpy m_loads;
};

// The view stops a page once it has loaded; a click sent before the page
// has taken that in could be stopped with it. Reading the page's text waits
// for the page to answer, and so for it to have taken in the stop.
void settleLoadedPage()
{
    static_cast<void>(kelmtest::shownText());
}

// The page has asked for all it asks for once it is shown: its load ended
// only once its frames, images, style sheets, fonts and media had come or
// failed, a file read or a connection made for them before. Reading the
// page back twice then lets the renderer run what the load left due at
// once, a refresh or a click's navigation, and the view hear of the loads
// and requests that began.
void settleAskedPage()
{
    settleLoadedPage();
    settleLoadedPage();
}

// A page shown without a request and without asking the view.
const QUrl blankPage(QStringLiteral("about:blank"));

// Markup in a name that covers the whole view, so that a click anywhere on
// the view hits it.
const QString coverTheView
    = QStringLiteral("style=\"position:fixed;left:0;top:0;width:100%;height:100%;display:block\"");

// What stands in the way of a preview.
enum class Obstacle {
    CountTextNoNumber,
    DirectoryInTheWay,
    PipeInTheWay,
    DeviceInTheWay,
    FileSizeLimit,
    NoWriteAccess,
    NoReadAccess,
};

// Opens the pipe for reading if a press has not come back after a while, which
// releases a writer stuck in open(), so that a hang fails the test.
class PipeReleaser
{
public:
    explicit PipeReleaser(const QByteArray &pipe)
        : m_watch(std::async(std::launch::async, [this, pipe] {
            std::unique_lock<std::mutex> lock(m_mutex);
            if (m_done.wait_for(lock, std::chrono::seconds(10), [this] { return m_finished; }))
                return false;
            // Kept open until the press is back, so the writer's bytes have a reader.
            m_reader = open(pipe.constData(), O_RDONLY | O_NONBLOCK);
            return true;
        }))
    {
    }

    // Whether the pipe had to be opened to release the press.
    bool released()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_finished = true;
        }
        m_done.notify_one();
        const bool opened = m_watch.get();
        if (m_reader >= 0)
            close(m_reader);
        return opened;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_finished = false;
    int m_reader = -1;
    std::future<bool> m_watch;
};

} // namespace

Q_DECLARE_METATYPE(Obstacle)

// "Vorschau generieren" pressed in the main window: the preview file beside
// the program, the page the browser view shows, and the state a failure leaves.
class TestPreview : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void previewOfAWar();
    void userTextIsMarkup();
    void everyCharacterReachesTheFile();
    void emptyHeaderAndUntouchedStore();
    void shorterPreviewTruncatesTheFile();
    void failureKeepsThePage_data();
    void failureKeepsThePage();
    void namesLoadAndFollowNothing_data();
    void namesLoadAndFollowNothing();
    void refreshToABlankPageNeverComes_data();
    void refreshToABlankPageNeverComes();
    void everyClickToABlankPageReturns();
    void contextMenuOnlyCopies();
};

void TestPreview::initTestCase()
{
    QVERIFY(programDirectory().endsWith('/'));
    QVERIFY(std::filesystem::is_directory(nativePath(programDirectory())));
}

void TestPreview::init()
{
    removePreviewFile();
}

void TestPreview::cleanup()
{
    chmod(programDirectory().constData(), 0700);
    removePreviewFile();
}

void TestPreview::previewOfAWar()
{
    RunningProgram program;
    setHeader(QStringLiteral("Bärenliga"), QStringLiteral("Weiße Wölfe"), QStringLiteral("Łowcy €"));
    setMatchCount(2);
    enterMatch(1, {true, QStringLiteral("anna,bert"), QStringLiteral("carl,dora"), QStringLiteral("Nord,Süd"),
                   QStringLiteral("2:1")});
    enterMatch(2, {false, QStringLiteral("emil"), QStringLiteral("fritz"), QStringLiteral("Ost"),
                   QStringLiteral("0:2")});
    QTest::mouseClick(Form1->mapse, Qt::LeftButton);

    QSignalSpy loads(kelmtest::startedPreviewView(),
                     kelmtest::signalOf(kelmtest::startedPreviewView(), "loadFinished(bool)"));
    pressPreview();

    QVERIFY(program.modal.messages.empty());
    QCOMPARE(QApplication::focusWidget(), Form1->liga);
    QCOMPARE(previewFileContent(),
             QByteArray("<table width=\"100%\" cellpadding=\"3\"><tr>\r\n"
                        "<td align=\"center\" width=\"10%\"><b>B\xE4renliga</b></td>\r\n"
                        "<td align=\"center\" width=\"25%\"><b>Wei\xDF"
                        "e W\xF6lfe</b></td>\r\n"
                        "<td align=\"center\" width=\"5%\"><b>vs</b></td>\r\n"
                        "<td align=\"center\" width=\"25%\"><b>&#321;owcy \x80</b></td>\r\n"
                        "<td align=\"center\" width=\"20%\"><b>Maps</b></td>\r\n"
                        "<td align=\"center\" width=\"15%\"><b>Details</b></td></tr>\r\n"
                        "<tr>\r\n"
                        "<td align=\"center\">2on2</td>\r\n"
                        "<td align=\"right\">anna<br>bert</td>\r\n"
                        "<td align=\"center\">2:1</td>\r\n"
                        "<td align=\"left\">carl<br>dora</td>\r\n"
                        "<td align=\"center\">Nord,S\xFC"
                        "d</td>\r\n"
                        "<td></td>\r\n"
                        "</tr>\r\n"
                        "<tr>\r\n"
                        "<td align=\"center\">1on1</td>\r\n"
                        "<td align=\"right\">emil</td>\r\n"
                        "<td align=\"center\">0:2</td>\r\n"
                        "<td align=\"left\">fritz</td>\r\n"
                        "<td align=\"center\">Ost</td>\r\n"
                        "<td></td>\r\n"
                        "</tr>\r\n"
                        "</table>\r\n"));

    QTRY_COMPARE_WITH_TIMEOUT(loads.size(), 1, loadTimeout);
    QCOMPARE(loads.first().first().toBool(), true);
    QCOMPARE(shownFile(), previewFilePath());
    QCOMPARE(kelmtest::shownText(), QStringLiteral("Bärenliga\tWeiße Wölfe\tvs\tŁowcy €\tMaps\tDetails\n"
                                                   "2on2\tanna\nbert\t2:1\tcarl\ndora\tNord,Süd\t\n"
                                                   "1on1\temil\t0:2\tfritz\tOst\t"));
    QCOMPARE(QApplication::focusWidget(), Form1->liga);
}

// Texts go into the page as they are: markup in them is markup, and a script
// in them does not run, since the view runs no JavaScript.
void TestPreview::userTextIsMarkup()
{
    RunningProgram program;
    const QString script = QStringLiteral("<script>document.title='x'</script>");
    setHeader(QStringLiteral("A & B"), QStringLiteral("<i>Alpha</i>"), script + QStringLiteral("Beta"));
    setMatchCount(1);

    QSignalSpy loads(kelmtest::startedPreviewView(),
                     kelmtest::signalOf(kelmtest::startedPreviewView(), "loadFinished(bool)"));
    pressPreview();
    const QStringList fileLines = linesOf(QString::fromLatin1(previewFileContent()));
    QCOMPARE(fileLines.size(), 16);
    QCOMPARE(fileLines.at(1), QStringLiteral("<td align=\"center\" width=\"10%\"><b>A & B</b></td>"));
    QCOMPARE(fileLines.at(2), QStringLiteral("<td align=\"center\" width=\"25%\"><b><i>Alpha</i></b></td>"));
    QCOMPARE(fileLines.at(4), QStringLiteral("<td align=\"center\" width=\"25%\"><b>") + script
                                  + QStringLiteral("Beta</b></td>"));

    QTRY_COMPARE_WITH_TIMEOUT(loads.size(), 1, loadTimeout);
    QCOMPARE(kelmtest::shownText(), QStringLiteral("A & B\tAlpha\tvs\tBeta\tMaps\tDetails\n1on1\t\t\t\t\t"));
    QVERIFY(kelmtest::startedPreviewView()->property("title").toString() != QStringLiteral("x"));
    QVERIFY(program.modal.messages.empty());
}

// Texts pasted into the edits may hold characters that a text document takes
// for line breaks or turns into others; the file holds every one of them, as
// its Windows-1252 byte or its numeric reference, and one line per line.
void TestPreview::everyCharacterReachesTheFile()
{
    RunningProgram program;
    kelmtest::pasteWarOfTroublesomeCharacters();

    QSignalSpy loads(kelmtest::startedPreviewView(),
                     kelmtest::signalOf(kelmtest::startedPreviewView(), "loadFinished(bool)"));
    pressPreview();

    QVERIFY(program.modal.messages.empty());
    const QByteArray content = previewFileContent();
    QCOMPARE(content, QByteArray("<table width=\"100%\" cellpadding=\"3\"><tr>\r\n"
                                 "<td align=\"center\" width=\"10%\"><b>Nord\xA0"
                                 "Cup</b></td>\r\n"
                                 "<td align=\"center\" width=\"25%\"><b>Wei\xADsse</b></td>\r\n"
                                 "<td align=\"center\" width=\"5%\"><b>vs</b></td>\r\n"
                                 "<td align=\"center\" width=\"25%\"><b>A&#8232;B&#8233;C</b></td>\r\n"
                                 "<td align=\"center\" width=\"20%\"><b>Maps</b></td>\r\n"
                                 "<td align=\"center\" width=\"15%\"><b>Details</b></td></tr>\r\n"
                                 "<tr>\r\n"
                                 "<td align=\"center\">1on1</td>\r\n"
                                 "<td align=\"right\">anna&#13;bert<br>carl</td>\r\n"
                                 "<td align=\"center\">&#64976;2:1&#64977;</td>\r\n"
                                 "<td align=\"left\">dora&#10;emil</td>\r\n"
                                 "<td align=\"center\">Ost&#13;&#10;West</td>\r\n"
                                 "<td></td>\r\n"
                                 "</tr>\r\n"
                                 "</table>\r\n"));
    QCOMPARE(content.count("\r\n"), 8 * 1 + 8);
    QTRY_COMPARE_WITH_TIMEOUT(loads.size(), 1, loadTimeout);
    QCOMPARE(loads.first().first().toBool(), true);
}

// The header is not checked: empty fields give empty cells and no message.
void TestPreview::emptyHeaderAndUntouchedStore()
{
    RunningProgram program;
    QSignalSpy loads(kelmtest::startedPreviewView(),
                     kelmtest::signalOf(kelmtest::startedPreviewView(), "loadFinished(bool)"));
    pressPreview();

    QVERIFY(program.modal.messages.empty());
    const QStringList fileLines = linesOf(QString::fromLatin1(previewFileContent()));
    QCOMPARE(fileLines.size(), 48);
    QCOMPARE(fileLines.at(1), QStringLiteral("<td align=\"center\" width=\"10%\"><b></b></td>"));
    QCOMPARE(fileLines.at(2), QStringLiteral("<td align=\"center\" width=\"25%\"><b></b></td>"));
    QCOMPARE(fileLines.at(4), QStringLiteral("<td align=\"center\" width=\"25%\"><b></b></td>"));
    QCOMPARE(fileLines.count(QStringLiteral("<td align=\"center\">1on1</td>")), 5);

    QTRY_COMPARE_WITH_TIMEOUT(loads.size(), 1, loadTimeout);
    QCOMPARE(kelmtest::shownText(), QStringLiteral("\t\tvs\t\tMaps\tDetails\n")
                                        + QStringLiteral("1on1\t\t\t\t\t\n").repeated(4)
                                        + QStringLiteral("1on1\t\t\t\t\t"));
}

// A preview reads slots 0 to n - 1 only and replaces the whole file, so a
// shorter table leaves no line of a longer one. The store keeps its commas.
void TestPreview::shorterPreviewTruncatesTheFile()
{
    RunningProgram program;
    setHeader(QStringLiteral("Wintercup"), QStringLiteral("Alpha"), QStringLiteral("Beta"));
    setMatchCount(3);
    kelmtest::enterThreeMatches();

    QSignalSpy loads(kelmtest::startedPreviewView(),
                     kelmtest::signalOf(kelmtest::startedPreviewView(), "loadFinished(bool)"));
    pressPreview();
    const QStringList threeMatches = linesOf(QString::fromLatin1(previewFileContent()));
    QCOMPARE(threeMatches.size(), 32);
    QTRY_COMPARE_WITH_TIMEOUT(loads.size(), 1, loadTimeout);

    setMatchCount(1);
    pressPreview();
    QCOMPARE(linesOf(QString::fromLatin1(previewFileContent())), threeMatches.mid(0, 7 + 8)
                                                                     << QStringLiteral("</table>"));
    QTRY_COMPARE_WITH_TIMEOUT(loads.size(), 2, loadTimeout);
    QCOMPARE(kelmtest::shownText(), QStringLiteral("Wintercup\tAlpha\tvs\tBeta\tMaps\tDetails\n"
                                                   "2on2\tanna\nbert\t2:1\tcarl\ndora\tNord\t"));

    setMatchCount(2);
    stepTo(Form1->matchnr, 1);
    QCOMPARE(Form1->c1p->text(), QStringLiteral("emil"));
    stepTo(Form1->matchnr, 0);
    QCOMPARE(Form1->c1p->text(), QStringLiteral("anna,bert"));
    QCOMPARE(Form1->c2p->text(), QStringLiteral("carl,dora"));
    QVERIFY(program.modal.messages.empty());
}

void TestPreview::failureKeepsThePage_data()
{
    QTest::addColumn<Obstacle>("obstacle");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("bufferedLines");
    QTest::addColumn<bool>("oldFileKept");

    QTest::newRow("count text no number")
        << Obstacle::CountTextNoNumber << "'1a' ist kein gültiger Integerwert." << 7 << true;
    QTest::newRow("tmpcd.tmp a directory")
        << Obstacle::DirectoryInTheWay << "Datei %1 kann nicht erstellt werden." << 16 << false;
    QTest::newRow("tmpcd.tmp a pipe")
        << Obstacle::PipeInTheWay << "Datei %1 kann nicht erstellt werden." << 16 << false;
    QTest::newRow("tmpcd.tmp a device")
        << Obstacle::DeviceInTheWay << "Datei %1 kann nicht erstellt werden." << 16 << false;
    QTest::newRow("file size limit") << Obstacle::FileSizeLimit << "Stream-Schreibfehler." << 16 << false;
    QTest::newRow("no write access") << Obstacle::NoWriteAccess << "Datei %1 kann nicht erstellt werden."
                                     << 16 << true;
    QTest::newRow("file the view cannot read")
        << Obstacle::NoReadAccess << "Die Adresse file:///%1 kann nicht geöffnet werden." << 16 << false;
}

void TestPreview::failureKeepsThePage()
{
    QFETCH(Obstacle, obstacle);
    QFETCH(QString, message);
    QFETCH(int, bufferedLines);
    QFETCH(bool, oldFileKept);

    RunningProgram program;
    setHeader(QStringLiteral("Wintercup"), QStringLiteral("Alpha"), QStringLiteral("Beta"));
    setMatchCount(1);
    enterMatch(1, {true, QStringLiteral("anna,bert"), QStringLiteral("carl,dora"), QStringLiteral("Nord"),
                   QStringLiteral("2:1")});
    QSignalSpy loads(kelmtest::startedPreviewView(),
                     kelmtest::signalOf(kelmtest::startedPreviewView(), "loadFinished(bool)"));
    pressPreview();
    QTRY_COMPARE_WITH_TIMEOUT(loads.size(), 1, loadTimeout);
    const QString pageBefore = kelmtest::shownText();
    const QByteArray fileBefore = previewFileContent();

    const QByteArray path = previewFilePath();
    std::optional<PipeReleaser> releaser;
    rlimit fileSize;
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &fileSize), 0);
    const rlimit unlimited = fileSize;
    const auto restoreFileSize = qScopeGuard([&] { setrlimit(RLIMIT_FSIZE, &unlimited); });
    switch (obstacle) {
    case Obstacle::CountTextNoNumber:
        // Pasting bypasses the key filter; the count edit reports the text at once.
        Form1->nmatches->selectAll();
        Form1->nmatches->insert(QStringLiteral("1a"));
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        break;
    case Obstacle::DirectoryInTheWay:
        QCOMPARE(unlink(path.constData()), 0);
        QCOMPARE(mkdir(path.constData(), 0700), 0);
        break;
    case Obstacle::PipeInTheWay:
        QCOMPARE(unlink(path.constData()), 0);
        QCOMPARE(mkfifo(path.constData(), 0600), 0);
        releaser.emplace(path);
        break;
    case Obstacle::DeviceInTheWay:
        QCOMPARE(unlink(path.constData()), 0);
        QCOMPARE(symlink("/dev/null", path.constData()), 0);
        break;
    case Obstacle::FileSizeLimit:
        // A real short write, as on a full disk: the program makes it one
        // at start-up, and so does the tests' runner.
        fileSize.rlim_cur = 100;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &fileSize), 0);
        break;
    case Obstacle::NoWriteAccess:
        if (geteuid() == 0)
            QSKIP("root may write to any file and directory");
        QCOMPARE(chmod(path.constData(), 0400), 0);
        QCOMPARE(chmod(programDirectory().constData(), 0500), 0);
        break;
    case Obstacle::NoReadAccess:
        // The file can be written but not read back, so the view refuses it.
        if (geteuid() == 0)
            QSKIP("root may read any file");
        QCOMPARE(chmod(path.constData(), 0200), 0);
        break;
    }
    Form1->liga->setText(QStringLiteral("Sommercup"));
    program.modal.messages.clear();
    QSignalSpy loadStarts(kelmtest::startedPreviewView(),
                          kelmtest::signalOf(kelmtest::startedPreviewView(), "loadStarted()"));
    pressPreview();
    setrlimit(RLIMIT_FSIZE, &unlimited);
    if (releaser)
        QVERIFY2(!releaser->released(), "the press waited for a reader of the pipe");

    QCOMPARE(program.modal.messages.size(), size_t(1));
    QCOMPARE(program.modal.messages.front().caption, applicationTitle);
    QCOMPARE(program.modal.messages.front().text,
             message.contains(QLatin1String("%1")) ? message.arg(shownPreviewFilePath()) : message);
    QVERIFY(program.modal.messages.front().errorIcon);
    QTRY_COMPARE(QApplication::focusWidget(), Form1->liga);
    const QStringList expectedLines = {
        QStringLiteral("<table width=\"100%\" cellpadding=\"3\"><tr>"),
        QStringLiteral("<td align=\"center\" width=\"10%\"><b>Sommercup</b></td>"),
        QStringLiteral("<td align=\"center\" width=\"25%\"><b>Alpha</b></td>"),
        QStringLiteral("<td align=\"center\" width=\"5%\"><b>vs</b></td>"),
        QStringLiteral("<td align=\"center\" width=\"25%\"><b>Beta</b></td>"),
        QStringLiteral("<td align=\"center\" width=\"20%\"><b>Maps</b></td>"),
        QStringLiteral("<td align=\"center\" width=\"15%\"><b>Details</b></td></tr>"),
        QStringLiteral("<tr>"),
        QStringLiteral("<td align=\"center\">2on2</td>"),
        QStringLiteral("<td align=\"right\">anna<br>bert</td>"),
        QStringLiteral("<td align=\"center\">2:1</td>"),
        QStringLiteral("<td align=\"left\">carl<br>dora</td>"),
        QStringLiteral("<td align=\"center\">Nord</td>"),
        QStringLiteral("<td></td>"),
        QStringLiteral("</tr>"),
        QStringLiteral("</table>"),
    };
    QCOMPARE(Form1->previewLines, expectedLines.mid(0, bufferedLines));
    if (oldFileKept)
        QCOMPARE(previewFileContent(), fileBefore);
    if (obstacle == Obstacle::FileSizeLimit)
        QCOMPARE(previewFileContent(), report::previewFileContent(expectedLines).left(100));

    // Reading the page goes through the view, after any load it was asked for
    // would have started.
    QCOMPARE(kelmtest::shownText(), pageBefore);
    QCOMPARE(loadStarts.size(), 0);
}

void TestPreview::namesLoadAndFollowNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("clicked");
    QTest::addColumn<int>("returns");

    // %1 stands for the address of a local file that must stay unread, %2
    // for a web server on this machine that must see no connection. A page
    // that needs no request is shown at once, and the view then loads the
    // preview again: "returns" counts these extra loads of the preview.
    QTest::newRow("file by iframe") << "<iframe src=\"%1\"></iframe>" << false << 0;
    QTest::newRow("file by object") << "<object data=\"%1\"></object>" << false << 0;
    QTest::newRow("file by embed") << "<embed src=\"%1\">" << false << 0;
    QTest::newRow("file by img") << "<img src=\"%1\">" << false << 0;
    QTest::newRow("file by style sheet") << "<link rel=\"stylesheet\" href=\"%1\">" << false << 0;
    QTest::newRow("file by css url()") << "<span style=\"background:url('%1')\">x</span>" << false << 0;
    QTest::newRow("file by css @import") << "<style>@import url(\"%1\");</style>" << false << 0;
    QTest::newRow("file by @font-face")
        << "<style>@font-face{font-family:g;src:url(\"%1\")}</style><span style=\"font-family:g\">x</span>"
        << false << 0;
    QTest::newRow("network by img") << "<img src=\"%2bild.png\">" << false << 0;
    QTest::newRow("network by iframe") << "<iframe src=\"%2\"></iframe>" << false << 0;
    QTest::newRow("network by video")
        << "<video src=\"%2film.webm\" preload=\"auto\" autoplay></video>" << false << 0;
    QTest::newRow("network by audio")
        << "<audio src=\"%2ton.ogg\" preload=\"auto\" autoplay></audio>" << false << 0;
    QTest::newRow("network by prefetch") << "<link rel=\"prefetch\" href=\"%2\">" << false << 0;
    QTest::newRow("network by preconnect") << "<link rel=\"preconnect\" href=\"%2\">" << false << 0;
    QTest::newRow("network by page icon") << "<link rel=\"icon\" href=\"%2favicon.ico\">" << false << 0;
    QTest::newRow("file by page icon") << "<link rel=\"icon\" href=\"%1\">" << false << 0;
    QTest::newRow("refresh of the page itself")
        << "<meta http-equiv=\"refresh\" content=\"0\">" << false << 0;
    QTest::newRow("refresh to file") << "<meta http-equiv=\"refresh\" content=\"0;url=%1\">" << false << 0;
    QTest::newRow("refresh to network") << "<meta http-equiv=\"refresh\" content=\"0;url=%2\">" << false << 0;
    QTest::newRow("link to file clicked") << "<a href=\"%1\" " + coverTheView + ">klick</a>" << true << 0;
    QTest::newRow("link to network clicked") << "<a href=\"%2\" " + coverTheView + ">klick</a>" << true << 0;
    QTest::newRow("link to a blank page clicked")
        << "<a href=\"about:blank\" " + coverTheView + ">klick</a>" << true << 1;
    QTest::newRow("link to a data page clicked")
        << "<a href=\"data:text/html,<b>fremd</b>\" " + coverTheView + ">klick</a>" << true << 0;
    QTest::newRow("link to a script clicked")
        << "<a href=\"javascript:location='%2'\" " + coverTheView + ">klick</a>" << true << 0;
    QTest::newRow("link to the source of a file clicked")
        << "<a href=\"view-source:%1\" " + coverTheView + ">klick</a>" << true << 0;
    QTest::newRow("link into a new window clicked")
        << "<a href=\"%2\" target=\"_blank\" " + coverTheView + ">klick</a>" << true << 0;
    QTest::newRow("download link clicked")
        << "<a href=\"%2datei\" download " + coverTheView + ">klick</a>" << true << 0;
    QTest::newRow("form sent by its button")
        << "<form action=\"%2\"><button autofocus " + coverTheView + ">senden</button></form>" << true << 0;
    QTest::newRow("form sent to a blank page")
        << "<form action=\"about:blank\"><button autofocus " + coverTheView + ">senden</button></form>"
        << true << 1;
}

// A name is put into the page as markup, so it may name anything a page can
// load or go to. The view loads the preview page and nothing else: no other
// file is read, no connection is made, and the view stays on the page.
void TestPreview::namesLoadAndFollowNothing()
{
    QFETCH(QString, name);
    QFETCH(bool, clicked);
    QFETCH(int, returns);

    QTemporaryDir secretDirectory;
    const QString secret = secretDirectory.filePath(QStringLiteral("geheim.txt"));
    {
        QFile file(secret);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<b>geheim</b>");
    }
    FileOpenWatch secretOpens(secret);
    QVERIFY(secretOpens.isWatching());
    QTcpServer network;
    QVERIFY(network.listen(QHostAddress::LocalHost));
    QSignalSpy connections(&network, &QTcpServer::newConnection);

    PageConsole console;
    RunningProgram program;
    name.replace(QStringLiteral("%1"), QUrl::fromLocalFile(secret).toString());
    name.replace(QStringLiteral("%2"), QStringLiteral("http://127.0.0.1:%1/").arg(network.serverPort()));
    setHeader(QStringLiteral("Liga"), name, QStringLiteral("Beta"));
    setMatchCount(1);
    QSignalSpy loads(kelmtest::startedPreviewView(),
                     kelmtest::signalOf(kelmtest::startedPreviewView(), "loadFinished(bool)"));
    LoadRecord record(kelmtest::previewPage());
    pressPreview();
    QTRY_VERIFY_WITH_TIMEOUT(!loads.isEmpty(), loadTimeout);
    QCOMPARE(loads.first().first().toBool(), true);
    const QUrl preview = kelmtest::startedPreviewView()->property("url").toUrl();
    QCOMPARE(preview.path(), previewFilePath());

    if (clicked) {
        settleLoadedPage();
        QWidget *pageArea = kelmtest::startedPreviewView()->focusProxy();
        QVERIFY(pageArea);
        QTest::mouseClick(pageArea, Qt::LeftButton, Qt::NoModifier, pageArea->rect().center());
    }
    // A page the view went to anyway is left for the preview again.
    QTRY_VERIFY_WITH_TIMEOUT(record.shown().count(preview) == 1 + returns && record.settled(), loadTimeout);
    // The checks below say what the page asked for, which it has asked for
    // by now: see settleAskedPage().
    settleAskedPage();
    network.waitForNewConnection(0);

    QCOMPARE(connections.size(), 0);
    QCOMPARE(secretOpens.opens(), 0);
    // A refused request is no fault of the program, and the terminal it was
    // started from stays quiet.
    QCOMPARE(PageConsole::messages(), QStringList());
    QCOMPARE(kelmtest::startedPreviewView()->property("url").toUrl(), preview);
    const auto shown = [](const QList<QVariant> &load) { return load.first().toBool(); };
    QCOMPARE(std::count_if(loads.cbegin(), loads.cend(), shown), 1 + returns);
    QList<QUrl> pagesShown = record.shown();
    if (returns > 0)
        pagesShown.removeAll(blankPage);
    QCOMPARE(pagesShown, QList<QUrl>(1 + returns, preview));
    QVERIFY(kelmtest::shownText().startsWith(QStringLiteral("Liga\t")));
    QVERIFY(program.modal.messages.empty());
}

void TestPreview::refreshToABlankPageNeverComes_data()
{
    QTest::addColumn<int>("delay");

    QTest::newRow("at once") << 0;
    QTest::newRow("after a second") << 1;
}

// A refresh in a name, to about:blank above all, which Chromium follows
// without a request and without asking the view: the view stops the page
// once it has loaded, so the refresh never comes and the table stays.
void TestPreview::refreshToABlankPageNeverComes()
{
    QFETCH(int, delay);

    RunningProgram program;
    setHeader(QStringLiteral("Liga"),
              QStringLiteral("<meta http-equiv=\"refresh\" content=\"%1;url=about:blank\">").arg(delay),
              QStringLiteral("Beta"));
    setMatchCount(1);
    LoadRecord record(kelmtest::previewPage());
    pressPreview();
    QTRY_VERIFY_WITH_TIMEOUT(record.settled(), loadTimeout);
    // The refresh falls due by the page's own clock, this long after its
    // load.
    QTest::qWait(delay * 1000);
    settleAskedPage();

    const QList<QUrl> shown = record.shown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(QByteArray::fromPercentEncoding(shown.at(0).path(QUrl::FullyEncoded).toLatin1()),
             previewFilePath());
    QCOMPARE(kelmtest::startedPreviewView()->property("url").toUrl(), shown.at(0));
    QVERIFY(record.settled());
    QVERIFY(program.modal.messages.empty());
    QVERIFY(kelmtest::shownText().startsWith(QStringLiteral("Liga\t")));
}

// Each click on a link to about:blank is the user's own, so the view comes
// back to the preview every time, not only the first.
void TestPreview::everyClickToABlankPageReturns()
{
    RunningProgram program;
    setHeader(QStringLiteral("Liga"), "<a href=\"about:blank\" " + coverTheView + ">klick</a>",
              QStringLiteral("Beta"));
    setMatchCount(1);
    LoadRecord record(kelmtest::previewPage());
    pressPreview();
    QTRY_COMPARE_WITH_TIMEOUT(record.shown().size(), 1, loadTimeout);
    const QUrl preview = record.shown().constFirst();

    for (int click = 1; click <= 2; ++click) {
        settleLoadedPage();
        // The page may be drawn by a new widget once it is back.
        QWidget *pageArea = kelmtest::startedPreviewView()->focusProxy();
        QVERIFY(pageArea);
        QTest::mouseClick(pageArea, Qt::LeftButton, Qt::NoModifier, pageArea->rect().center());
        QTRY_VERIFY_WITH_TIMEOUT(record.shown().count(preview) == 1 + click && record.settled(), loadTimeout);
    }
    QList<QUrl> shown = record.shown();
    shown.removeAll(blankPage);
    QCOMPARE(shown, QList<QUrl>(3, preview));
    QCOMPARE(kelmtest::startedPreviewView()->property("url").toUrl(), preview);
    QVERIFY(kelmtest::shownText().startsWith(QStringLiteral("Liga\t")));
    QVERIFY(program.modal.messages.empty());

    // The widget that draws the page now keeps the view's place in the Tab
    // order, between the two buttons. (Tab inside the page walks its links.)
    Form1->BitBtn1->setFocus();
    QTest::keyClick(Form1->BitBtn1, Qt::Key_Tab);
    QTRY_VERIFY(Form1->browser->isAncestorOf(QApplication::focusWidget()));
    Form1->Button1->setFocus();
    QTest::keyClick(Form1->Button1, Qt::Key_Backtab, Qt::ShiftModifier);
    QTRY_VERIFY(Form1->browser->isAncestorOf(QApplication::focusWidget()));
}

// The view's context menu holds what works on a page that cannot be left:
// select all of it and copy it.
void TestPreview::contextMenuOnlyCopies()
{
    RunningProgram program;
    setHeader(QStringLiteral("Wintercup"), QStringLiteral("<a href=\"http://127.0.0.1:1/\">Alpha</a>"),
              QStringLiteral("Beta"));
    setMatchCount(1);
    QSignalSpy loads(kelmtest::startedPreviewView(),
                     kelmtest::signalOf(kelmtest::startedPreviewView(), "loadFinished(bool)"));
    pressPreview();
    QTRY_COMPARE_WITH_TIMEOUT(loads.size(), 1, loadTimeout);

    QWidget *pageArea = kelmtest::startedPreviewView()->focusProxy();
    QVERIFY(pageArea);
    QTest::mouseClick(pageArea, Qt::RightButton, Qt::NoModifier, QPoint(10, 10));
    QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QAction *copy = kelmtest::pageAction("Copy");
    QAction *selectAll = kelmtest::pageAction("SelectAll");
    QCOMPARE(menu->actions(), (QList<QAction *>{copy, selectAll}));
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(selectAll).center());
    QTRY_VERIFY(!QApplication::activePopupWidget());

    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(pageArea, Qt::RightButton, Qt::NoModifier, QPoint(10, 10));
    QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
    menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(copy).center());
    QTRY_VERIFY(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("Wintercup\tAlpha\tvs")));
    QVERIFY(program.modal.messages.empty());
}

int main(int argc, char *argv[])
{
    return kelmtest::run<TestPreview>(argc, argv);
}

#include "tst_preview.moc"
