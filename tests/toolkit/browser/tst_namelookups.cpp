#include "testapplication.h"
#include "webbrowser.h"

#include <QFile>
#include <QHostInfo>
#include <QNetworkDatagram>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUdpSocket>

#include <cstdio>
#include <fcntl.h>
#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <unistd.h>

// Whatever a page's markup names, the browser view looks up no host name:
// the name server of whoever wrote the name would learn when and from where
// the preview was shown. The test runs in a network of its own, with only a
// loopback device, whose name server is a listener of the test's.
class TestNameLookups : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void theListenerHearsTheSystemResolver();
    void markupLooksUpNoName_data();
    void markupLooksUpNoName();

private:
    QStringList m_heard;
    int m_pages = 0;
    QUdpSocket m_nameServer;
};

namespace {

constexpr int loadTimeout = 30000;
// Whatever a page looks up, it has looked up within this time.
constexpr int settleTime = 2000;

// The name asked for in a DNS query: labels after the 12 bytes of its header.
QString queriedName(const QByteArray &query)
{
    QStringList labels;
    for (int at = 12; at < query.size() && query.at(at) != 0; at += 1 + quint8(query.at(at)))
        labels.append(QString::fromLatin1(query.mid(at + 1, quint8(query.at(at)))));
    return labels.join(QLatin1Char('.'));
}

bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

bool bindOver(const QString &source, const char *target)
{
    return mount(QFile::encodeName(source).constData(), target, nullptr, MS_BIND, nullptr) == 0;
}

bool writeIdMap(const char *file, unsigned id)
{
    const int descriptor = open(file, O_WRONLY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    const QByteArray map = "0 " + QByteArray::number(id) + " 1";
    const bool written = write(descriptor, map.constData(), size_t(map.size())) == map.size();
    close(descriptor);
    return written;
}

// Moves the process, before it has any thread, into a network of its own
// with the loopback device up and into a view of the file system of its own
// in which the name server is at 127.0.0.1 and host names are looked up in
// the hosts file and by DNS alone. As another user than root it becomes root
// of a user namespace of its own first.
bool enterPrivateNetwork(const QTemporaryDir &files)
{
    const unsigned user = geteuid();
    const unsigned group = getegid();
    if (user != 0) {
        if (unshare(CLONE_NEWUSER) != 0 || !writeIdMap("/proc/self/uid_map", user))
            return false;
        const int setgroups = open("/proc/self/setgroups", O_WRONLY | O_CLOEXEC);
        if (setgroups < 0 || write(setgroups, "deny", 4) != 4 || close(setgroups) != 0
            || !writeIdMap("/proc/self/gid_map", group))
            return false;
    }
    if (unshare(CLONE_NEWNS | CLONE_NEWNET) != 0
        || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return false;

    const int socketDescriptor = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    ifreq loopback = {};
    std::snprintf(loopback.ifr_name, IFNAMSIZ, "lo");
    loopback.ifr_flags = IFF_UP;
    const bool up = socketDescriptor >= 0 && ioctl(socketDescriptor, SIOCSIFFLAGS, &loopback) == 0;
    if (socketDescriptor >= 0)
        close(socketDescriptor);

    const QString resolver = files.filePath(QStringLiteral("resolv.conf"));
    const QString services = files.filePath(QStringLiteral("nsswitch.conf"));
    return up && writeFile(resolver, "nameserver 127.0.0.1\noptions timeout:1 attempts:1\n")
           && writeFile(services, "hosts: files dns\n") && bindOver(resolver, "/etc/resolv.conf")
           && bindOver(services, "/etc/nsswitch.conf");
}

} // namespace

void TestNameLookups::initTestCase()
{
    QVERIFY2(m_nameServer.bind(QHostAddress::LocalHost, 53), "no name server can listen in the network");
    connect(&m_nameServer, &QUdpSocket::readyRead, this, [this] {
        while (m_nameServer.hasPendingDatagrams())
            m_heard.append(queriedName(m_nameServer.receiveDatagram().data()));
    });
}

// What the test rests on: a lookup of the system's resolver reaches the
// listener.
void TestNameLookups::theListenerHearsTheSystemResolver()
{
    m_heard.clear();
    QHostInfo::lookupHost(QStringLiteral("probe.example"), this, [](const QHostInfo &) {});
    QTRY_VERIFY_WITH_TIMEOUT(m_heard.contains(QStringLiteral("probe.example")), settleTime);
}

void TestNameLookups::markupLooksUpNoName_data()
{
    QTest::addColumn<QString>("markup");

    // %1 stands for a host name of the writer's.
    const QString prefetchOn = QStringLiteral("<meta http-equiv=\"x-dns-prefetch-control\" content=\"on\">");
    QTest::newRow("prefetching on, web link") << prefetchOn + QStringLiteral("<a href=\"http://%1/\">a</a>");
    QTest::newRow("prefetching on, secure link")
        << prefetchOn + QStringLiteral("<a href=\"https://%1/\">a</a>");
    QTest::newRow("prefetching on, link without scheme")
        << prefetchOn + QStringLiteral("<a href=\"//%1/\">a</a>");
    QTest::newRow("prefetching on, prefetch hint")
        << prefetchOn + QStringLiteral("<link rel=\"dns-prefetch\" href=\"//%1\">");
    QTest::newRow("preconnect hint") << QStringLiteral("<link rel=\"preconnect\" href=\"http://%1/\">");
    QTest::newRow("image") << QStringLiteral("<img src=\"http://%1/bild.png\">");
}

void TestNameLookups::markupLooksUpNoName()
{
    QFETCH(QString, markup);

    QTemporaryDir directory;
    const QString name = directory.filePath(QStringLiteral("shown.tmp"));
    // A name of its own for each page, so that no answer kept from an
    // earlier lookup hides one.
    const QString host = QStringLiteral("page%1.writers-host.example").arg(++m_pages);
    QVERIFY(writeFile(name, markup.arg(host).toUtf8()));

    m_heard.clear();
    toolkit::WebBrowser browser;
    QSignalSpy loads(&browser, &QWebEngineView::loadFinished);
    browser.navigate(QStringLiteral("file:///") + name, QFile::encodeName(name), "utf-8");
    QVERIFY(loads.wait(loadTimeout));
    QVERIFY(loads.first().first().toBool());
    QTest::qWait(settleTime);
    QCOMPARE(m_heard, QStringList());
}

int main(int argc, char *argv[])
{
    const QTemporaryDir networkFiles;
    if (!networkFiles.isValid() || !enterPrivateNetwork(networkFiles)) {
        std::perror("The test's own network cannot be made");
        return 1;
    }
    return kelmtest::run<TestNameLookups>(argc, argv);
}

#include "tst_namelookups.moc"
