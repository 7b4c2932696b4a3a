#include "localpagehandler.h"
#include "pagerequestfilter.h"
#include "testapplication.h"

#include <QFile>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

#include <tuple>

// The request filter on its own, on a page whose settings let it reach the
// network: whatever the page's markup asks for, only the page itself is
// loaded. Without the filter the same page does reach the network, so that
// the filter is what stops it.
class TestPageRequestFilter : public QObject
{
    Q_OBJECT

private slots:
    void onlyThePageItselfIsLoaded_data();
    void onlyThePageItselfIsLoaded();
};

namespace {

constexpr int loadTimeout = 30000;

} // namespace

void TestPageRequestFilter::onlyThePageItselfIsLoaded_data()
{
    QTest::addColumn<QString>("markup");
    QTest::addColumn<bool>("filtered");
    // The loads after which the page has asked for all it asks for: the
    // page's own load ends only once its images, frames and style sheets have
    // come or failed, and a refresh is a load of its own.
    QTest::addColumn<int>("loadsAsked");

    // %1 stands for the address of a web server on this machine.
    const QList<std::tuple<const char *, QString, int>> routes = {
        {"image", QStringLiteral("<img src=\"%1bild.png\">"), 1},
        {"frame", QStringLiteral("<iframe src=\"%1rahmen.html\"></iframe>"), 1},
        {"style sheet", QStringLiteral("<link rel=\"stylesheet\" href=\"%1stil.css\">"), 1},
        {"refresh", QStringLiteral("<meta http-equiv=\"refresh\" content=\"0; url=%1weiter.html\">"), 2},
    };
    for (const auto &[name, markup, loadsAsked] : routes) {
        QTest::addRow("%s", name) << markup << true << loadsAsked;
        QTest::addRow("%s, without the filter", name) << markup << false << loadsAsked;
    }
}

void TestPageRequestFilter::onlyThePageItselfIsLoaded()
{
    QFETCH(QString, markup);
    QFETCH(bool, filtered);
    QFETCH(int, loadsAsked);

    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    int connections = 0;
    connect(&server, &QTcpServer::newConnection, this, [&] {
        while (QTcpSocket *socket = server.nextPendingConnection()) {
            ++connections;
            socket->close();
        }
    });

    QTemporaryDir directory;
    QFile file(directory.filePath(QStringLiteral("seite.tmp")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(markup.arg(QStringLiteral("http://127.0.0.1:%1/").arg(server.serverPort())).toUtf8());
    file.close();

    toolkit::PageRequestFilter filter;
    QWebEngineProfile profile;
    if (filtered)
        profile.setUrlRequestInterceptor(&filter);
    QWebEnginePage page(&profile);
    page.settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
    page.settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
    const QUrl address
        = toolkit::LocalPageHandler::of(&profile)->pageOf(QFile::encodeName(file.fileName()), "utf-8");
    filter.allowOnly(address);

    QSignalSpy loads(&page, &QWebEnginePage::loadFinished);
    page.load(address);
    QVERIFY(loads.wait(loadTimeout));
    QCOMPARE(loads.first().first().toBool(), true);
    if (filtered) {
        QTRY_COMPARE_WITH_TIMEOUT(loads.size(), loadsAsked, loadTimeout);
        // A connection the page made is in the server's queue by then, as
        // the page had it before its request could fail.
        server.waitForNewConnection(0);
        QCOMPARE(connections, 0);
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(connections > 0, loadTimeout);
    }
}

int main(int argc, char *argv[])
{
    // The program has Chromium resolve no host, which alone would keep the
    // page off the test's server: a rule of the user's own, which wins, lets
    // the server be reached, so that the filter is what stops the page.
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --log-level=3 --host-resolver-rules=");
    return kelmtest::run<TestPageRequestFilter>(argc, argv);
}

#include "tst_pagerequestfilter.moc"
