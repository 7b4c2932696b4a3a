/*
 * Clicks the two generator buttons of the main window and returns the nanoseconds until the result
 * is there, or -1 if the press failed. Both functions attach their observers before the click and
 * need the forms to exist.
 */
#include "generatorruns.h"

#include "forms.h"
#include "udcode.h"
#include "umain.h"

#include <QElapsedTimer>
#include <QSignalSpy>

namespace kelmbench {

namespace {

constexpr int loadTimeout = 30000;

} // namespace

qint64 pressTableCode(TableCodeMoment until, int expectedLines)
{
    kelmtest::ModalWindows modal;
    QElapsedTimer timer;
    qint64 shown = 0;
    // Runs while click() below is still busy, so one press yields both times.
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
    QSignalSpy loads(Form1->browser, &QWebEngineView::loadFinished);
    const QMetaObject::Connection connection = QObject::connect(
        Form1->browser, &QWebEngineView::loadFinished, [&] { loaded = timer.nsecsElapsed(); });

    timer.start();
    Form1->Button1->click();
    const bool ok = loads.wait(loadTimeout) && loads.first().first().toBool();
    // The lambda refers to locals of this call, so it must not stay connected to the longer-lived
    // view.
    QObject::disconnect(connection);
    return ok ? loaded : -1;
}

} // namespace kelmbench
