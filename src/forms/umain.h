#ifndef KELM_FORMS_UMAIN_H
#define KELM_FORMS_UMAIN_H

#include "form.h"
#include "matchrow.h"
#include "tableformat.h"
#include "ui_umain.h"
#include "updown.h"

#include <array>
#include <functional>

// The main window: the war's header, the match sheet with its match count,
// the preview, and the two buttons that generate the table code and the
// preview.
//
// The match store holds 100 slots. The match editors always show the slot
// chosen in matchnr and write every change straight through into it; while
// the program itself writes into the editors or moves the arrows, loading
// makes the handlers that would react return at once.
class TForm1 : public toolkit::Form, public Ui::TForm1
{
    Q_OBJECT

public:
    static constexpr int slotCount = 100;

    explicit TForm1(QWidget *parent = nullptr);

    // The data of one slot of the match store, as the generators read it.
    report::MatchRow matchSlot(int slot) const;

    void FormCreate(QObject *Sender);
    void BitBtn1Click(QObject *Sender);
    void nmatchesKeyPress(QObject *Sender, char &Key);
    void nmatchesChange(QObject *Sender);
    void showmatch();
    void savematch();
    void matchnrChange(QObject *Sender);
    void artmatchChange(QObject *Sender);
    void c1pChange(QObject *Sender);
    void c2pChange(QObject *Sender);
    void mapseChange(QObject *Sender);
    void scoreeChange(QObject *Sender);
    void updownChangingEx(QObject *Sender, bool &AllowChange, short NewValue,
                          toolkit::UpDownDirection Direction);
    void Button1Click(QObject *Sender);
    void FormActivate(QObject *Sender);

    // The preview's lines, made by the preview generator for the preview
    // file; shown nowhere.
    QStringList previewLines;

private:
    int selectedSlot() const;
    void appendTable(const report::TableFormat &format,
                     const std::function<void(const QStringList &lines)> &append) const;

    std::array<QString, slotCount> players1;
    std::array<QString, slotCount> players2;
    std::array<QString, slotCount> maps;
    std::array<QString, slotCount> scores;
    std::array<bool, slotCount> is2on2{};
    bool loading = false;
};

extern TForm1 *Form1;

#endif // KELM_FORMS_UMAIN_H
