// The program block creates the eight windows in their fixed order, two phases each, and shows
// only the main window.
#include "app/program.h"
#include "formula/zunkal_u.h"
#include "mathscript/eval_u.h"
#include "mathscript/input_u.h"
#include "mathscript/select_u.h"
#include "mathscript/tedit_u.h"
#include "platform/form.h"
#include "platform/testing/form_journal.h"
#include "player/korvelan_u.h"
#include "player/pack1_u.h"
#include "player/zunsound1_u.h"

#include <QApplication>
#include <QPushButton>

#include <gtest/gtest.h>

// Clears the form journal, creates the windows and compares the journal as a whole, so a swapped
// window, a missing phase or an extra entry fails alike. It then shows the main window by hand,
// checks that the others stay hidden, and destroys them all, which must set the global form
// pointers back to null.
TEST(ProgramBlock, CreatesWindowsInOrderAndShowsOnlyTheMainWindow) {
  platform::FormJournal().clear();
  program::CreateWindows();
  const QStringList expected = {
      "construct Form1",  "create Form1",  "construct Form8",  "create Form8",
      "construct Form30", "create Form30", "construct Form13", "create Form13",
      "construct Form2",  "create Form2",  "construct Form3",  "create Form3",
      "construct Form27", "create Form27", "construct Form28", "create Form28"};
  EXPECT_EQ(platform::FormJournal(), expected);

  Form1->show();
  QApplication::processEvents();
  EXPECT_TRUE(Form1->isVisible());
  const QList<platform::Form*> others = {Form8, Form30, Form13, Form2, Form3, Form27, Form28};
  for (platform::Form* f : others) {
    // The assertion leaves the test here, because the next line reads through the pointer.
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->isVisible()) << f->objectName().toStdString();
  }
  ASSERT_NE(Form1->Button1, nullptr);
  // The caption shows that creation also filled the form.
  EXPECT_EQ(Form1->Button1->text(), QStringLiteral("Start SHOW"));
  program::DestroyWindows();
  EXPECT_EQ(Form1, nullptr);
  EXPECT_EQ(Form28, nullptr);
}
