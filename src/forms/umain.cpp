#include "umain.h"

#include "countconversion.h"
#include "focusframe.h"
#include "handlerconnection.h"
#include "messagebox.h"
#include "placement.h"
#include "previewfile.h"
#include "previewlines.h"
#include "programfile.h"
#include "tablecode.h"
#include "udcode.h"

using report::convertCount;
using toolkit::connectHandler;
using toolkit::UpDownDirection;

TForm1 *Form1 = nullptr;

namespace {

constexpr int lowestCount = 1;
constexpr int highestCount = 99;

} // namespace

TForm1::TForm1(QWidget *parent)
    : toolkit::Form(parent)
{
    setupUi(this);
    applyDesignedLayout();
    // The hint beneath the two players' edits tells how to fill in both.
    c1p->setAccessibleDescription(Label4->text());
    c2p->setAccessibleDescription(Label4->text());
    new toolkit::FocusFrame(browser);

    connectHandler(this, &TForm1::created, this, &TForm1::FormCreate);
    connectHandler(this, &TForm1::activated, this, &TForm1::FormActivate);
    connectHandler(BitBtn1, &QPushButton::clicked, this, &TForm1::BitBtn1Click);
    connectHandler(nmatches, &toolkit::LabeledEdit::characterTyped, this, &TForm1::nmatchesKeyPress);
    connectHandler(nmatches, &toolkit::LongTextLineEdit::textChanged, this, &TForm1::nmatchesChange);
    connectHandler(matchnr, &QComboBox::activated, this, &TForm1::matchnrChange);
    connectHandler(artmatch, &QComboBox::activated, this, &TForm1::artmatchChange);
    connectHandler(c1p, &toolkit::LongTextLineEdit::textChanged, this, &TForm1::c1pChange);
    connectHandler(c2p, &toolkit::LongTextLineEdit::textChanged, this, &TForm1::c2pChange);
    connectHandler(mapse, &toolkit::LongTextLineEdit::textChanged, this, &TForm1::mapseChange);
    connectHandler(scoree, &toolkit::LongTextLineEdit::textChanged, this, &TForm1::scoreeChange);
    connectHandler(updown, &toolkit::UpDown::changingEx, this, &TForm1::updownChangingEx);
    connectHandler(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
}

report::MatchRow TForm1::matchSlot(int slot) const
{
    return report::MatchRow{is2on2[slot], players1[slot], players2[slot], maps[slot], scores[slot]};
}

// The main window stands at a fifth of the screen's height and a sixth of its
// width; the match store starts empty.
void TForm1::FormCreate(QObject *)
{
    toolkit::placeOnScreen(Form1, 5, 6);
    for (int slot = 0; slot < slotCount; ++slot) {
        players1[slot].clear();
        players2[slot].clear();
        maps[slot].clear();
        scores[slot].clear();
        is2on2[slot] = false;
    }
}

void TForm1::BitBtn1Click(QObject *)
{
    Form1->setActiveControl(liga);
    if (liga->text().isEmpty() || clan1->text().isEmpty() || clan2->text().isEmpty()) {
        toolkit::showMessage(QStringLiteral("Unvollständige Daten."));
        return;
    }

    Form2->Memo1->clear();
    appendTable(report::tableCodeFormat, [](const QStringList &lines) { Form2->Memo1->appendLines(lines); });
    Form2->showModal();
}

// The count edit takes digits, Backspace and character 127 only.
void TForm1::nmatchesKeyPress(QObject *, char &Key)
{
    const bool digit = Key >= '0' && Key <= '9';
    if (!digit && Key != 8 && Key != 127)
        Key = 0;
}

// Keeps the count text between 1 and 99 and the arrows and the selector's
// entries in step with it. Setting the text in the first three steps runs this
// handler again, nested, on the corrected text.
void TForm1::nmatchesChange(QObject *)
{
    if (nmatches->text().isEmpty())
        nmatches->setText(QString::number(lowestCount));
    if (convertCount(nmatches->text()) > highestCount)
        nmatches->setText(QString::number(highestCount));
    if (convertCount(nmatches->text()) < lowestCount)
        nmatches->setText(QString::number(lowestCount));

    loading = true;
    updown->setPosition(convertCount(nmatches->text()));
    loading = false;

    const int rememberedIndex = matchnr->currentIndex();
    matchnr->clear();
    const int count = convertCount(nmatches->text());
    for (int match = 1; match <= count; ++match)
        matchnr->addItem(QString::number(match));
    matchnr->setCurrentIndex(rememberedIndex < matchnr->count() ? rememberedIndex : 0);

    showmatch();
}

void TForm1::showmatch()
{
    loading = true;
    c1p->setText(players1[selectedSlot()]);
    c2p->setText(players2[selectedSlot()]);
    mapse->setText(maps[selectedSlot()]);
    scoree->setText(scores[selectedSlot()]);
    artmatch->setCurrentIndex(is2on2[selectedSlot()] ? 1 : 0);
    loading = false;
}

void TForm1::savematch()
{
    if (loading)
        return;
    players1[selectedSlot()] = c1p->text();
    players2[selectedSlot()] = c2p->text();
    maps[selectedSlot()] = mapse->text();
    scores[selectedSlot()] = scoree->text();
    is2on2[selectedSlot()] = artmatch->currentIndex() == 1;
}

void TForm1::matchnrChange(QObject *)
{
    showmatch();
}

void TForm1::artmatchChange(QObject *)
{
    savematch();
}

void TForm1::c1pChange(QObject *)
{
    savematch();
}

void TForm1::c2pChange(QObject *)
{
    savematch();
}

void TForm1::mapseChange(QObject *)
{
    savematch();
}

void TForm1::scoreeChange(QObject *)
{
    savematch();
}

// The arrows step the count text by one, taking the count from the text; the
// position follows through nmatchesChange.
void TForm1::updownChangingEx(QObject *, bool &AllowChange, short, UpDownDirection Direction)
{
    if (loading)
        return;
    AllowChange = true;
    if (Direction == UpDownDirection::Up && convertCount(nmatches->text()) == highestCount)
        AllowChange = false;
    if (Direction == UpDownDirection::Down && convertCount(nmatches->text()) == lowestCount)
        AllowChange = false;
    if (AllowChange && Direction != UpDownDirection::None) {
        const int step = Direction == UpDownDirection::Up ? 1 : -1;
        nmatches->setText(QString::number(convertCount(nmatches->text()) + step));
    }
}

void TForm1::Button1Click(QObject *)
{
    Form1->setActiveControl(liga);
    previewLines.clear();
    appendTable(report::previewFormat, [this](const QStringList &lines) { previewLines += lines; });

    const QByteArray directory = report::programDirectory(toolkit::programFilePath());
    const QByteArray previewFile = report::previewFilePath(directory);
    report::writePreviewFile(previewFile, previewLines);
    browser->navigate(report::previewAddress(directory), previewFile, report::previewCharset.name);
}

void TForm1::FormActivate(QObject *)
{
    toolkit::placeOnScreen(Form1, 5, 6);
}

int TForm1::selectedSlot() const
{
    return matchnr->currentIndex();
}

// Appends the table of the war in the given format in two parts. The header
// lines go first, so a count text that is no number leaves them appended;
// the rows cover every slot below the count, read afresh from the count text,
// and go with the closing line in one part.
void TForm1::appendTable(const report::TableFormat &format,
                         const std::function<void(const QStringList &lines)> &append) const
{
    append(format.headerLines(liga->text(), clan1->text(), clan2->text()));
    const int count = convertCount(nmatches->text());
    QStringList rowsAndClosing;
    for (int slot = 0; slot < count; ++slot)
        rowsAndClosing += format.rowLines(matchSlot(slot));
    rowsAndClosing += format.closingLine();
    append(rowsAndClosing);
}
