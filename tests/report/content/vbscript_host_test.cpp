// VBScript cells on the control: the script host runs the interpreter with
// the control as "Tabulon", its message boxes through the control's message
// service.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "report/grid/services.h"

namespace tabulon {
namespace {

// The Qt message service shows a script's box with the button set, icon and
// default button asked for, and answers with the button pressed.
TEST(ScriptMessageBoxTest, QtBoxHasTheButtonsIconAndDefault) {
    std::unique_ptr<ITabulonMessages> messages = MakeQtMessages();
    using M = ITabulonMessages;
    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), "q");
        EXPECT_EQ(box->windowTitle(), "t");
        EXPECT_EQ(box->icon(), QMessageBox::Critical);
        EXPECT_EQ(box->standardButtons(),
                  QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore);
        EXPECT_EQ(static_cast<QAbstractButton*>(box->defaultButton()),
                  box->button(QMessageBox::Ignore));
        box->button(QMessageBox::Retry)->click();
    });
    EXPECT_EQ(messages->ShowBox(M::Buttons::AbortRetryIgnore, M::Icon::Critical, 2, u"t", u"q"),
              M::Answer::Retry);

    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
        EXPECT_EQ(box->standardButtons(), QMessageBox::Retry | QMessageBox::Cancel);
        EXPECT_EQ(static_cast<QAbstractButton*>(box->defaultButton()),
                  box->button(QMessageBox::Retry));
        box->button(QMessageBox::Cancel)->click();
    });
    EXPECT_EQ(messages->ShowBox(M::Buttons::RetryCancel, M::Icon::None, 0, u"t", u"q"),
              M::Answer::Cancel);
}

}  // namespace
}  // namespace tabulon
