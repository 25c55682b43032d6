#include "AppFixture.h"
#include "CAboutDlg.h"
#include "GuiMessageSink.h"

#include <QApplication>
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
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [this] { Answer(); });
        timer.start();
    }

    QString text;
    QString caption;
    QString className;
    bool onUiThread = false;

private:
    void Answer()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr)
            return;
        timer.stop();
        onUiThread = QThread::currentThread() == qApp->thread();
        className = QString::fromLatin1(modal->metaObject()->className());
        caption = modal->windowTitle();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            text = box->text();
            box->button(button)->click();
        } else {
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
    EXPECT_EQ(sink.Show({"Beenden?", "Frage...", MessageIcon::Question, MessageButtons::YesNo}), MessageAnswer::No);
    EXPECT_EQ(answerer.text, QStringLiteral("Beenden?"));
}

class InfoTest : public ::testing::Test, public test::AppFixture {};

TEST_F(InfoTest, F1OpensTheAboutBox)
{
    const auto dialog = MakeDialog();
    ModalAnswerer answerer(QMessageBox::Ok);
    QTest::keyClick(dialog.get(), Qt::Key_F1);
    EXPECT_EQ(answerer.className, QStringLiteral("quillon::CAboutDlg"));
    EXPECT_EQ(answerer.caption, QStringLiteral("Info über Quillon"));
}

} // namespace
} // namespace quillon
