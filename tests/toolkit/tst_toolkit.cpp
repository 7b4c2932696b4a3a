#include "forms.h"
#include "testapplication.h"
#include "toolkit/applicationtitle.h"
#include "toolkit/errorhandler.h"
#include "toolkit/glyphbutton.h"
#include "toolkit/labelededit.h"
#include "toolkit/placement.h"
#include "toolkit/pushbutton.h"
#include "toolkit/updown.h"
#include "toolkit/webbrowser.h"

#include <QLabel>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <stdexcept>

using toolkit::UpDown;
using toolkit::UpDownDirection;

Q_DECLARE_METATYPE(UpDownDirection)

// The window behaviours the forms rely on, each on its own.
class TestToolkit : public QObject
{
    Q_OBJECT

private slots:
    void applicationTitle_data();
    void applicationTitle();
    void errorBoxText_data();
    void errorBoxText();
    void errorsEscapingAHandlerAreShown_data();
    void errorsEscapingAHandlerAreShown();
    void placement_data();
    void placement();

    void upDownDirection_data();
    void upDownDirection();
    void upDownAsksBeforeEveryChange();
    void upDownArrowsStayInRangeAndNeverTakeTheFocus();

    void labeledEditPlacesItsLabel();
    void labeledEditOffersTypedCharacters();
    void labeledEditHasNoLengthLimitAndReportsRealChangesOnly();

    void pushButtonTakesEnterAndSpace();
    void glyphBackgroundIsTransparent();

    void browserRefusesAnAddressWithoutAFile();
    void browserServesOnlyTheFilesItWasPointedAt();
};

void TestToolkit::applicationTitle_data()
{
    QTest::addColumn<QString>("programFile");
    QTest::addColumn<QString>("title");

    QTest::newRow("plain") << "/usr/bin/kelm_ttool" << "kelm_ttool";
    QTest::newRow("capitals") << "/opt/KELM_TTOOL" << "Kelm_ttool";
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

void TestToolkit::errorsEscapingAHandlerAreShown()
{
    QFETCH(bool, ownError);
    kelmtest::ModalWindows modal;
    bool afterThrow = false;
    toolkit::guarded([&] {
        if (ownError)
            throw Error(QStringLiteral("Datei kaputt"));
        throw std::runtime_error("Datei kaputt");
        afterThrow = true;
    });
    QVERIFY(!afterThrow);
    QCOMPARE(modal.messages.size(), size_t(1));
    QCOMPARE(modal.messages[0].text, QStringLiteral("Datei kaputt."));
    QCOMPARE(modal.messages[0].caption, toolkit::Application::instance()->title());
    QVERIFY(modal.messages[0].errorIcon);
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
    QCOMPARE(toolkit::placementOnScreen(screen, 5, 6), mainWindow);
    QCOMPARE(toolkit::placementOnScreen(screen, 4, 5), codeWindow);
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
    QTest::newRow("past the maximum") << 99 << 100 << UpDownDirection::None;
    QTest::newRow("below the minimum") << 1 << 0 << UpDownDirection::None;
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
                QVERIFY(allowChange);
                requests.push_back({arrows.position(), newValue, direction});
                allowChange = allow;
            });

    arrows.setPosition(5);
    QVERIFY(requests.empty());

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
    QVERIFY(QTest::qWaitForWindowActive(&window));
    edit->setFocus();

    std::vector<UpDownDirection> directions;
    connect(arrows, &UpDown::changingEx, this,
            [&](bool &, short, UpDownDirection direction) { directions.push_back(direction); });

    const auto buttons = arrows->findChildren<QToolButton *>();
    QCOMPARE(buttons.size(), 2);
    QToolButton *up = buttons[0]->arrowType() == Qt::UpArrow ? buttons[0] : buttons[1];
    QToolButton *down = up == buttons[0] ? buttons[1] : buttons[0];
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
    QCOMPARE(label->parentWidget(), &parent);
    QCOMPARE(label->text(), QStringLiteral("Clan 2"));
    QCOMPARE(label->x(), 168);
    QCOMPARE(label->y() + label->height() + 3, 80);
    QCOMPARE(label->size(), label->sizeHint());

    edit->move(8, 200);
    QCOMPARE(label->pos(), QPoint(8, 200 - label->height() - 3));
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

    offered.clear();
    QTest::keyClick(&edit, Qt::Key_Left);
    QVERIFY(offered.isEmpty());
    edit.insert(QStringLiteral("xx"));
    QCOMPARE(edit.text(), QStringLiteral("axxb"));
}

void TestToolkit::labeledEditHasNoLengthLimitAndReportsRealChangesOnly()
{
    toolkit::LabeledEdit edit;
    QSignalSpy changes(&edit, &QLineEdit::textChanged);
    const QString long1MB(1 << 20, QLatin1Char('a'));
    edit.setText(long1MB);
    QCOMPARE(edit.text().size(), long1MB.size());
    QCOMPARE(changes.size(), 1);
    edit.setText(long1MB);
    QCOMPARE(changes.size(), 1);
    edit.setText(QString());
    QCOMPARE(changes.size(), 2);
}

void TestToolkit::pushButtonTakesEnterAndSpace()
{
    toolkit::PushButton button;
    QVERIFY(!button.autoDefault());
    QVERIFY(!button.isDefault());
    QSignalSpy clicks(&button, &QPushButton::clicked);
    button.show();
    QVERIFY(QTest::qWaitForWindowActive(&button));
    button.setFocus();
    QTest::keyClick(&button, Qt::Key_Return);
    QTest::keyClick(&button, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(&button, Qt::Key_Space);
    QTest::keyClick(&button, Qt::Key_Escape);
    QCOMPARE(clicks.size(), 3);
}

void TestToolkit::glyphBackgroundIsTransparent()
{
    QImage bitmap(36, 18, QImage::Format_RGB32);
    bitmap.fill(QColor(0x80, 0x80, 0x00));
    bitmap.setPixel(9, 9, qRgb(0x00, 0x80, 0x00));
    bitmap.setPixel(27, 9, qRgb(0x80, 0x80, 0x80));

    const QIcon icon = toolkit::GlyphButton::iconFromGlyph(bitmap);
    const QImage enabled = icon.pixmap(QSize(18, 18), QIcon::Normal).toImage();
    const QImage disabled = icon.pixmap(QSize(18, 18), QIcon::Disabled).toImage();
    QCOMPARE(enabled.size(), QSize(18, 18));
    QCOMPARE(qAlpha(enabled.pixel(0, 17)), 0);
    QCOMPARE(qAlpha(enabled.pixel(17, 0)), 0);
    QCOMPARE(enabled.pixel(9, 9), qRgb(0x00, 0x80, 0x00));
    QCOMPARE(qAlpha(disabled.pixel(0, 17)), 0);
    QCOMPARE(disabled.pixel(9, 9), qRgb(0x80, 0x80, 0x80));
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
        QCOMPARE(error.message(), QStringLiteral("Die Adresse %1 kann nicht geöffnet werden").arg(address));
    }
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
    write(QStringLiteral("shown.tmp"), "<b>gezeigt \xe4</b>");
    write(QStringLiteral("other.tmp"), "<b>geheim</b>");

    toolkit::WebBrowser browser;
    QSignalSpy loads(&browser, &QWebEngineView::loadFinished);
    const QString shownFile = directory.filePath(QStringLiteral("shown.tmp"));
    browser.navigate(QStringLiteral("file:///") + shownFile, QFile::encodeName(shownFile), "windows-1252");
    QVERIFY(loads.wait(20000));
    QCOMPARE(loads.takeFirst().first().toBool(), true);
    QString shown;
    browser.page()->toPlainText([&](const QString &text) { shown = text; });
    QTRY_COMPARE(shown, QStringLiteral("gezeigt ä"));

    QUrl other = browser.url();
    other.setPath(directory.filePath(QStringLiteral("other.tmp")));
    QVERIFY(other != browser.url());
    browser.load(other);
    QVERIFY(loads.wait(20000));
    QCOMPARE(loads.takeFirst().first().toBool(), false);
}

int main(int argc, char *argv[])
{
    return kelmtest::run<TestToolkit>(argc, argv);
}

#include "tst_toolkit.moc"
