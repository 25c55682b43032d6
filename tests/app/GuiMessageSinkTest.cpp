/*
 * Checks how the GUI message sink shows boxes from the UI thread and from workers, which button is
 * the default, and that F1 opens the about box. ModalAnswerer polls for a modal window on the
 * thread it was made on, records what it shows, and then answers or closes it. Every test pumps
 * the event loop, directly or through WaitFor, so that the poll can run.
 */
#include "AppFixture.h"
#include "CAboutDlg.h"
#include "GuiMessageSink.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace quillon {
namespace {

// Answers the next modal window the UI thread shows, noting where and what it was.
class ModalAnswerer {
public:
    explicit ModalAnswerer(QMessageBox::StandardButton button) : button(button)
    {
        // Polls every 10 ms, because the box's own event loop blocks whoever shows it; the timer
        // still fires inside that loop.
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [this] { Answer(); });
        timer.start();
    }

    QString text;
    QString caption;
    QString className;
    QString defaultButton; // the text of the box's default button
    QString versionLine;   // the about box's line named "version"
    bool onUiThread = false;

private:
    void Answer()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr)
            return;
        // Stopping at the first modal window means only one window is answered.
        timer.stop();
        // Records whether the box was shown on the UI thread, since the timer runs on the thread
        // the answerer was made on.
        onUiThread = QThread::currentThread() == qApp->thread();
        className = QString::fromLatin1(modal->metaObject()->className());
        caption = modal->windowTitle();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            text = box->text();
            if (box->defaultButton() != nullptr)
                defaultButton = box->defaultButton()->text();
            // Clicks the button chosen at construction; that button must be on the box.
            box->button(button)->click();
        } else {
            if (auto* line = modal->findChild<QLabel*>(QStringLiteral("version")))
                versionLine = line->text();
            // Any other modal window, such as the about box, is closed after its version label is
            // read.
            modal->close();
        }
    }

    QMessageBox::StandardButton button;
    QTimer timer;
};

TEST(GuiMessageSinkTest, AWorkerWaitsForTheAnswerTheUiThreadGets)
{
    GuiMessageSink sink;
    ModalAnswerer answerer(QMessageBox::Yes);
    std::atomic<bool> done = false;
    MessageAnswer answer = MessageAnswer::Cancel;
    std::thread worker([&] {
        // Windows-1252 bytes, as every program text.
        answer = sink.Show({"Weiter\xFC" "ben?", "Frage...", MessageIcon::Question, MessageButtons::YesNo});
        done = true;
    });
    // WaitFor pumps UI events, so the box the worker asked for can be shown and answered while the
    // worker blocks.
    EXPECT_TRUE(test::AppFixture::WaitFor([&] { return done.load(); }));
    worker.join();
    EXPECT_EQ(answer, MessageAnswer::Yes);
    EXPECT_TRUE(answerer.onUiThread);
    EXPECT_EQ(answerer.text, QStringLiteral("Weiterüben?"));
    EXPECT_EQ(answerer.caption, QStringLiteral("Frage..."));
}

TEST(GuiMessageSinkTest, TheUiThreadShowsItsOwnBoxDirectly)
{
    GuiMessageSink sink;
    ModalAnswerer answerer(QMessageBox::No);
    // Called on the UI thread itself; the answerer answers from inside the box's event loop.
    EXPECT_EQ(sink.Show({"Beenden?", "Frage...", MessageIcon::Question, MessageButtons::YesNo}), MessageAnswer::No);
    EXPECT_EQ(answerer.text, QStringLiteral("Beenden?"));
}

// A question's default button is the safe answer: Return must never start a write or a quit.
TEST(GuiMessageSinkTest, NoIsTheDefaultAnswerOfAQuestion)
{
    for (const MessageButtons buttons : {MessageButtons::YesNo, MessageButtons::YesNoCancel}) {
        GuiMessageSink sink;
        ModalAnswerer answerer(QMessageBox::Yes);
        EXPECT_EQ(sink.Show({"Schreiben?", "Frage...", MessageIcon::Question, buttons}), MessageAnswer::Yes);
        // A reference box gives the platform's text for No to compare with the recorded default.
        QMessageBox reference(QMessageBox::Question, {}, {}, QMessageBox::No);
        EXPECT_EQ(answerer.defaultButton, reference.button(QMessageBox::No)->text());
    }
}

class InfoTest : public ::testing::Test, public test::AppFixture {};

TEST_F(InfoTest, F1OpensTheAboutBox)
{
    const auto dialog = MakeDialog();
    ModalAnswerer answerer(QMessageBox::Ok);
    QTest::keyClick(dialog.get(), Qt::Key_F1);
    EXPECT_EQ(answerer.className, QStringLiteral("quillon::CAboutDlg"));
    EXPECT_EQ(answerer.caption, QStringLiteral("Info über Quillon"));
    // One version: the about box names the one the title bar shows.
    const QString title = dialog->windowTitle();
    const qsizetype at = title.indexOf(QStringLiteral(" - V"));
    ASSERT_GE(at, 0) << title.toStdString();
    // Starts at the "V" after " - " and runs to the next " - ", or to the end if there is none:
    // "Quillon - V1.2 - x" gives "V1.2".
    const QString version = title.mid(at + 3, title.indexOf(QStringLiteral(" - "), at + 3) - at - 3);
    EXPECT_EQ(answerer.versionLine, QStringLiteral("Quillon ") + version);
}

} // namespace
} // namespace quillon
