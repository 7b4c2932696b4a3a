/*
 * Exercises the toolkit's controls, boxes, placement rules and browser view one at a time, by
 * driving real widgets with key presses, clicks and method calls and then reading back their
 * state. Three kinds of observer do the recording: HandlerProbe stands in for a form's event
 * handlers, a modal watcher or ModalWindows deals with message boxes, and signal spies count what
 * Qt reports. Many checks are table-driven, with a slot ending in _data that supplies the rows for
 * the slot it is named after. The browser tests write their pages to temporary folders and wait
 * for signals, because pages load in other processes. Settings that outlive a test, such as the
 * modal watcher and environment variables, are put back before its results are compared.
 */
#include "applicationtitle.h"
#include "modalwatch.h"
#include "errorhandler.h"
#include "forms.h"
#include "glyphbutton.h"
#include "handlerconnection.h"
#include "labelededit.h"
#include "messagebox.h"
#include "placement.h"
#include "programfile.h"
#include "pushbutton.h"
#include "qttranslations.h"
#include "testapplication.h"
#include "udcode.h"
#include "umain.h"
#include "updown.h"
#include "webbrowser.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <functional>

#include <signal.h>
#include <stdexcept>

using toolkit::UpDown;
using toolkit::UpDownDirection;

// Makes the enum known to Qt's metatype system, through which QTest handles the columns of its
// tables; upDownDirection_data has a column of this type. The macro belongs outside every
// namespace.
Q_DECLARE_METATYPE(UpDownDirection)

namespace {

// Event handlers as a form has them, taking the sender first, that record
// what reaches them.
class HandlerProbe : public QObject
{
public:
    // The arguments of one question to changing(), kept so that a test can look at the order and
    // the direction of the questions afterwards.
    struct Change
    {
        short newValue;
        UpDownDirection direction;
    };

    void click(QObject *Sender)
    {
        // Noting the sender first and counting last lets a test tell a handler that was never
        // called from one that was called and threw: the second leaves a sender but no completed
        // click.
        senders.push_back(Sender);
        if (failure)
            failure();
        ++clicksCompleted;
    }

    // Swallows every "x".
    void keyPress(QObject *Sender, char &Key)
    {
        senders.push_back(Sender);
        // Going through uchar keeps characters above 127 intact where char is signed. The byte
        // 0xE4 would otherwise be the negative value -28 instead of 228.
        offered += QChar(uchar(Key));
        if (Key == 'x')
            Key = 0;
    }

    // Refuses every position above highestAllowed.
    void changing(QObject *Sender, bool &AllowChange, short NewValue, UpDownDirection Direction)
    {
        senders.push_back(Sender);
        changes.push_back({NewValue, Direction});
        // The answer goes back through the reference. The question has been recorded by then, so
        // refused changes appear in the list as well.
        AllowChange = NewValue <= highestAllowed;
    }

    // Runs in the middle of click() when set; a test puts a throwing function here to let an error
    // escape the handler.
    std::function<void()> failure;
    int clicksCompleted = 0;
    QString offered;
    // The default of 0 refuses every position from 1 up, so a test that wants changes to pass must
    // raise it first.
    short highestAllowed = 0;
    std::vector<Change> changes;
    std::vector<QObject *> senders;
};

} // namespace

// The window behaviours the forms rely on, each on its own.
class TestToolkit : public QObject
{
    Q_OBJECT

private slots:
    // QTest finds the rows for a slot by its name followed by _data, so the two have to be renamed
    // together. A slot with rows runs once for each of them, and a failed row does not stop the
    // next.
    void applicationTitle_data();
    void applicationTitle();
    void programFileIsAbsolute();
    void errorBoxText_data();
    void errorBoxText();
    void errorsEscapingAHandlerAreShown_data();
    void errorsEscapingAHandlerAreShown();
    void handlersGetTheSenderAndTheSignalsArguments();
    void placement_data();
    void placement();
    void centredOnScreen_data();
    void centredOnScreen();
    void messageBoxesAreCentred_data();
    void messageBoxesAreCentred();
    void messageBoxShowsTheEndsOfAHugeMessage_data();
    void messageBoxShowsTheEndsOfAHugeMessage();

    void upDownDirection_data();
    void upDownDirection();
    void upDownAsksBeforeEveryChange();
    void upDownArrowsStayInRangeAndNeverTakeTheFocus();

    void labeledEditPlacesItsLabel();
    void labeledEditTakesItsLabelAlong();
    void labeledEditOffersTypedCharacters();
    void labeledEditHasNoLengthLimitAndReportsRealChangesOnly();

    void pushButtonTakesEnterAndSpace();
    void glyphBackgroundIsTransparent();

    void contextMenusAreGerman_data();
    void contextMenusAreGerman();
    void browserActionsAreGerman();
    void missingTranslationsAreReported();

    void browserThatCannotStartIsAnError_data();
    void browserThatCannotStartIsAnError();
    void browserRefusesAnAddressWithoutAFile();
    void browserServesOnlyTheFilesItWasPointedAt();
    void browserTellsWhenItsRendererEnds();
    void browserDrawsAPageOnceItHasComeIn_data();
    void browserDrawsAPageOnceItHasComeIn();
};

void TestToolkit::applicationTitle_data()
{
    QTest::addColumn<QString>("programFile");
    QTest::addColumn<QString>("title");

    QTest::newRow("plain") << "/usr/bin/kelm_ttool" << "kelm_ttool";
    // The first letter keeps its case and the others become small, which is why the row above, all
    // in small letters, stays unchanged. The umlaut row shows that this holds beyond ASCII:
    // BERSICHT becomes bersicht after the Ü.
    QTest::newRow("capitals") << "/opt/KELM_TTOOL" << "Kelm_ttool";
    // Everything from the first dot of the file name on is dropped, so both .Tool and .exe go.
    // Only the file name counts: the dot in the folder v1.2 of the next row cuts nothing.
    QTest::newRow("extension") << "/opt/Kelm.Tool.exe" << "Kelm";
    QTest::newRow("dot in the directory") << "/opt/v1.2/werkzeug" << "werkzeug";
    QTest::newRow("umlaut") << "/opt/ÜBERSICHT" << "Übersicht";
    QTest::newRow("starts with a dot") << "/opt/.hidden" << "";
}

void TestToolkit::applicationTitle()
{
    QFETCH(QString, programFile);
    QFETCH(QString, title);
    QCOMPARE(toolkit::applicationTitle(programFile), title);
}

void TestToolkit::programFileIsAbsolute()
{
    const QByteArray path = toolkit::programFilePath();
    QVERIFY(path.startsWith('/'));
    // The name is that of this test's own executable, so renaming the build target means changing
    // it here too.
    QVERIFY(path.endsWith("/tst_toolkit"));
    QVERIFY(QFileInfo(QFile::decodeName(path)).isExecutable());
}

void TestToolkit::errorBoxText_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");

    QTest::newRow("letter") << "Stream-Schreibfehler" << "Stream-Schreibfehler.";
    QTest::newRow("quote") << "'x' ist kein gültiger Integerwert" << "'x' ist kein gültiger Integerwert.";
    QTest::newRow("full stop") << "Fertig." << "Fertig.";
    QTest::newRow("exclamation mark") << "Achtung!" << "Achtung!";
    QTest::newRow("closing quote") << "Datei 'a'" << "Datei 'a'";
    QTest::newRow("digit") << "Fehler 7" << "Fehler 7.";
    // Letters, digits and the slash get a full stop, while the full stop, the exclamation mark,
    // the closing quote and the hyphen are left as they are. Only the last character decides: the
    // quote row starts with a quoted x but ends in a letter, and so gets one.
    QTest::newRow("slash") << "Pfad /" << "Pfad /.";
    QTest::newRow("hyphen") << "Pfad -" << "Pfad -";
    QTest::newRow("empty") << "" << "";
}

void TestToolkit::errorBoxText()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(toolkit::errorBoxText(message), shown);
}

void TestToolkit::errorsEscapingAHandlerAreShown_data()
{
    QTest::addColumn<bool>("ownError");
    QTest::newRow("the program's own error") << true;
    QTest::newRow("a standard exception") << false;
}

// Both rows throw the same words, once as the program's own error and once as a standard
// exception, and expect the same box. This shows that the wiring catches either kind and that
// neither reaches the code that clicked the button.
void TestToolkit::errorsEscapingAHandlerAreShown()
{
    QFETCH(bool, ownError);
    // Created before the click, so that it is in place to record the box the error brings up.
    kelmtest::ModalWindows modal;
    toolkit::PushButton button;
    HandlerProbe probe;
    probe.failure = [ownError] {
        if (ownError)
            throw kelm::Error(QStringLiteral("Datei kaputt"));
        throw std::runtime_error("Datei kaputt");
    };
    toolkit::connectHandler(&button, &QPushButton::clicked, &probe, &HandlerProbe::click);

    button.click();
    QCOMPARE(probe.senders, std::vector<QObject *>{&button});
    QCOMPARE(probe.clicksCompleted, 0);
    QCOMPARE(modal.messages.size(), size_t(1));
    // The thrown text has no full stop; the box adds it by the rule checked in errorBoxText.
    QCOMPARE(modal.messages[0].text, QStringLiteral("Datei kaputt."));
    QCOMPARE(modal.messages[0].caption, toolkit::programTitle());
    QVERIFY(modal.messages[0].errorIcon);

    // With no failure set the same connection works again, so an earlier error has not broken it.
    // The number of boxes stays at 1 because a click without an error shows none.
    probe.failure = nullptr;
    button.click();
    QCOMPARE(probe.clicksCompleted, 1);
    QCOMPARE(modal.messages.size(), size_t(1));
}

// A handler that swallows a character or refuses a change does so through a
// reference the sender reads back, so that reference must reach it.
void TestToolkit::handlersGetTheSenderAndTheSignalsArguments()
{
    toolkit::LabeledEdit edit;
    UpDown arrows;
    arrows.setMinimum(1);
    arrows.setMaximum(99);
    arrows.setPosition(5);
    HandlerProbe probe;
    probe.highestAllowed = 6;
    toolkit::connectHandler(&edit, &toolkit::LabeledEdit::characterTyped, &probe,
                            &HandlerProbe::keyPress);
    // Connected only after the range and the starting position are set. Changes made through
    // setPosition are asked about too, so an earlier connection would add questions to the ones
    // counted below.
    toolkit::connectHandler(&arrows, &UpDown::changingEx, &probe, &HandlerProbe::changing);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));

    QTest::keyClicks(&edit, QStringLiteral("axb"));
    QCOMPARE(edit.text(), QStringLiteral("ab"));
    QCOMPARE(probe.offered, QStringLiteral("axb"));
    // Three entries for two characters accepted: the swallowed x reached the handler as well.
    QCOMPARE(probe.senders, std::vector<QObject *>(3, &edit));

    probe.senders.clear();
    // The first step goes from 5 to 6 and is allowed. The second asks for 7, which is above
    // highestAllowed, so the position stays at 6. The jump to 3 is allowed again and comes as
    // Down, since direction is judged from 6.
    arrows.stepUp();
    arrows.stepUp();
    QCOMPARE(arrows.position(), 6);
    arrows.setPosition(3);
    QCOMPARE(arrows.position(), 3);
    QCOMPARE(probe.changes.size(), size_t(3));
    QCOMPARE(probe.changes[0].newValue, short(6));
    QCOMPARE(probe.changes[0].direction, UpDownDirection::Up);
    QCOMPARE(probe.changes[1].newValue, short(7));
    QCOMPARE(probe.changes[1].direction, UpDownDirection::Up);
    QCOMPARE(probe.changes[2].newValue, short(3));
    QCOMPARE(probe.changes[2].direction, UpDownDirection::Down);
    QCOMPARE(probe.senders, std::vector<QObject *>(3, &arrows));
}

void TestToolkit::placement_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QPoint>("mainWindow");
    QTest::addColumn<QPoint>("codeWindow");

    QTest::newRow("1024 x 768") << QSize(1024, 768) << QPoint(170, 153) << QPoint(204, 192);
    QTest::newRow("1280 x 1024") << QSize(1280, 1024) << QPoint(213, 204) << QPoint(256, 256);
    QTest::newRow("1920 x 1080") << QSize(1920, 1080) << QPoint(320, 216) << QPoint(384, 270);
    QTest::newRow("800 x 600") << QSize(800, 600) << QPoint(133, 120) << QPoint(160, 150);
}

void TestToolkit::placement()
{
    QFETCH(QSize, screen);
    QFETCH(QPoint, mainWindow);
    QFETCH(QPoint, codeWindow);
    // The width is divided by the last argument and the height by the one before it, both rounded
    // down. On 1280 x 1024 the main window's corner is 1280 / 6 = 213 and 1024 / 5 = 204, and the
    // code window's 1280 / 5 = 256 and 1024 / 4 = 256.
    QCOMPARE(toolkit::placementOnScreen(screen, 5, 6), mainWindow);
    QCOMPARE(toolkit::placementOnScreen(screen, 4, 5), codeWindow);
}

void TestToolkit::centredOnScreen_data()
{
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QPoint>("corner");

    QTest::newRow("1280 x 1024") << QRect(0, 0, 1280, 1024) << QSize(179, 93) << QPoint(550, 465);
    // The leftover space is halved and rounded down: (800 - 179) / 2 = 310 and (800 - 93) / 2 =
    // 353.
    QTest::newRow("800 x 800") << QRect(0, 0, 800, 800) << QSize(179, 93) << QPoint(310, 353);
    // A screen that does not start at zero shifts the result by its own corner: 1280 + (1920 -
    // 300) / 2 = 2090. Without that shift the window would land on the screen to the left.
    QTest::newRow("screen right of another")
            << QRect(1280, 0, 1920, 1080) << QSize(300, 120) << QPoint(2090, 480);
    QTest::newRow("as large as the screen") << QRect(0, 0, 1024, 768) << QSize(1024, 768) << QPoint(0, 0);
}

void TestToolkit::centredOnScreen()
{
    QFETCH(QRect, screen);
    QFETCH(QSize, window);
    QFETCH(QPoint, corner);
    QCOMPARE(toolkit::centredOnScreen(screen, window), corner);
}

void TestToolkit::messageBoxesAreCentred_data()
{
    QTest::addColumn<bool>("error");
    QTest::addColumn<QString>("text");

    QTest::newRow("simple box") << false << "Unvollständige Daten.";
    QTest::newRow("error box") << true << "'x' ist kein gültiger Integerwert.";
    QTest::newRow("long text")
            << true << QString(40, QLatin1Char('W')) + QStringLiteral(" ") + QString(300, QLatin1Char('i'));
}

// The box as the user sees it: its outer frame's centre is the screen's, on
// whichever screen size the test runs.
void TestToolkit::messageBoxesAreCentred()
{
    QFETCH(bool, error);
    QFETCH(QString, text);

    QRect shown;
    // The watcher is handed the box while it is open, which is the only time its frame can be
    // measured. Accepting it closes the box, so that the call that showed it can return.
    toolkit::setModalWatcher([&](QWidget *box) {
        shown = box->frameGeometry();
        qobject_cast<QMessageBox *>(box)->accept();
    });
    if (error)
        toolkit::showErrorMessage(text);
    else
        toolkit::showMessage(text);
    // The watcher refers to local variables of this test, so it must be gone before the test
    // returns. It is removed ahead of the checks because a failed check leaves the function at
    // once.
    toolkit::setModalWatcher(nullptr);

    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QVERIFY(shown.isValid());
    // One pixel of play is allowed because QRect gives its centre in whole pixels, so odd and even
    // sizes cannot always meet exactly. On failure the box's left edge is printed, and its top
    // edge for the check below.
    QVERIFY2(qAbs(shown.center().x() - screen.center().x()) <= 1, qPrintable(QString::number(shown.x())));
    QVERIFY2(qAbs(shown.center().y() - screen.center().y()) <= 1, qPrintable(QString::number(shown.y())));
}

void TestToolkit::messageBoxShowsTheEndsOfAHugeMessage_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");

    const QString tail = QStringLiteral("' ist kein gültiger Integerwert.");
    // Exactly at the limit: the opening quote, 967 sevens and the 32 characters of the tail make
    // 1000, which must be shown uncut.
    const QString fits = QLatin1Char('\'') + QString(1000 - 1 - tail.size(), QLatin1Char('7')) + tail;
    QTest::newRow("1000 characters, shown whole") << fits << fits;
    const QString pasted = QLatin1Char('\'') + QString(1000000, QLatin1Char('7')) + tail;
    // The million digits with their quote and tail shrink to 500 characters, an ellipsis and 500
    // characters, 1001 in all. The tail lies within the last 500, so the reason for the error
    // stays readable.
    QTest::newRow("a pasted megabyte")
            << pasted << pasted.left(500) + QChar(0x2026) + pasted.right(500);
}

// A count text pasted by mistake can be a megabyte, and the error box quotes
// it: the box shows its beginning and its end, which says what went wrong.
void TestToolkit::messageBoxShowsTheEndsOfAHugeMessage()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);

    QString boxText;
    toolkit::setModalWatcher([&](QWidget *box) {
        boxText = qobject_cast<QMessageBox *>(box)->text();
        qobject_cast<QMessageBox *>(box)->accept();
    });
    toolkit::showErrorMessage(message);
    toolkit::setModalWatcher(nullptr);
    QCOMPARE(boxText, shown);
}

void TestToolkit::upDownDirection_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("requested");
    QTest::addColumn<UpDownDirection>("direction");

    QTest::newRow("one up") << 5 << 6 << UpDownDirection::Up;
    QTest::newRow("one down") << 6 << 5 << UpDownDirection::Down;
    QTest::newRow("jump up") << 5 << 42 << UpDownDirection::Up;
    QTest::newRow("same") << 5 << 5 << UpDownDirection::None;
    // With the range 1 to 99 used by the test, a step that leaves the range has no direction,
    // although 100 is greater than 99.
    QTest::newRow("past the maximum") << 99 << 100 << UpDownDirection::None;
    QTest::newRow("below the minimum") << 1 << 0 << UpDownDirection::None;
    // A position already outside the range may move back towards it, even if it does not arrive:
    // 110 is still above 99, yet the direction is Down. The next row is the same at the lower end,
    // where 0 is still below 1.
    QTest::newRow("down from past the maximum") << 120 << 110 << UpDownDirection::Down;
    QTest::newRow("up from below the minimum") << -5 << 0 << UpDownDirection::Up;
}

void TestToolkit::upDownDirection()
{
    QFETCH(int, current);
    QFETCH(int, requested);
    QFETCH(UpDownDirection, direction);
    QCOMPARE(UpDown::direction(current, requested, 1, 99), direction);
}

void TestToolkit::upDownAsksBeforeEveryChange()
{
    UpDown arrows;
    arrows.setMinimum(1);
    arrows.setMaximum(99);
    arrows.setPosition(5);

    // What the listener saw at the moment of the question. The position is kept beside the new
    // value to show that the arrows ask first and move afterwards.
    struct Request
    {
        int positionWhenAsked;
        short newValue;
        UpDownDirection direction;
    };
    std::vector<Request> requests;
    bool allow = true;
    connect(&arrows, &UpDown::changingEx, this,
            [&](bool &allowChange, short newValue, UpDownDirection direction) {
                // The flag arrives as true, so a listener that leaves it alone lets the change
                // through.
                QVERIFY(allowChange);
                requests.push_back({arrows.position(), newValue, direction});
                allowChange = allow;
            });

    // Setting the position it already has is no change, so nobody is asked.
    arrows.setPosition(5);
    QVERIFY(requests.empty());

    // Asked at 5, the step to 6 is allowed; asked at 6, so is the jump to 42. After that
    // everything is refused: the step down asks for 41 and the jump asks for 7, and the position
    // is still 42 at the end.
    arrows.stepUp();
    arrows.setPosition(42);
    allow = false;
    arrows.stepDown();
    arrows.setPosition(7);

    QCOMPARE(requests.size(), size_t(4));
    QCOMPARE(requests[0].positionWhenAsked, 5);
    QCOMPARE(requests[0].newValue, short(6));
    QCOMPARE(requests[0].direction, UpDownDirection::Up);
    QCOMPARE(requests[1].positionWhenAsked, 6);
    QCOMPARE(requests[1].direction, UpDownDirection::Up);
    QCOMPARE(requests[2].newValue, short(41));
    QCOMPARE(requests[2].direction, UpDownDirection::Down);
    QCOMPARE(requests[3].direction, UpDownDirection::Down);
    QCOMPARE(arrows.position(), 42);
}

void TestToolkit::upDownArrowsStayInRangeAndNeverTakeTheFocus()
{
    QWidget window;
    auto *edit = new QLineEdit(&window);
    auto *arrows = new UpDown(&window);
    arrows->setGeometry(100, 0, 16, 21);
    arrows->setMinimum(1);
    arrows->setMaximum(99);
    arrows->setPosition(99);
    window.show();
    // Keyboard focus goes only to a widget in the active window, so the focus check at the end
    // would mean nothing without this wait.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    edit->setFocus();

    std::vector<UpDownDirection> directions;
    connect(arrows, &UpDown::changingEx, this,
            [&](bool &, short, UpDownDirection direction) { directions.push_back(direction); });

    const auto buttons = arrows->findChildren<QToolButton *>();
    QCOMPARE(buttons.size(), 2);
    // The two buttons are told apart by their arrows, so the test does not depend on the order in
    // which they were created.
    QToolButton *up = buttons[0]->arrowType() == Qt::UpArrow ? buttons[0] : buttons[1];
    QToolButton *down = up == buttons[0] ? buttons[1] : buttons[0];
    // At the maximum a click on the up arrow still asks, with the direction None, but the position
    // stays at 99. The click on the down arrow then asks with Down and gives 98.
    QTest::mouseClick(up, Qt::LeftButton);
    QCOMPARE(arrows->position(), 99);
    QTest::mouseClick(down, Qt::LeftButton);
    QCOMPARE(arrows->position(), 98);
    QCOMPARE(directions, (std::vector<UpDownDirection>{UpDownDirection::None, UpDownDirection::Down}));
    QCOMPARE(QApplication::focusWidget(), edit);
}

void TestToolkit::labeledEditPlacesItsLabel()
{
    QWidget parent;
    auto *edit = new toolkit::LabeledEdit(&parent);
    edit->setGeometry(168, 80, 137, 21);
    edit->setLabelText(QStringLiteral("Clan 2"));
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));

    QLabel *label = edit->label();
    // The label is a sibling of the edit, not its child, as a child would be clipped to the edit's
    // own rectangle and could not be seen above it.
    QCOMPARE(label->parentWidget(), &parent);
    QCOMPARE(label->text(), QStringLiteral("Clan 2"));
    QCOMPARE(label->x(), 168);
    // The gap between the label's bottom and the edit's top is 3 pixels. The label's height
    // depends on the font, so the test computes with it instead of naming a fixed position.
    QCOMPARE(label->y() + label->height() + 3, 80);
    QCOMPARE(label->size(), label->sizeHint());

    // Moving the edit alone must bring the label along, by the same rule at the new place.
    edit->move(8, 200);
    QCOMPARE(label->pos(), QPoint(8, 200 - label->height() - 3));
}

// The label belongs to the edit wherever it lives: it goes when the edit goes,
// with a parent or without one.
void TestToolkit::labeledEditTakesItsLabelAlong()
{
    QWidget parent;
    // The cast gives both entries the type QWidget *; with a bare nullptr the type of the list
    // could not be deduced.
    for (QWidget *editParent : {&parent, static_cast<QWidget *>(nullptr)}) {
        auto *edit = new toolkit::LabeledEdit(editParent);
        // A QPointer becomes null when its object is destroyed, so the check after the delete also
        // shows that the label goes at once and not at some later turn of the event loop.
        const QPointer<QLabel> label = edit->label();
        delete edit;
        QVERIFY(label.isNull());
    }
    QVERIFY(parent.findChildren<QLabel *>().isEmpty());
}

void TestToolkit::labeledEditOffersTypedCharacters()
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

    // An arrow key types no character and so offers none. It still moves the cursor from the end
    // of ab to between the two letters, which the next step makes use of.
    offered.clear();
    QTest::keyClick(&edit, Qt::Key_Left);
    QVERIFY(offered.isEmpty());
    // Text inserted by the program is not typed and does not pass the filter: both x stay, and
    // land at the cursor to give axxb.
    edit.insert(QStringLiteral("xx"));
    QCOMPARE(edit.text(), QStringLiteral("axxb"));
}

void TestToolkit::labeledEditHasNoLengthLimitAndReportsRealChangesOnly()
{
    toolkit::LabeledEdit edit;
    QSignalSpy changes(&edit, &QLineEdit::textChanged);
    // 1048576 characters, far beyond the 32767 at which a plain QLineEdit cuts its text by
    // default.
    const QString long1MB(1 << 20, QLatin1Char('a'));
    edit.setText(long1MB);
    QCOMPARE(edit.text().size(), long1MB.size());
    QCOMPARE(changes.size(), 1);
    // The same text again is no change and must not be reported, so the count stays at 1 until the
    // text is really replaced.
    edit.setText(long1MB);
    QCOMPARE(changes.size(), 1);
    edit.setText(QString());
    QCOMPARE(changes.size(), 2);
}

void TestToolkit::pushButtonTakesEnterAndSpace()
{
    toolkit::PushButton button;
    // In Qt a push button normally answers Return only while it is auto-default or default. This
    // one is neither, so the clicks counted below show that it takes the key by itself, whenever
    // it has the focus.
    QVERIFY(!button.autoDefault());
    QVERIFY(!button.isDefault());
    QSignalSpy clicks(&button, &QPushButton::clicked);
    button.show();
    QVERIFY(QTest::qWaitForWindowActive(&button));
    button.setFocus();
    QTest::keyClick(&button, Qt::Key_Return);
    // The Enter key of the number pad has a key code of its own, apart from Return, and is tested
    // separately. Return, Enter and Space make the three clicks; Escape adds none.
    QTest::keyClick(&button, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(&button, Qt::Key_Space);
    QTest::keyClick(&button, Qt::Key_Escape);
    QCOMPARE(clicks.size(), 3);
}

void TestToolkit::glyphBackgroundIsTransparent()
{
    // The bitmap holds two pictures of 18 x 18 side by side, the left one for the enabled state
    // and the right one for the disabled state. The format has no transparency, so any in the icon
    // must come from iconFromGlyph.
    QImage bitmap(36, 18, QImage::Format_RGB32);
    bitmap.fill(QColor(0x80, 0x80, 0x00));
    bitmap.setPixel(9, 9, qRgb(0x00, 0x80, 0x00));
    // Column 27 is 18 + 9, the same spot in the right picture as column 9 in the left.
    bitmap.setPixel(27, 9, qRgb(0x80, 0x80, 0x80));

    const QIcon icon = toolkit::iconFromGlyph(bitmap);
    const QImage enabled = icon.pixmap(QSize(18, 18), QIcon::Normal).toImage();
    const QImage disabled = icon.pixmap(QSize(18, 18), QIcon::Disabled).toImage();
    QCOMPARE(enabled.size(), QSize(18, 18));
    QCOMPARE(qAlpha(enabled.pixel(0, 17)), 0);
    QCOMPARE(qAlpha(enabled.pixel(17, 0)), 0);
    // qRgb stands for a fully opaque colour, so this also checks that the drawing itself has not
    // become transparent.
    QCOMPARE(enabled.pixel(9, 9), qRgb(0x00, 0x80, 0x00));
    QCOMPARE(qAlpha(disabled.pixel(0, 17)), 0);
    QCOMPARE(disabled.pixel(9, 9), qRgb(0x80, 0x80, 0x80));
}

void TestToolkit::contextMenusAreGerman_data()
{
    QTest::addColumn<bool>("edit");
    QTest::addColumn<QStringList>("entries");

    QTest::newRow("labelled edit")
            << true
            << QStringList{"&Rückgängig", "Wieder&herstellen", "&Ausschneiden", "&Kopieren",
                           "Einf&ügen", "Löschen", "Alles auswählen"};
    QTest::newRow("code window's text area")
            << false << QStringList{"&Kopieren", "Alles auswählen"};
}

// The menus are opened as the user opens them, with the context menu key, and
// read while open. Shortcuts name their keys in German too; which keys they
// are depends on the desktop.
void TestToolkit::contextMenusAreGerman()
{
    QFETCH(bool, edit);
    QFETCH(QStringList, entries);

    kelmtest::Forms forms;
    QWidget *window = edit ? static_cast<QWidget *>(Form1) : static_cast<QWidget *>(Form2);
    // A scrolling text area gets its mouse and context menu events through its viewport, so the
    // request has to be sent there and not to the memo.
    QWidget *control = edit ? static_cast<QWidget *>(Form1->liga)
                            : static_cast<QWidget *>(Form2->Memo1->viewport());
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    if (edit)
        Form1->liga->setText(QStringLiteral("Clan"));
    else
        Form2->Memo1->appendLine(QStringLiteral("[table]"));
    control->setFocus();
    QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(5, 5),
                              control->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(control, &request);
    // The menu must open without holding up sendEvent: one run by a blocking exec() would not let
    // the test get here to read it.
    QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QStringList shown;
    QStringList shortcuts;
    for (QAction *action : menu->actions()) {
        if (action->isSeparator())
            continue;
        // A menu entry's text is its label, a tab and its shortcut. The part before the tab is
        // compared with the expected entries; the part after it is kept at the same index in the
        // second list.
        shown << action->text().section(QLatin1Char('\t'), 0, 0);
        shortcuts << action->text().section(QLatin1Char('\t'), 1);
    }
    // The texts have been copied by now; a popup menu may be deleted once it closes, so it is not
    // touched again.
    menu->close();
    QCOMPARE(shown, entries);
    // The comparison above has already made sure that the entry for copying is there, so the index
    // is valid.
    QCOMPARE(shortcuts.at(shown.indexOf(QStringLiteral("&Kopieren"))), QStringLiteral("Strg+C"));
}

// The preview's context menu is made of the page's own actions.
void TestToolkit::browserActionsAreGerman()
{
    toolkit::WebBrowser browser;
    const std::pair<QWebEnginePage::WebAction, QString> actions[] = {
        {QWebEnginePage::Copy, QStringLiteral("Kopieren")},
        {QWebEnginePage::SelectAll, QStringLiteral("Alles auswählen")},
        {QWebEnginePage::Back, QStringLiteral("Zurück")},
        {QWebEnginePage::Reload, QStringLiteral("Neu laden")},
    };
    // The texts belong to the page's actions and exist without any page loaded, so nothing needs
    // to be shown or waited for.
    for (const auto &[action, text] : actions)
        QCOMPARE(browser.page()->action(action)->text(), text);
}

void TestToolkit::missingTranslationsAreReported()
{
    QTemporaryDir empty;
    try {
        toolkit::installGermanQtTranslations(QCoreApplication::instance(), empty.path());
        // Reached only if the call comes back normally; an exception skips it and goes to the
        // handler.
        QFAIL("missing translations went unnoticed");
    } catch (const toolkit::TranslationError &error) {
        QCOMPARE(error.message(),
                 QStringLiteral("Die deutschen Texte von Qt (qtbase_de.qm) fehlen in ") + empty.path());
    }
}

void TestToolkit::browserThatCannotStartIsAnError_data()
{
    // Each row points one of Qt WebEngine's environment variables at a place in a temporary folder
    // where something is wrong. The fault is the start of the warning expected on the terminal,
    // and the path at fault completes it.
    QTest::addColumn<QByteArray>("variable");
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("fault");

    QTest::newRow("helper missing") << QByteArray("QTWEBENGINEPROCESS_PATH") << "fehlt/QtWebEngineProcess"
                                    << "Das Hilfsprogramm der Browser-Komponente fehlt: ";
    QTest::newRow("helper not executable") << QByteArray("QTWEBENGINEPROCESS_PATH") << "QtWebEngineProcess"
                                           << "Das Hilfsprogramm der Browser-Komponente ist nicht ausführbar: ";
    QTest::newRow("helper is a folder") << QByteArray("QTWEBENGINEPROCESS_PATH") << ""
                                        << "Das Hilfsprogramm der Browser-Komponente ist nicht ausführbar: ";
    QTest::newRow("resources missing") << QByteArray("QTWEBENGINE_RESOURCES_PATH") << ""
                                       << "Die Ressourcen der Browser-Komponente fehlen in ";
    QTest::newRow("resources incomplete") << QByteArray("QTWEBENGINE_RESOURCES_PATH") << "teilweise"
                                          << "Eine Ressource der Browser-Komponente fehlt: ";
}

// Qt WebEngine ends the process when its helper program or its resources are
// missing; the view finds out first and raises the error the box shows. This
// runs before any other view exists in the process, so a fault the view
// missed would end the test.
void TestToolkit::browserThatCannotStartIsAnError()
{
    QFETCH(QByteArray, variable);
    QFETCH(QString, place);
    QFETCH(QString, fault);

    QTemporaryDir directory;
    // Created like any ordinary file and therefore without permission to execute, which is what
    // the row for the helper that is not executable needs.
    QFile notExecutable(directory.filePath(QStringLiteral("QtWebEngineProcess")));
    QVERIFY(notExecutable.open(QIODevice::WriteOnly));
    notExecutable.write("#!/bin/sh\n");
    notExecutable.close();
    // A folder with the main resource file of the browser component alone.
    QVERIFY(QDir(directory.path()).mkdir(QStringLiteral("teilweise")));
    QFile mainResources(directory.filePath(QStringLiteral("teilweise/qtwebengine_resources.pak")));
    QVERIFY(mainResources.open(QIODevice::WriteOnly));
    // Left empty: its presence is enough for the check to pass on to the next resource, which is
    // the one reported as missing.
    mainResources.close();
    const QString path = directory.filePath(place);
    qputenv(variable.constData(), path.toLocal8Bit());

    // An incomplete folder is reported by the file it lacks; in the other rows the warning names
    // the path that was set.
    const QString missing = place == QLatin1String("teilweise")
            ? path + QStringLiteral("/qtwebengine_resources_100p.pak")
            : path;
    // The exact cause is expected as a warning, while the exception carries only the general
    // sentence for the user. QTest fails the row if the announced warning does not come.
    QTest::ignoreMessage(QtWarningMsg, (fault + missing).toUtf8().constData());
    QString message;
    try {
        toolkit::WebBrowser browser;
    } catch (const toolkit::BrowserError &error) {
        message = toolkit::errorBoxText(error.message());
    }
    // Taken back before the comparison, because a failed comparison leaves the function and would
    // hand the broken setting to every view created later. If the view started without an error,
    // message is still empty and the comparison fails.
    qunsetenv(variable.constData());
    QCOMPARE(message, QStringLiteral("Die Browser-Komponente kann nicht erstellt werden."));
}

void TestToolkit::browserRefusesAnAddressWithoutAFile()
{
    QTemporaryDir directory;
    toolkit::WebBrowser browser;
    const QString address = QStringLiteral("file:///") + directory.path() + QStringLiteral("/fehlt.tmp");
    try {
        browser.navigate(address, QFile::encodeName(directory.filePath(QStringLiteral("fehlt.tmp"))),
                         "windows-1252");
        QFAIL("an address without a file was accepted");
    } catch (const toolkit::BrowserError &error) {
        // The error quotes the address exactly as it was passed in, not the path of the file.
        QCOMPARE(error.message(), QStringLiteral("Die Adresse %1 kann nicht geöffnet werden").arg(address));
    }
    // The refusal comes before anything is loaded, so the view still has no address.
    QVERIFY(browser.url().isEmpty());
}

void TestToolkit::browserServesOnlyTheFilesItWasPointedAt()
{
    QTemporaryDir directory;
    const auto write = [&](const QString &name, const QByteArray &content) {
        QFile file(directory.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    };
    // The byte 0xE4 is ä in windows-1252 and would not be valid on its own in UTF-8. Reading the
    // text back as ä further down shows that the encoding given to navigate is applied.
    write(QStringLiteral("shown.tmp"), "<b>gezeigt \xe4</b>");
    write(QStringLiteral("other.tmp"), "<b>geheim</b>");

    toolkit::WebBrowser browser;
    QSignalSpy loads(&browser, &QWebEngineView::loadFinished);
    const QString shownFile = directory.filePath(QStringLiteral("shown.tmp"));
    browser.navigate(QStringLiteral("file:///") + shownFile, QFile::encodeName(shownFile), "windows-1252");
    QVERIFY(loads.wait(20000));
    QCOMPARE(loads.takeFirst().first().toBool(), true);
    QString shown;
    // The text arrives later through the callback, since the page lives in another process; the
    // next line keeps the event loop running until it is there.
    browser.page()->toPlainText([&](const QString &text) { shown = text; });
    QTRY_COMPARE(shown, QStringLiteral("gezeigt ä"));

    // Starts from the address the view itself uses and swaps only the path, so nothing but the
    // file differs. That file exists and can be read, so the failed load means that it was refused
    // and not that it was missing.
    QUrl other = browser.url();
    other.setPath(directory.filePath(QStringLiteral("other.tmp")));
    QVERIFY(other != browser.url());
    browser.load(other);
    QVERIFY(loads.wait(20000));
    QCOMPARE(loads.takeFirst().first().toBool(), false);
}

// The browser component logs only fatal errors of its own; a renderer that
// dies is told in one line.
void TestToolkit::browserTellsWhenItsRendererEnds()
{
    QTemporaryDir directory;
    QFile page(directory.filePath(QStringLiteral("shown.tmp")));
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.write("<b>gezeigt</b>");
    page.close();

    toolkit::WebBrowser browser;
    QSignalSpy loads(&browser, &QWebEngineView::loadFinished);
    browser.navigate(QStringLiteral("file:///") + page.fileName(), QFile::encodeName(page.fileName()),
                     "windows-1252");
    QVERIFY(loads.wait(20000));
    // Asked for only after the load, when a renderer is sure to be running; the value is 0 when
    // there is none, and kill with 0 would signal the test's own process group.
    const qint64 renderer = browser.page()->renderProcessPid();
    QVERIFY(renderer > 0);

    QSignalSpy ends(&browser, &QWebEngineView::renderProcessTerminated);
    // Announced before the kill, as a pattern because the exit code is not fixed.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral(
                                 "^Die Anzeige der Vorschau ist unerwartet beendet worden \\(Exit-Code \\d+\\)\\.$")));
    // SIGKILL cannot be caught, so the renderer has no chance to end in an orderly way. The report
    // reaches this process through its event loop, so it cannot slip by before the wait below
    // begins.
    QCOMPARE(kill(pid_t(renderer), SIGKILL), 0);
    QVERIFY(ends.wait(20000));
}

void TestToolkit::browserDrawsAPageOnceItHasComeIn_data()
{
    QTest::addColumn<bool>("fileStays");
    QTest::addColumn<int>("textLength");
    QTest::addColumn<bool>("hiddenWhileLoading");
    // A long page is laid out once, when it has come in; a short one is
    // drawn as soon as Chromium can.
    QTest::newRow("long page loaded") << true << 100000 << true;
    QTest::newRow("short page loaded") << true << 8 << false;
    // The page cannot be read when it is asked for: the view must not stay
    // hidden for a load that fails.
    QTest::newRow("long page gone before it is read") << false << 100000 << true;
}

// The page is hidden while it comes in, so that Chromium lays it out once
// instead of for every frame; it is shown once loaded, but only while the
// view itself is shown.
void TestToolkit::browserDrawsAPageOnceItHasComeIn()
{
    QFETCH(bool, fileStays);
    QFETCH(int, textLength);
    QFETCH(bool, hiddenWhileLoading);
    QTemporaryDir directory;
    const QString name = directory.filePath(QStringLiteral("shown.tmp"));
    // Writes the page anew on each call, since the row without a file removes it again. The file
    // must still exist while navigate runs, which refuses a missing one, so it is removed only
    // afterwards. With its tags the page has 7 bytes more than textLength, that is 100007 or 15.
    const auto navigate = [&](toolkit::WebBrowser &browser) {
        QFile page(name);
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.write("<b>" + QByteArray(textLength, 'x') + "</b>");
        page.close();
        browser.navigate(QStringLiteral("file:///") + name, QFile::encodeName(name), "windows-1252");
        if (!fileStays)
            QVERIFY(QFile::remove(name));
    };

    toolkit::WebBrowser browser;
    browser.show();
    QSignalSpy loads(&browser, &QWebEngineView::loadFinished);
    navigate(browser);
    // Checked before the event loop runs again, so this is the state navigate itself has left
    // behind.
    QCOMPARE(!browser.page()->isVisible(), hiddenWhileLoading);
    QVERIFY(loads.wait(20000));
    QCOMPARE(loads.takeFirst().first().toBool(), fileStays);
    // Holds for a failed load too: the page comes back when loading ends, whatever the result.
    QVERIFY(browser.page()->isVisible());

    browser.hide();
    // The second round runs with the view hidden. The end of the load must not make the page
    // visible then; only showing the view does.
    navigate(browser);
    QVERIFY(loads.wait(20000));
    QVERIFY(!browser.page()->isVisible());
    browser.show();
    QVERIFY(browser.page()->isVisible());
}

int main(int argc, char *argv[])
{
    return kelmtest::run<TestToolkit>(argc, argv);
}

#include "tst_toolkit.moc"
