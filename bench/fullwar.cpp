#include "fullwar.h"

#include "udcode.h"
#include "umain.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QWebEngineView>

namespace kelmbench {

namespace {

constexpr int loadTimeout = 30000;

} // namespace

WarOnScreen::WarOnScreen(const War &war)
{
    m_forms.showMainWindow();
    Form1->liga->setText(war.liga);
    Form1->clan1->setText(war.clan1);
    Form1->clan2->setText(war.clan2);
    Form1->nmatches->setText(QString::number(war.matches));
    QTest::keyClick(Form1->matchnr, Qt::Key_Home);
    for (int match = 0; match < war.matches; ++match) {
        if (match > 0)
            QTest::keyClick(Form1->matchnr, Qt::Key_Down);
        const report::MatchRow row = war.row(match);
        QTest::keyClick(Form1->artmatch, row.is2on2 ? Qt::Key_End : Qt::Key_Home);
        Form1->c1p->setText(row.players1);
        Form1->c2p->setText(row.players2);
        Form1->mapse->setText(row.maps);
        Form1->scoree->setText(row.scores);
    }
    QTest::keyClick(Form1->matchnr, Qt::Key_Home);
    QCoreApplication::processEvents();
}

qint64 pressTableCode(TableCodeMoment until, int expectedLines)
{
    kelmtest::ModalWindows modal;
    QElapsedTimer timer;
    qint64 shown = 0;
    modal.onCodeWindow = [&](QWidget *) { shown = timer.nsecsElapsed(); };

    timer.start();
    Form1->BitBtn1->click();
    const qint64 closed = timer.nsecsElapsed();

    // The text area counts the empty line after the last line end as well.
    if (modal.codeWindowShowings != 1 || !modal.messages.empty()
        || Form2->Memo1->blockCount() != expectedLines + 1)
        return -1;
    return until == TableCodeMoment::Shown ? shown : closed;
}

qint64 pressPreview()
{
    QElapsedTimer timer;
    qint64 loaded = 0;
    QSignalSpy loads(kelmtest::previewView(), &QWebEngineView::loadFinished);
    const QMetaObject::Connection connection = QObject::connect(
        kelmtest::previewView(), &QWebEngineView::loadFinished, [&] { loaded = timer.nsecsElapsed(); });

    timer.start();
    Form1->Button1->click();
    const bool ok = loads.wait(loadTimeout) && loads.first().first().toBool();
    QObject::disconnect(connection);
    return ok ? loaded : -1;
}

} // namespace kelmbench
