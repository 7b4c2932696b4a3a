/*
 * Checks the text generated for a war and the way the preview reaches the disk. A War goes through
 * tableLines() with one of the two formats, and the resulting lines are compared as a list, as the
 * code window's text or as the bytes of the written file. The later tests put links, pipes and
 * other obstacles at the file's place and read the refusal through writeError(), which also
 * catches a writer that hangs. Tests that write use a temporary directory of their own; the
 * process-wide file size limit is the one setting a test changes, and it is restored before that
 * test checks its results.
 */
#include "matchrow.h"
#include "previewfile.h"
#include "previewlines.h"
#include "replaceall.h"
#include "reportsetup.h"
#include "tablecode.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <cstring>
#include <future>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using report::MatchRow;

namespace {

// The header and the shown matches of one war, as the generators read them.
struct War
{
    // Passed to headerLines() together, while the rows go to rowLines() one at a time.
    QString liga;
    QString clan1;
    QString clan2;
    // May be empty; the table is then the header followed directly by the closing line.
    QList<MatchRow> rows;
};

// One 2on2 match with a comma in both players' texts and in the maps, so that a single example
// shows commas that split a cell and one that does not.
War wintercup()
{
    MatchRow row;
    row.is2on2 = true;
    row.players1 = QStringLiteral("anna,bert");
    row.scores = QStringLiteral("2:1");
    row.players2 = QStringLiteral("carl,dora");
    row.maps = QStringLiteral("Nord,Sued");
    return {QStringLiteral("Wintercup"), QStringLiteral("Alpha"), QStringLiteral("Beta"), {row}};
}

// The rows are default-constructed: 1on1 matches whose texts are all empty. The header texts are
// filled in and hold no comma.
War untouchedWar(int matchCount)
{
    return {QStringLiteral("Cup"), QStringLiteral("Alpha"), QStringLiteral("Beta"),
            QList<MatchRow>(matchCount)};
}

// The lines of the whole table, in the order the main window appends them.
QStringList tableLines(const report::TableFormat &format, const War &war)
{
    // For the table code this gives 6 header lines, 7 for each row and 1 closing line; for the
    // preview 7, 8 and 1.
    QStringList lines = format.headerLines(war.liga, war.clan1, war.clan2);
    for (const MatchRow &row : war.rows)
        lines += format.rowLines(row);
    lines += format.closingLine();
    return lines;
}

QStringList tableCodeLines(const War &war)
{
    return tableLines(report::tableCodeFormat, war);
}

QStringList previewLines(const War &war)
{
    return tableLines(report::previewFormat, war);
}

// The text of the code window after the lines were appended to it.
QString codeWindowText(const QStringList &lines)
{
    // The last line gets its line break too. A list entry may hold a break of its own, from a
    // comma between players, so the text can show more lines than the list has entries.
    QString text;
    for (const QString &line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

// An unreadable file gives a text of its own instead of an empty array, since some tests expect an
// empty file and would otherwise pass without one.
QByteArray fileContent(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "(cannot be read)";
    return file.readAll();
}

// A place for the preview file in a fresh directory, as a native path.
QByteArray previewPathIn(const QTemporaryDir &dir)
{
    // The path is handed on as bytes in the file system's encoding, the form writePreviewFile()
    // and the system calls take.
    return QFile::encodeName(dir.filePath(QStringLiteral("tmpcd.tmp")));
}

// What writePreviewFile raised, or an empty text when it wrote the file. It
// runs on a thread of its own: a writer stuck in open() on a pipe without a
// reader is released after a while by opening the pipe for reading, so that
// the test fails instead of hanging.
QString writeError(const QByteArray &path, const QStringList &lines)
{
    // The launch policy forces a real thread; a deferred call would run inside the wait and could
    // hang the test. Capturing by reference works because this function does not return before the
    // thread is done.
    auto writing = std::async(std::launch::async, [&]() -> QString {
        try {
            report::writePreviewFile(path, lines);
            return QString();
        } catch (const kelm::Error &error) {
            // Errors of the kelm::Error family become text; another exception travels through the
            // future and is rethrown by get().
            return error.message();
        }
    });
    // Ten seconds is far more than a small file needs, so a timeout is taken as a blocked open().
    if (writing.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
        // Opening a pipe for reading without blocking succeeds even when nobody writes, and it
        // lets the waiting open() on the other side return.
        const int reader = open(path.constData(), O_RDONLY | O_NONBLOCK);
        writing.wait();
        // The reader is closed only after the writer has finished, because writing to a pipe that
        // has lost its reader raises SIGPIPE.
        if (reader >= 0)
            close(reader);
        return QStringLiteral("(the writer blocked)");
    }
    return writing.get();
}

// What can stand at the preview file's place without being a regular file. LinkToDirectory and
// Device are both made with a symbolic link.
enum class Obstacle { Directory, LinkToDirectory, PipeWithoutReader, PipeWithReader, Socket, Device };

// A link at the preview file's place.
enum class Link { ToAFile, ToNothing, Hard };

// Where a user text lands: the line of the header or of a match row, and the
// fixed pieces around it in the table code and in the preview.
struct CellPlace
{
    // Chooses between the lines of headerLines() and those of rowLines().
    bool inHeader;
    // Index from 0 in that list. In the header the second clan is at 4, because the fixed "vs"
    // cell takes 3; in a row 0 is the line that opens it and 1 the match type.
    int line;
    // Opening and closing are compared to the letter with the user's text between them, so a
    // change in width, colour or tag order in the generators has to be made here as well.
    QString tableCodeOpening;
    QString tableCodeClosing;
    QString previewOpening;
    QString previewClosing;
};

// The map is built on the first call and shared afterwards. The pieces are not uniform: the
// players' cells close their tags in another order than the rest, and the second clan's width is
// 30% in the table code but 25% in the preview.
const QMap<QString, CellPlace> &cellPlaces()
{
    // clang-format off
    static const QMap<QString, CellPlace> places = {
        { QStringLiteral("liga"),
          { true, 1, QStringLiteral("[td=#505050,10%,center][b][f2][c=#C0C0C0][Verdana]"),
            QStringLiteral("[/Verdana][/c][/f2][/b][/td]"),
            QStringLiteral("<td align=\"center\" width=\"10%\"><b>"), QStringLiteral("</b></td>") } },
        { QStringLiteral("clan1"),
          { true, 2, QStringLiteral("[td=#505050,25%,center][b][f2][c=#C0C0C0][Verdana]"),
            QStringLiteral("[/Verdana][/c][/f2][/b][/td]"),
            QStringLiteral("<td align=\"center\" width=\"25%\"><b>"), QStringLiteral("</b></td>") } },
        { QStringLiteral("clan2"),
          { true, 4, QStringLiteral("[td=#505050,30%,center][b][f2][c=#C0C0C0][Verdana]"),
            QStringLiteral("[/Verdana][/c][/f2][/b][/td]"),
            QStringLiteral("<td align=\"center\" width=\"25%\"><b>"), QStringLiteral("</b></td>") } },
        { QStringLiteral("players1"),
          { false, 2, QStringLiteral("[td=#505050,30%,right][f2][c=#C0C0C0][Verdana]"),
            QStringLiteral("[/f2][/Verdana][/c][/td]"),
            QStringLiteral("<td align=\"right\">"), QStringLiteral("</td>") } },
        { QStringLiteral("scores"),
          { false, 3, QStringLiteral("[td=#505050,5%,center][f2][c=#C0C0C0][Verdana]"),
            QStringLiteral("[/Verdana][/c][/f2][/td]"),
            QStringLiteral("<td align=\"center\">"), QStringLiteral("</td>") } },
        { QStringLiteral("players2"),
          { false, 4, QStringLiteral("[td=#505050,30%,left][f2][c=#C0C0C0][Verdana]"),
            QStringLiteral("[/f2][/Verdana][/c][/td]"),
            QStringLiteral("<td align=\"left\">"), QStringLiteral("</td>") } },
        { QStringLiteral("maps"),
          { false, 5, QStringLiteral("[td=#505050,25%,center][f2][c=#C0C0C0][Verdana]"),
            QStringLiteral("[/Verdana][/c][/f2][/td]"),
            QStringLiteral("<td align=\"center\">"), QStringLiteral("</td>") } },
    };
    // clang-format on
    return places;
}

// Puts the text into the field named by a test row. The war needs at least one match, as first()
// must not be called on an empty list; a name not listed here changes nothing.
void setField(War &war, const QString &field, const QString &text)
{
    // A reference into the war's list, so that the assignments below reach the war and not a copy.
    MatchRow &row = war.rows.first();
    if (field == QLatin1String("liga"))
        war.liga = text;
    else if (field == QLatin1String("clan1"))
        war.clan1 = text;
    else if (field == QLatin1String("clan2"))
        war.clan2 = text;
    else if (field == QLatin1String("players1"))
        row.players1 = text;
    else if (field == QLatin1String("scores"))
        row.scores = text;
    else if (field == QLatin1String("players2"))
        row.players2 = text;
    else if (field == QLatin1String("maps"))
        row.maps = text;
}

} // namespace

// Lets the enums be used as columns of test data. The macro has to stand outside any namespace and
// before the first addColumn() or QFETCH() with the type.
Q_DECLARE_METATYPE(Obstacle)
Q_DECLARE_METATYPE(Link)

class TestReport : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the slot ending in _data first, then the test once for each row it added.
    void replaceAll_data();
    void replaceAll();

    // From here to cellTexts() the generated lines are compared in memory and nothing is written
    // to disk.
    void tableCodeWorkedExample();
    void untouchedRows();
    void lineCounts_data();
    void lineCounts();
    void cellTexts_data();
    void cellTexts();

    // The remaining tests follow the preview file: where it goes, how its text is encoded, how it
    // is written and when it is refused.
    void previewLocation_data();
    void previewLocation();
    void encodeWindows1252_data();
    void encodeWindows1252();
    void writePreviewFile_data();
    void writePreviewFile();
    void previewFileOfSmallWar();
    void lineBreaksInsideTexts();
    void secondWriteTruncates();
    void linkIsNotWrittenThrough_data();
    void linkIsNotWrittenThrough();
    void onlyARegularFileIsWritten_data();
    void onlyARegularFileIsWritten();
    void shortWriteFails();
    void relativeProgramPathGivesNoPlace_data();
    void relativeProgramPathGivesNoPlace();
};

void TestReport::replaceAll_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("expected");

    const QString comma = QStringLiteral(",");
    const QString crlf = QStringLiteral("\r\n");
    QTest::newRow("empty text") << QString() << comma << crlf << QString();
    QTest::newRow("no occurrence") << QStringLiteral("anna") << comma << crlf << QStringLiteral("anna");
    QTest::newRow("one") << QStringLiteral("anna,bert") << comma << crlf << QStringLiteral("anna\r\nbert");
    QTest::newRow("every one") << QStringLiteral("a,b,c,d") << comma << QStringLiteral("<br>")
                               << QStringLiteral("a<br>b<br>c<br>d");
    // Each of two neighbouring commas is replaced, so an empty line arises between the two breaks.
    QTest::newRow("neighbours") << QStringLiteral(",,") << comma << crlf << QStringLiteral("\r\n\r\n");
    QTest::newRow("at both ends") << QStringLiteral(",a,") << comma << QStringLiteral("<br>")
                                  << QStringLiteral("<br>a<br>");
    QTest::newRow("only the search text") << comma << comma << crlf << crlf;
    QTest::newRow("empty replacement") << QStringLiteral("a,b") << comma << QString() << QStringLiteral("ab");
    // The search has to go on behind the inserted text. Starting again at the same place would
    // find the new commas and never end.
    QTest::newRow("replacement holds the search text")
        << QStringLiteral("a,b") << comma << QStringLiteral(",,") << QStringLiteral("a,,b");
    // Matches are taken from the left and do not overlap: "aa" is found at 0 and at 2, but not at
    // 1.
    QTest::newRow("no overlap, even")
        << QStringLiteral("aaaa") << QStringLiteral("aa") << QStringLiteral("b") << QStringLiteral("bb");
    // After the match at 0 a single "a" is left, too short for another, and stays at the end.
    QTest::newRow("no overlap, odd") << QStringLiteral("aaa") << QStringLiteral("aa") << QStringLiteral("b")
                                     << QStringLiteral("ba");
    // The "aB" at the start differs in case and is kept; the match is at index 2.
    QTest::newRow("case-sensitive") << QStringLiteral("aBab") << QStringLiteral("ab") << QStringLiteral("-")
                                    << QStringLiteral("aB-");
    // An empty search text would match at every position; the text is expected back unchanged.
    QTest::newRow("empty search") << QStringLiteral("a,b") << QString() << QStringLiteral("x")
                                  << QStringLiteral("a,b");
    QTest::newRow("outside Latin-1") << QStringLiteral("Łukasz,Jörg") << comma << crlf
                                     << QStringLiteral("Łukasz\r\nJörg");
}

void TestReport::replaceAll()
{
    QFETCH(QString, text);
    QFETCH(QString, search);
    QFETCH(QString, replacement);
    QFETCH(QString, expected);

    QCOMPARE(report::ReplaceAll(text, search, replacement), expected);
}

// Compares a whole table with the text a user would see in the code window.
void TestReport::tableCodeWorkedExample()
{
    const QStringList lines = tableCodeLines(wintercup());

    // The list has 6 + 7 + 1 = 14 entries, while the expected list below has 16: each of the two
    // players' cells is one entry with a line break inside.
    QCOMPARE(lines.size(), 14);
    const QStringList shown = {
        QStringLiteral("[table=#000000,100%,0,center][tr]"),
        QStringLiteral(
            "[td=#505050,10%,center][b][f2][c=#C0C0C0][Verdana]Wintercup[/Verdana][/c][/f2][/b][/td]"),
        QStringLiteral("[td=#505050,25%,center][b][f2][c=#C0C0C0][Verdana]Alpha[/Verdana][/c][/f2][/b][/td]"),
        QStringLiteral("[td=#505050,5%,center][b][f2][c=#C0C0C0][Verdana]vs[/Verdana][/c][/f2][/b][/td]"),
        QStringLiteral("[td=#505050,30%,center][b][f2][c=#C0C0C0][Verdana]Beta[/Verdana][/c][/f2][/b][/td]"),
        QStringLiteral(
            "[td=#505050,30%,center][b][f2][c=#C0C0C0][Verdana]Maps[/Verdana][/c][/f2][/b][/td][/tr]"),
        QStringLiteral("[tr]"),
        QStringLiteral("[td=#505050,10%,center][f2][c=#C0C0C0][Verdana]2on2[/f2][/Verdana][/c][/td]"),
        QStringLiteral("[td=#505050,30%,right][f2][c=#C0C0C0][Verdana]anna"),
        QStringLiteral("bert[/f2][/Verdana][/c][/td]"),
        QStringLiteral("[td=#505050,5%,center][f2][c=#C0C0C0][Verdana]2:1[/Verdana][/c][/f2][/td]"),
        QStringLiteral("[td=#505050,30%,left][f2][c=#C0C0C0][Verdana]carl"),
        QStringLiteral("dora[/f2][/Verdana][/c][/td]"),
        QStringLiteral("[td=#505050,25%,center][f2][c=#C0C0C0][Verdana]Nord,Sued[/Verdana][/c][/f2][/td]"),
        QStringLiteral("[/tr]"),
        QStringLiteral("[/table]"),
    };
    // Joining both lists with the same line breaks makes them comparable although they are divided
    // differently.
    QCOMPARE(codeWindowText(lines), codeWindowText(shown));
}

// A match nobody filled in still gives a complete row: the cells stay, with empty texts, so the
// columns of the table do not shift. Its type is 1on1.
void TestReport::untouchedRows()
{
    const MatchRow untouched;

    // clang-format off
    QCOMPARE(report::tableCodeFormat.rowLines(untouched), QStringList({
        QStringLiteral("[tr]"),
        QStringLiteral("[td=#505050,10%,center][f2][c=#C0C0C0][Verdana]1on1[/f2][/Verdana][/c][/td]"),
        QStringLiteral("[td=#505050,30%,right][f2][c=#C0C0C0][Verdana][/f2][/Verdana][/c][/td]"),
        QStringLiteral("[td=#505050,5%,center][f2][c=#C0C0C0][Verdana][/Verdana][/c][/f2][/td]"),
        QStringLiteral("[td=#505050,30%,left][f2][c=#C0C0C0][Verdana][/f2][/Verdana][/c][/td]"),
        QStringLiteral("[td=#505050,25%,center][f2][c=#C0C0C0][Verdana][/Verdana][/c][/f2][/td]"),
        QStringLiteral("[/tr]"),
    }));
    // The preview row is one line longer, because its table has a last column headed "Details"
    // that stays empty.
    QCOMPARE(report::previewFormat.rowLines(untouched), QStringList({
        QStringLiteral("<tr>"),
        QStringLiteral("<td align=\"center\">1on1</td>"),
        QStringLiteral("<td align=\"right\"></td>"),
        QStringLiteral("<td align=\"center\"></td>"),
        QStringLiteral("<td align=\"left\"></td>"),
        QStringLiteral("<td align=\"center\"></td>"),
        QStringLiteral("<td></td>"),
        QStringLiteral("</tr>"),
    }));
    // clang-format on
}

void TestReport::lineCounts_data()
{
    // The expected counts follow from the fixed parts of the two formats. The table code has 7
    // lines for each match plus 7 for header and closing; the preview has 8 of each.
    QTest::addColumn<int>("matchCount");
    QTest::addColumn<int>("tableCodeLineCount");
    QTest::addColumn<int>("previewLineCount");

    // Five matches: 5 x 7 + 7 = 42 and 5 x 8 + 8 = 48.
    QTest::newRow("start count") << 5 << 42 << 48;
    QTest::newRow("one match") << 1 << 14 << 16;
    // Ninety-nine matches: 99 x 7 + 7 = 700 and 99 x 8 + 8 = 800.
    QTest::newRow("most matches") << 99 << 700 << 800;
}

void TestReport::lineCounts()
{
    QFETCH(int, matchCount);
    QFETCH(int, tableCodeLineCount);
    QFETCH(int, previewLineCount);

    // Untouched rows hold no commas, so the line breaks in the code window's text equal the number
    // of list entries. A players' text such as "anna,bert" would add one.
    const War war = untouchedWar(matchCount);
    QCOMPARE(codeWindowText(tableCodeLines(war)).count(QStringLiteral("\r\n")), tableCodeLineCount);
    QCOMPARE(previewLines(war).size(), previewLineCount);
}

void TestReport::cellTexts_data()
{
    QTest::addColumn<QString>("field");
    // Set differently from row to row, since the match type must not influence how a comma is
    // treated.
    QTest::addColumn<bool>("is2on2");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("tableCodeText");
    QTest::addColumn<QString>("previewText");

    // clang-format off
    QTest::newRow("comma in a 1on1 slot")
            << "players1" << false << "anna,bert" << "anna\r\nbert" << "anna<br>bert";
    QTest::newRow("comma in a 2on2 slot")
            << "players2" << true << "carl,dora" << "carl\r\ndora" << "carl<br>dora";
    // The empty name between the commas is not skipped; it leaves an empty line in both outputs.
    QTest::newRow("two commas in a row")
            << "players1" << true << "anna,,bert" << "anna\r\n\r\nbert" << "anna<br><br>bert";
    QTest::newRow("leading comma")
            << "players2" << false << ",carl" << "\r\ncarl" << "<br>carl";
    QTest::newRow("trailing comma")
            << "players1" << false << "anna," << "anna\r\n" << "anna<br>";
    // The comma alone is replaced, so the blank after it ends up at the start of the next line.
    QTest::newRow("blank after a comma stays")
            << "players2" << true << "carl, dora" << "carl\r\n dora" << "carl<br> dora";
    QTest::newRow("players not trimmed")
            << "players1" << false << "  anna  " << "  anna  " << "  anna  ";
    // Commas separate names only in the two players' fields. This row and the four after it check
    // that the other fields keep theirs.
    QTest::newRow("comma in maps stays")
            << "maps" << true << "Nord,Sued" << "Nord,Sued" << "Nord,Sued";
    QTest::newRow("comma in score stays")
            << "scores" << false << "2,1" << "2,1" << "2,1";
    QTest::newRow("comma in league stays")
            << "liga" << false << "Cup,2024" << "Cup,2024" << "Cup,2024";
    QTest::newRow("comma in clan 1 stays")
            << "clan1" << false << "A,B" << "A,B" << "A,B";
    QTest::newRow("comma in clan 2 stays")
            << "clan2" << false << "C,D" << "C,D" << "C,D";
    QTest::newRow("empty league")
            << "liga" << false << "" << "" << "";
    QTest::newRow("blank clan 1")
            << "clan1" << false << " " << " " << " ";
    // Square brackets and HTML characters are expected unchanged in both outputs; the generators
    // add no escaping of their own.
    QTest::newRow("brackets in a clan")
            << "clan1" << false << "[b]Alpha[/b]" << "[b]Alpha[/b]" << "[b]Alpha[/b]";
    QTest::newRow("HTML characters in a clan")
            << "clan2" << false << "<Beta & \"Co\">" << "<Beta & \"Co\">" << "<Beta & \"Co\">";
    QTest::newRow("markup around a players comma")
            << "players1" << true << "<i>anna</i>,[u]bert[/u]"
            << "<i>anna</i>\r\n[u]bert[/u]" << "<i>anna</i><br>[u]bert[/u]";
    QTest::newRow("ampersand in maps")
            << "maps" << false << "Nord & Sued" << "Nord & Sued" << "Nord & Sued";
    // At this stage the letter is still itself. It turns into a numeric reference only when the
    // preview is encoded for the file.
    QTest::newRow("letters outside Windows-1252")
            << "players2" << false << "Łukasz" << "Łukasz" << "Łukasz";
    // clang-format on
}

void TestReport::cellTexts()
{
    QFETCH(QString, field);
    QFETCH(bool, is2on2);
    QFETCH(QString, text);
    QFETCH(QString, tableCodeText);
    QFETCH(QString, previewText);

    // One match is enough: a single field is changed and the one line it lands in is looked at.
    War war = untouchedWar(1);
    war.rows.first().is2on2 = is2on2;
    setField(war, field, text);
    // A name missing from the map would give an empty place without any message, so a new field
    // name needs an entry in cellPlaces() and a branch in setField().
    const CellPlace place = cellPlaces().value(field);

    const QStringList tableCode = place.inHeader
                                      ? report::tableCodeFormat.headerLines(war.liga, war.clan1, war.clan2)
                                      : report::tableCodeFormat.rowLines(war.rows.first());
    QCOMPARE(tableCode.at(place.line), place.tableCodeOpening + tableCodeText + place.tableCodeClosing);

    const QStringList preview = place.inHeader
                                    ? report::previewFormat.headerLines(war.liga, war.clan1, war.clan2)
                                    : report::previewFormat.rowLines(war.rows.first());
    QCOMPARE(preview.at(place.line), place.previewOpening + previewText + place.previewClosing);
}

void TestReport::previewLocation_data()
{
    QTest::addColumn<QByteArray>("programFile");
    QTest::addColumn<QByteArray>("directory");
    QTest::addColumn<QByteArray>("filePath");
    QTest::addColumn<QString>("address");

    // The address is a fixed opening with three slashes followed by the path, which brings its own
    // slash; hence four in a row.
    QTest::newRow("installed") << QByteArray("/opt/kelm/kelm_ttool") << QByteArray("/opt/kelm/")
                               << QByteArray("/opt/kelm/tmpcd.tmp") << "file:////opt/kelm/tmpcd.tmp";
    // The directory stays in bytes while the address is text: the bytes C3 B6 become one letter.
    // Blanks are left as blanks and not percent-encoded.
    QTest::newRow("blanks and umlauts")
        << QByteArray("/home/j\xC3\xB6 rg/my app/kelm_ttool") << QByteArray("/home/j\xC3\xB6 rg/my app/")
        << QByteArray("/home/j\xC3\xB6 rg/my app/tmpcd.tmp") << "file:////home/jö rg/my app/tmpcd.tmp";
    // A file name need not be valid UTF-8. The path keeps the byte FC as it is, but the address
    // shows the replacement character for it. The literals are split because the digit 1 would
    // otherwise be read as part of the hexadecimal escape.
    QTest::newRow("no UTF-8") << QByteArray("/home/lat\xFC"
                                            "1/kelm_ttool")
                              << QByteArray("/home/lat\xFC"
                                            "1/")
                              << QByteArray("/home/lat\xFC"
                                            "1/tmpcd.tmp")
                              << "file:////home/lat\uFFFD1/tmpcd.tmp";
    // The path is cut at its last slash; a dot further up has no influence.
    QTest::newRow("dot in a directory") << QByteArray("/a.b/kelm_ttool") << QByteArray("/a.b/")
                                        << QByteArray("/a.b/tmpcd.tmp") << "file:////a.b/tmpcd.tmp";
    // The directory of a program in the root is the slash itself and must not come out empty.
    QTest::newRow("root") << QByteArray("/kelm_ttool") << QByteArray("/") << QByteArray("/tmpcd.tmp")
                          << "file:////tmpcd.tmp";
}

void TestReport::previewLocation()
{
    QFETCH(QByteArray, programFile);
    QFETCH(QByteArray, directory);
    QFETCH(QByteArray, filePath);
    QFETCH(QString, address);

    // The directory keeps its closing slash, as previewFilePath() and previewAddress() are given
    // it and the results show a single slash before the file name.
    QCOMPARE(report::programDirectory(programFile), directory);
    QCOMPARE(report::previewFilePath(directory), filePath);
    QCOMPARE(report::previewAddress(directory), address);
}

void TestReport::encodeWindows1252_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("empty") << QString() << QByteArray();
    // Markup characters, line breaks and the control character 7F pass through unchanged.
    QTest::newRow("ASCII and controls")
        << QStringLiteral("a <&\">\r\n\t\x7f") << QByteArray("a <&\">\r\n\t\x7f");
    QTest::newRow("umlauts") << QStringLiteral("äöüÄÖÜß") << QByteArray("\xE4\xF6\xFC\xC4\xD6\xDC\xDF");
    QTest::newRow("ends of the Latin-1 half") << QStringLiteral("\u00A0\u00FF") << QByteArray("\xA0\xFF");
    // The range has 32 positions, of which the code page leaves 81, 8D, 8F, 90 and 9D without a
    // character. The others belong to characters whose Unicode values lie far away, so they need a
    // table rather than a cast.
    QTest::newRow("the 27 characters at 0x80 to 0x9F")
        << QStringLiteral("€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ")
        << QByteArray("\x80\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C\x8E"
                      "\x91\x92\x93\x94\x95\x96\x97\x98\x99\x9A\x9B\x9C\x9E\x9F");
    // The literal is split after 80 because the letter b is a hexadecimal digit and would join the
    // escape.
    QTest::newRow("euro between letters") << QStringLiteral("a€b")
                                          << QByteArray("a\x80"
                                                        "b");
    // These characters have the values 80 to 9F in Unicode, but the bytes of that range mean other
    // characters: U+0080 written as byte 80 would be read as the euro sign. They become references
    // instead, 80 giving 128 and 9F giving 159.
    QTest::newRow("C1 controls") << QStringLiteral("\u0080\u0081\u008D\u009F")
                                 << QByteArray("&#128;&#129;&#141;&#159;");
    // Characters without a byte become decimal references: U+0141 is 321 and U+03A9 is 937.
    QTest::newRow("outside the code page") << QStringLiteral("ŁΩ") << QByteArray("&#321;&#937;");
    // The character takes two UTF-16 units but must give one reference to its full value, 1F600 or
    // 128512, not one for each half.
    QTest::newRow("outside the BMP") << QStringLiteral("a\U0001F600b") << QByteArray("a&#128512;b");
    // Half a pair is neither dropped nor joined with the letter after it: D83D is written as its
    // own number, 55357, and the x follows as usual.
    QTest::newRow("unpaired surrogate")
        << QString(QChar(0xD83D)) + QLatin1Char('x') << QByteArray("&#55357;x");
}

void TestReport::encodeWindows1252()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);

    QCOMPARE(report::encodeWindows1252(text), bytes);
}

void TestReport::writePreviewFile_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QByteArray>("content");

    QTest::newRow("two lines") << QStringList({"<tr>", "</tr>"}) << QByteArray("<tr>\r\n</tr>\r\n");
    // An empty line still gets its line break, so this file has two bytes.
    QTest::newRow("empty line") << QStringList({""}) << QByteArray("\r\n");
    // Without lines the file is created all the same, with nothing in it.
    QTest::newRow("no lines") << QStringList() << QByteArray();
    // Shows the three outcomes of the encoding in one line: a Latin-1 byte, a byte from the 80 to
    // 9F range and a reference.
    QTest::newRow("encoded") << QStringList({"Jörg€Ł"}) << QByteArray("J\xF6rg\x80&#321;\r\n");
}

void TestReport::writePreviewFile()
{
    QFETCH(QStringList, lines);
    QFETCH(QByteArray, content);

    // The directory is removed with its content when this object goes out of scope, also after a
    // failed check.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    report::writePreviewFile(previewPathIn(dir), lines);
    QCOMPARE(fileContent(dir.filePath(QStringLiteral("tmpcd.tmp"))), content);
}

// Follows a war all the way from its fields to the bytes on disk. The comma between players is
// replaced while the lines are generated, before the encoding, so its line break tag arrives as
// markup and the Ł beside it as a reference.
void TestReport::previewFileOfSmallWar()
{
    MatchRow row;
    row.is2on2 = true;
    row.players1 = QStringLiteral("Łukasz,Jörg");
    row.scores = QStringLiteral("3:0");
    row.players2 = QStringLiteral("Änne");
    row.maps = QStringLiteral("Süd");
    const War war = {QStringLiteral("Pokal 5€"), QStringLiteral("Straße"), QStringLiteral("Bären"), {row}};

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // QTemporaryDir gives its path without a closing slash, which previewFilePath() relies on;
    // without it the file name would be glued to the directory's name.
    const QByteArray path = report::previewFilePath(QFile::encodeName(dir.path() + QLatin1Char('/')));
    // In the expected text below, literals are split after DF and FC because the letters e and d
    // that follow are hexadecimal digits.
    report::writePreviewFile(path, previewLines(war));

    // clang-format off
    const QByteArray expected =
            "<table width=\"100%\" cellpadding=\"3\"><tr>\r\n"
            "<td align=\"center\" width=\"10%\"><b>Pokal 5\x80</b></td>\r\n"
            "<td align=\"center\" width=\"25%\"><b>Stra\xDF" "e</b></td>\r\n"
            "<td align=\"center\" width=\"5%\"><b>vs</b></td>\r\n"
            "<td align=\"center\" width=\"25%\"><b>B\xE4ren</b></td>\r\n"
            "<td align=\"center\" width=\"20%\"><b>Maps</b></td>\r\n"
            "<td align=\"center\" width=\"15%\"><b>Details</b></td></tr>\r\n"
            "<tr>\r\n"
            "<td align=\"center\">2on2</td>\r\n"
            "<td align=\"right\">&#321;ukasz<br>J\xF6rg</td>\r\n"
            "<td align=\"center\">3:0</td>\r\n"
            "<td align=\"left\">\xC4nne</td>\r\n"
            "<td align=\"center\">S\xFC" "d</td>\r\n"
            "<td></td>\r\n"
            "</tr>\r\n"
            "</table>\r\n";
    // clang-format on
    QCOMPARE(fileContent(QFile::decodeName(path)), expected);
}

// Texts may hold line breaks of their own, pasted into an edit; the file still
// has one line per generated line, and every character of the texts.
void TestReport::lineBreaksInsideTexts()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The first line holds CR LF, a lone CR, a lone LF and the Unicode separators U+2028, U+2029
    // and U+0085; the other two consist of nothing but a break.
    report::writePreviewFile(previewPathIn(dir), {QStringLiteral("a\r\nb\rc\nd\u2028e\u2029f\u0085g"),
                                                  QStringLiteral("\n"), QStringLiteral("\r")});
    // Each break inside a text becomes a reference with its own number, 8232 for U+2028 for
    // example. Real CR LF pairs remain only at the ends of the three lines.
    QCOMPARE(fileContent(dir.filePath(QStringLiteral("tmpcd.tmp"))),
             QByteArray("a&#13;&#10;b&#13;c&#10;d&#8232;e&#8233;f&#133;g\r\n&#10;\r\n&#13;\r\n"));
}

void TestReport::secondWriteTruncates()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Three matches give 7 + 24 + 1 = 32 lines; the second table is a single short line. Without
    // truncation the rest of the first would still follow it.
    report::writePreviewFile(previewPathIn(dir), previewLines(untouchedWar(3)));
    report::writePreviewFile(previewPathIn(dir), {QStringLiteral("</table>")});
    QCOMPARE(fileContent(dir.filePath(QStringLiteral("tmpcd.tmp"))), QByteArray("</table>\r\n"));
}

void TestReport::linkIsNotWrittenThrough_data()
{
    QTest::addColumn<Link>("link");

    QTest::newRow("symbolic link to a file") << Link::ToAFile;
    // The link's target does not exist, so opening through it for writing would create a file
    // there.
    QTest::newRow("symbolic link to nothing") << Link::ToNothing;
    QTest::newRow("hard link") << Link::Hard;
}

// A link planted at the file's place would have the table overwrite, or
// create, a file elsewhere that the user may write. It is refused with the
// error of a file that cannot be created, and every file stays as it was.
void TestReport::linkIsNotWrittenThrough()
{
    QFETCH(Link, link);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("elsewhere.html"));
    const QByteArray oldContent = "old content, longer than the new";
    // The block ends the life of the QFile, which flushes and closes it; the old content is on
    // disk before the link is made.
    if (link != Link::ToNothing) {
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(oldContent);
    }
    const QByteArray path = previewPathIn(dir);
    // The leading colons reach the system call, which the local variable of the same name hides. A
    // hard link needs an existing target, and in this case there is one.
    if (link == Link::Hard)
        QCOMPARE(::link(QFile::encodeName(target).constData(), path.constData()), 0);
    else
        QVERIFY(QFile::link(target, QFile::decodeName(path)));

    // The message names the full path, so it is built from the same bytes that were passed in.
    QCOMPARE(writeError(path, {QStringLiteral("</table>")}),
             QStringLiteral("Datei ") + QFile::decodeName(path)
                 + QStringLiteral(" kann nicht erstellt werden"));

    if (link == Link::ToNothing)
        QVERIFY(!QFileInfo::exists(target));
    else
        QCOMPARE(fileContent(target), oldContent);
    // The refused link is neither removed nor replaced by a file: both symbolic links are still
    // links. A hard link is an ordinary entry and does not show as one.
    QCOMPARE(QFileInfo(QFile::decodeName(path)).isSymLink(), link != Link::Hard);
    // Entries are listed by name, which puts elsewhere.html first. The full list also reveals a
    // leftover such as a temporary file.
    QStringList entries = {QStringLiteral("tmpcd.tmp")};
    if (link != Link::ToNothing)
        entries.prepend(QStringLiteral("elsewhere.html"));
    // QDir::System is needed for the link to nothing, which is not listed otherwise.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System), entries);
}

void TestReport::onlyARegularFileIsWritten_data()
{
    QTest::addColumn<Obstacle>("obstacle");

    QTest::newRow("directory") << Obstacle::Directory;
    QTest::newRow("link to a directory") << Obstacle::LinkToDirectory;
    // Opening such a pipe for writing normally waits for a reader, the case writeError() has its
    // timeout for.
    QTest::newRow("pipe without a reader") << Obstacle::PipeWithoutReader;
    QTest::newRow("pipe with a reader") << Obstacle::PipeWithReader;
    QTest::newRow("socket") << Obstacle::Socket;
    QTest::newRow("device") << Obstacle::Device;
}

// Whatever else stands at the file's place is refused at once and left as it
// is; nothing reaches a pipe's reader or a device.
void TestReport::onlyARegularFileIsWritten()
{
    QFETCH(Obstacle, obstacle);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray path = previewPathIn(dir);
    // Stays at -1 for the obstacles that need no open descriptor.
    int descriptor = -1;
    // A failed check returns from the function at once, so the descriptor is closed by a guard and
    // not at the end.
    const auto closeDescriptor = qScopeGuard([&] {
        if (descriptor >= 0)
            close(descriptor);
    });
    switch (obstacle) {
    case Obstacle::Directory:
        QCOMPARE(mkdir(path.constData(), 0700), 0);
        break;
    case Obstacle::LinkToDirectory:
        // The link leads back to the temporary directory itself, so nothing outside it is
        // involved.
        QCOMPARE(symlink(QFile::encodeName(dir.path()).constData(), path.constData()), 0);
        break;
    case Obstacle::PipeWithoutReader:
        QCOMPARE(mkfifo(path.constData(), 0600), 0);
        break;
    case Obstacle::PipeWithReader:
        QCOMPARE(mkfifo(path.constData(), 0600), 0);
        // Opened without blocking, since no writer exists yet. It stays open during the attempt,
        // so that a plain open() for writing would succeed and only a check of the file's type can
        // refuse the pipe.
        descriptor = open(path.constData(), O_RDONLY | O_NONBLOCK);
        QVERIFY(descriptor >= 0);
        break;
    case Obstacle::Socket: {
        descriptor = socket(AF_UNIX, SOCK_STREAM, 0);
        QVERIFY(descriptor >= 0);
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        // Strictly smaller, because the zeroed structure must keep at least one zero byte behind
        // the copied path.
        QVERIFY(size_t(path.size()) < sizeof(address.sun_path));
        std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
        // Binding is what creates the socket's entry at the path.
        QCOMPARE(bind(descriptor, reinterpret_cast<sockaddr *>(&address), sizeof(address)), 0);
        QCOMPARE(listen(descriptor, 1), 0);
        break;
    }
    case Obstacle::Device:
        // A link to the null device stands in for a device node, which takes special privileges to
        // create.
        QCOMPARE(symlink("/dev/null", path.constData()), 0);
        break;
    }
    // lstat() looks at the entry itself and does not follow a link, so a link replaced by a file
    // would be noticed.
    struct stat before;
    QCOMPARE(lstat(path.constData(), &before), 0);

    QCOMPARE(writeError(path, previewLines(untouchedWar(1))),
             QStringLiteral("Datei ") + QFile::decodeName(path)
                 + QStringLiteral(" kann nicht erstellt werden"));

    struct stat after;
    QCOMPARE(lstat(path.constData(), &after), 0);
    // The mode holds the type of the entry besides its permissions, so one comparison covers both.
    QCOMPARE(after.st_mode, before.st_mode);
    if (obstacle == Obstacle::PipeWithReader) {
        char byte;
        // Zero is the end of the stream: no bytes waiting and no writer left. A byte that got
        // through would give 1, and a writer still holding the pipe open would give -1.
        QCOMPARE(read(descriptor, &byte, 1), ssize_t(0));
    }
}

// A file size limit makes a real short write on a regular file, as a full
// disk would: the file keeps what could be written.
void TestReport::shortWriteFails()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The first two lines take 42 and 48 bytes with their line breaks, so a limit of 100 falls ten
    // bytes into the third.
    const QStringList lines = previewLines(untouchedWar(1));

    constexpr rlim_t limit = 100;
    rlimit fileSize;
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &fileSize), 0);
    // Kept for the way back. Only the soft limit is lowered below, which a process may raise again
    // up to the hard one without privileges.
    const rlimit unlimited = fileSize;
    fileSize.rlim_cur = limit;
    // Called before the limit is in force: a write that starts at the limit raises SIGXFSZ, whose
    // default action ends the process.
    report::setUpReport();
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &fileSize), 0);
    // The limit holds for the whole process, the writer's thread included. The result is stored
    // and the limit lifted before any check, because a failed check would return with it still set
    // and could cut off the test's own log.
    const QString error = writeError(previewPathIn(dir), lines);
    setrlimit(RLIMIT_FSIZE, &unlimited);

    QCOMPARE(error, QStringLiteral("Stream-Schreibfehler"));
    // The bytes before the limit must be in the file unchanged, here the first 100 of the full
    // content.
    QCOMPARE(fileContent(dir.filePath(QStringLiteral("tmpcd.tmp"))),
             report::previewFileContent(lines).left(int(limit)));
}

void TestReport::relativeProgramPathGivesNoPlace_data()
{
    QTest::addColumn<QByteArray>("programFile");

    // An empty name, as when the program's own path could not be found out.
    QTest::newRow("unknown") << QByteArray();
    QTest::newRow("no directory") << QByteArray("kelm_ttool");
    // Contains a slash, so the test for an absolute path must look at the start and not just for a
    // directory part.
    QTest::newRow("relative directory") << QByteArray("build/kelm_ttool");
}

// A relative path would put the preview wherever the program was started
// from, over any file of that name there.
void TestReport::relativeProgramPathGivesNoPlace()
{
    QFETCH(QByteArray, programFile);
    try {
        report::programDirectory(programFile);
        // Reached only if no error was raised, which is the failure this test looks for.
        QFAIL("a relative program path gave a directory");
    } catch (const report::FileCreateError &error) {
        // With no directory to name, the message holds the bare file name.
        QCOMPARE(error.message(), QStringLiteral("Datei tmpcd.tmp kann nicht erstellt werden"));
    }
}

// Runs the tests without an application object; the functions tested here are given the program's
// path as an argument.
QTEST_APPLESS_MAIN(TestReport)

#include "tst_report.moc"
