#include "forms.h"
#include "testapplication.h"
#include "udcode.h"
#include "umain.h"

#include <QAccessible>
#include <QTest>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

using kelmtest::Forms;
using kelmtest::RunningProgram;

namespace {

// Ends the test program with a message naming the question when one goes
// unanswered for the time given, as a query that loops for ever would: the
// test cannot go on then, and the message says where it stopped.
class UnansweredQuestionWatch
{
public:
    explicit UnansweredQuestionWatch(std::chrono::seconds patience)
        : m_patience(patience)
        , m_watch([this] { watch(); })
    {
    }

    ~UnansweredQuestionWatch()
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_done = true;
        }
        m_wake.notify_one();
        m_watch.join();
    }

    UnansweredQuestionWatch(const UnansweredQuestionWatch &) = delete;
    UnansweredQuestionWatch &operator=(const UnansweredQuestionWatch &) = delete;

    void asking(const QString &question)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_question = question.toUtf8();
        m_askedAt = std::chrono::steady_clock::now();
    }

private:
    void watch()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        while (!m_done) {
            m_wake.wait_for(lock, std::chrono::milliseconds(100));
            if (!m_question.isEmpty() && std::chrono::steady_clock::now() - m_askedAt > m_patience) {
                std::fprintf(stderr, "FAIL!  : no answer within %lld s to %s\n",
                             static_cast<long long>(m_patience.count()), m_question.constData());
                std::fflush(stderr);
                std::abort();
            }
        }
    }

    const std::chrono::seconds m_patience;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    QByteArray m_question;
    std::chrono::steady_clock::time_point m_askedAt;
    bool m_done = false;
    std::thread m_watch;
};

struct Boundary
{
    QAccessible::TextBoundaryType type;
    const char *name;
};

const Boundary boundaries[] = {
    {QAccessible::CharBoundary, "character"},    {QAccessible::WordBoundary, "word"},
    {QAccessible::SentenceBoundary, "sentence"}, {QAccessible::ParagraphBoundary, "paragraph"},
    {QAccessible::LineBoundary, "line"},         {QAccessible::NoBoundary, "no boundary"},
};

using Query = QString (QAccessibleTextInterface::*)(int, QAccessible::TextBoundaryType, int *, int *) const;

struct NamedQuery
{
    Query query;
    const char *name;
};

const NamedQuery queries[] = {
    {&QAccessibleTextInterface::textAtOffset, "textAtOffset"},
    {&QAccessibleTextInterface::textBeforeOffset, "textBeforeOffset"},
    {&QAccessibleTextInterface::textAfterOffset, "textAfterOffset"},
};

// Every interface with a text reached from the window's own by walking its
// children, as assistive tools walk them, by the name of its object.
void collectTexts(QAccessibleInterface *node, QStringList &names)
{
    if (node->textInterface() && node->object())
        names << node->object()->objectName();
    for (int index = 0; index < node->childCount(); ++index)
        if (QAccessibleInterface *child = node->child(index))
            collectTexts(child, names);
}

QAccessibleInterface *findText(QAccessibleInterface *node, const QString &name)
{
    if (node->textInterface() && node->object() && node->object()->objectName() == name)
        return node;
    for (int index = 0; index < node->childCount(); ++index) {
        if (QAccessibleInterface *child = node->child(index)) {
            if (QAccessibleInterface *found = findText(child, name))
                return found;
        }
    }
    return nullptr;
}

QWidget *window(bool mainWindow)
{
    return mainWindow ? static_cast<QWidget *>(Form1) : static_cast<QWidget *>(Form2);
}

// Gives the control the text, where it is one the program fills; a list
// shows its own entry whatever the text is.
void fill(QObject *control, const QString &text)
{
    if (auto *edit = qobject_cast<toolkit::LongTextLineEdit *>(control)) {
        edit->setText(text);
    } else if (auto *memo = qobject_cast<toolkit::Memo *>(control)) {
        memo->clear();
        if (!text.isEmpty())
            memo->appendLines(text.split(QStringLiteral("\r\n")));
    }
}

} // namespace

// Every text the windows show to assistive tools answers every question of
// theirs about its characters, words, sentences, paragraphs and lines, at
// every offset, the end and the cursor's included.
class TestAccessibleText : public QObject
{
    Q_OBJECT

private slots:
    void everyQueryIsAnswered_data();
    void everyQueryIsAnswered();
};

void TestAccessibleText::everyQueryIsAnswered_data()
{
    QTest::addColumn<bool>("mainWindow");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text");

    const QList<QPair<const char *, QString>> texts = {
        {"empty", QString()},
        {"words", QStringLiteral("Nord Cup. Zweite Runde")},
        {"trailing blanks", QStringLiteral("Alpha  ")},
        {"outside the BMP", QStringLiteral("\U0001D400x\U0001F600 \U0001F468\u200D\U0001F469")},
        {"right to left", QStringLiteral("שלום עולם")},
        {"lines", QStringLiteral("[tr]\r\n[td]anna\r\nbert[/td]\r\n")},
    };
    Forms forms;
    for (const bool mainWindow : {true, false}) {
        QStringList names;
        collectTexts(QAccessible::queryAccessibleInterface(window(mainWindow)), names);
        for (const QString &name : std::as_const(names)) {
            for (const auto &[kind, text] : texts)
                QTest::addRow("%s, %s", qPrintable(name), kind) << mainWindow << name << text;
        }
    }
}

void TestAccessibleText::everyQueryIsAnswered()
{
    QFETCH(bool, mainWindow);
    QFETCH(QString, control);
    QFETCH(QString, text);

    // The count edit shows a message box for a text that is no number.
    RunningProgram program;
    QAccessibleInterface *node = findText(QAccessible::queryAccessibleInterface(window(mainWindow)), control);
    QVERIFY(node);
    const QString className = QString::fromLatin1(node->object()->metaObject()->className());
    fill(node->object(), text);

    UnansweredQuestionWatch watch(std::chrono::seconds(10));
    QAccessibleTextInterface *texts = node->textInterface();
    const int count = texts->characterCount();
    const QString shown = texts->text(0, count);
    for (const NamedQuery &query : queries) {
        for (const Boundary &boundary : boundaries) {
            for (int offset = -2; offset <= count; ++offset) {
                watch.asking(QStringLiteral("%1(%2, %3) of %4 %5 holding \"%6\"")
                                 .arg(QLatin1String(query.name))
                                 .arg(offset)
                                 .arg(QLatin1String(boundary.name), className, control, shown));
                int start = -3;
                int end = -3;
                const QString answer = (texts->*query.query)(offset, boundary.type, &start, &end);
                // An answer is a part of the text and says where it lies, or
                // it is nothing, at -1.
                const QByteArray where = QStringLiteral("%1 at %2 by %3: %4 to %5")
                                             .arg(QLatin1String(query.name))
                                             .arg(offset)
                                             .arg(QLatin1String(boundary.name))
                                             .arg(start)
                                             .arg(end)
                                             .toUtf8();
                if (start == -1) {
                    QVERIFY2(end == -1 && answer.isEmpty(), where.constData());
                    continue;
                }
                QVERIFY2(0 <= start && start <= end && end <= count, where.constData());
                QCOMPARE(answer, texts->text(start, end));
            }
        }
    }
}

int main(int argc, char *argv[])
{
    return kelmtest::run<TestAccessibleText>(argc, argv);
}

#include "tst_accessibletext.moc"
