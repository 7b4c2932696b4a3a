// Runs the preview tests from copies of their executable in a fresh
// directory of the given name, since the preview file goes beside the running
// program:
//
//     preview_copies DIRECTORY TESTS [ARGUMENT...]
//
// DIRECTORY is percent-encoded, so that a name that is not UTF-8 fits on a
// command line in CMake. Without arguments the tests are split into shares
// that run side by side; with arguments, such as the tests to run, one copy
// runs with them.

#include "nativefile.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

using kelmtest::fileContent;
using kelmtest::nativePath;

namespace {

// Set for a copy, which runs the tests themselves: the hex digits of the
// directory it was copied into, with its trailing "/".
constexpr char copyMarker[] = "KELM_PREVIEW_TESTS_COPY";

// The shares run side by side: each test shows a page in a browser view and
// waits for what the page has asked for.
constexpr int shares = 4;

QProcessEnvironment copyEnvironment(const QByteArray &directory)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(copyMarker), QString::fromLatin1(directory.toHex()));
    return environment;
}

// Every test function and data row of the tests, each as the argument that
// selects it alone; empty if they cannot be listed.
QStringList testSelections(const QString &tests)
{
    QProcess listing;
    // Listing runs no test, so the directory it is told it runs in is never used.
    listing.setProcessEnvironment(copyEnvironment(QByteArrayLiteral("/")));
    listing.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    listing.start(tests, {QStringLiteral("-datatags")});
    if (!listing.waitForFinished(-1) || listing.exitStatus() != QProcess::NormalExit
        || listing.exitCode() != 0)
        return {};
    // Each line names the test class, the function and the row, if any.
    QStringList selections;
    for (const QByteArray &line : listing.readAllStandardOutput().split('\n')) {
        const QString entry = QString::fromUtf8(line);
        const qsizetype function = entry.indexOf(u' ') + 1;
        if (function == 0)
            continue;
        const qsizetype row = entry.indexOf(u' ', function);
        selections.append(row < 0 ? entry.mid(function)
                                  : entry.mid(function, row - function) + u':' + entry.mid(row + 1));
    }
    return selections;
}

// Runs tests from a copy of their executable in a fresh directory of the
// given name, started through a link from a working directory of its own that
// holds a file of the preview's name. Its output goes into a file, so that
// runs side by side do not mix their lines.
class CopyRun
{
public:
    CopyRun(const QByteArray &directoryName, const QString &tests, const QStringList &arguments)
    {
        namespace fs = std::filesystem;
        const QByteArray base = QFile::encodeName(m_base.path());
        m_directory = nativePath(base + '/' + directoryName);
        m_working = nativePath(base + "/arbeit");
        m_output = m_base.filePath(QStringLiteral("ausgabe"));
        const fs::path program = nativePath(QFile::encodeName(tests));
        std::error_code failure;
        if (!m_base.isValid() || !fs::create_directory(m_directory, failure)
            || !fs::create_directory(m_working, failure)
            || !fs::copy_file(program, m_directory / program.filename(), failure)) {
            qCritical("cannot copy the tests into %s", m_directory.c_str());
            return;
        }
        fs::create_symlink(m_directory / program.filename(), m_working / "tests", failure);
        std::ofstream(m_working / "tmpcd.tmp", std::ios::binary) << bystander;

        m_tests.setProcessEnvironment(copyEnvironment(QByteArray::fromStdString(m_directory.string()) + '/'));
        m_tests.setProcessChannelMode(QProcess::MergedChannels);
        m_tests.setStandardOutputFile(m_output);
        m_tests.setWorkingDirectory(QFile::decodeName(QByteArray::fromStdString(m_working.string())));
        m_tests.start(QStringLiteral("./tests"), arguments);
        m_started = true;
    }

    // QTemporaryDir names files as text and cannot remove one whose name is
    // not UTF-8.
    ~CopyRun()
    {
        std::error_code ignored;
        std::filesystem::remove_all(nativePath(QFile::encodeName(m_base.path())), ignored);
    }

    CopyRun(const CopyRun &) = delete;
    CopyRun &operator=(const CopyRun &) = delete;

    // Waits for the run to end and prints its output. Afterwards the working
    // directory must hold that file alone, unchanged. Returns the tests' result.
    int finish()
    {
        if (!m_started)
            return EXIT_FAILURE;
        const bool ended = m_tests.waitForFinished(-1);
        std::fputs(fileContent(nativePath(QFile::encodeName(m_output))).constData(), stdout);
        std::fflush(stdout);
        if (!ended) {
            qCritical("cannot run %s: %s", m_directory.c_str(), qPrintable(m_tests.errorString()));
            return EXIT_FAILURE;
        }

        int entries = 0;
        for ([[maybe_unused]] const std::filesystem::directory_entry &entry :
             std::filesystem::directory_iterator(m_working))
            ++entries;
        if (entries != 2 || fileContent(m_working / "tmpcd.tmp") != bystander) {
            qCritical("the tests in %s wrote into the working directory", m_directory.c_str());
            return EXIT_FAILURE;
        }
        return m_tests.exitStatus() == QProcess::NormalExit ? m_tests.exitCode() : EXIT_FAILURE;
    }

private:
    static constexpr char bystander[] = "not the preview's\r\n";

    QTemporaryDir m_base;
    std::filesystem::path m_directory;
    std::filesystem::path m_working;
    QString m_output;
    QProcess m_tests;
    bool m_started = false;
};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication launcher(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 3) {
        qCritical("usage: preview_copies DIRECTORY TESTS [ARGUMENT...]");
        return EXIT_FAILURE;
    }
    // The directory's name as bytes, as the file system takes it.
    const QByteArray directoryName = QByteArray::fromPercentEncoding(argv[1]);
    const QString tests = arguments.at(2);

    std::vector<QStringList> runShares;
    const QStringList testArguments = arguments.mid(3);
    if (testArguments.isEmpty()) {
        const QStringList selections = testSelections(tests);
        if (selections.isEmpty()) {
            qCritical("cannot list the tests");
            return EXIT_FAILURE;
        }
        runShares.resize(std::min<size_t>(shares, size_t(selections.size())));
        for (qsizetype index = 0; index < selections.size(); ++index)
            runShares[size_t(index) % runShares.size()].append(selections.at(index));
    } else {
        runShares.push_back(testArguments);
    }

    std::vector<std::unique_ptr<CopyRun>> runs;
    for (const QStringList &share : runShares)
        runs.push_back(std::make_unique<CopyRun>(directoryName, tests, share));
    int result = EXIT_SUCCESS;
    for (const std::unique_ptr<CopyRun> &run : runs) {
        if (run->finish() != EXIT_SUCCESS)
            result = EXIT_FAILURE;
    }
    return result;
}
