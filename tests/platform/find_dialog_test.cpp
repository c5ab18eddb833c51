// The modeless find and replace boxes: their buttons, options and texts, and how they open.
#include "platform/find_dialog.h"
#include "platform/dialogs.h"
#include "platform/testing/fake_dialogs.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

using platform::dialogs::FindDialog;
using platform::dialogs::FindKind;
using platform::richtext::FindOption;

// Compares the visible caption, decoded as UTF-8, over all descendants of the box. The result is
// null when no button carries that caption, which one test uses to prove that a button is absent.
QPushButton* Button(FindDialog& box, const char* text) {
  for (QPushButton* b : box.findChildren<QPushButton*>())
    if (b->text() == QString::fromUtf8(text)) return b;
  return nullptr;
}

// The same search for check boxes. The captions contain ß and ö, so they must be decoded as UTF-8
// to match. The callers dereference the result directly, so a caption changed in the dialog must
// be changed here too.
QCheckBox* Check(FindDialog& box, const char* text) {
  for (QCheckBox* c : box.findChildren<QCheckBox*>())
    if (c->text() == QString::fromUtf8(text)) return c;
  return nullptr;
}

TEST(FindDialog, ButtonsFireTheirEvents) {
  FindDialog box(FindKind::Replace);
  int finds = 0, replaces = 0;
  bool lastAll = false;
  box.OnFind = [&] { ++finds; };
  box.OnReplace = [&] {
    ++replaces;
    // Both replace buttons fire OnReplace, so the handler has to ask the box which one was
    // pressed. The value is read inside the handler, while the click is still being handled.
    lastAll = box.ReplaceAllPressed();
  };
  ASSERT_NE(Button(box, "Weitersuchen"), nullptr);
  ASSERT_NE(Button(box, "Ersetzen"), nullptr);
  ASSERT_NE(Button(box, "Alle ersetzen"), nullptr);
  Button(box, "Weitersuchen")->click();
  EXPECT_EQ(finds, 1);
  Button(box, "Alle ersetzen")->click();
  EXPECT_EQ(replaces, 1);
  EXPECT_TRUE(lastAll);
  // The single replace is clicked after the replace-all on purpose: this shows that the flag falls
  // back to false and does not stick from the earlier click.
  Button(box, "Ersetzen")->click();
  EXPECT_EQ(replaces, 2);
  EXPECT_FALSE(lastAll);
}

TEST(FindDialog, TextsAndOptionsComeFromTheFields) {
  FindDialog box(FindKind::Replace);
  // The fields are told apart by their order among the children: index 0 is the search text and
  // index 1 the replacement. Creating them in another order would swap the two here.
  box.findChildren<QLineEdit*>().at(0)->setText(QStringLiteral("alt"));
  box.findChildren<QLineEdit*>().at(1)->setText(QStringLiteral("neu"));
  EXPECT_EQ(box.FindText(), QStringLiteral("alt"));
  EXPECT_EQ(box.ReplaceText(), QStringLiteral("neu"));
  EXPECT_EQ(box.Options(), 0);
  Check(box, "Groß/Klein")->setChecked(true);
  EXPECT_EQ(box.Options(), int(FindOption::MatchCase));
  Check(box, "Nur ganze Wörter")->setChecked(true);
  EXPECT_EQ(box.Options(), int(FindOption::MatchCase) | int(FindOption::WholeWord));
  // SetOptions replaces the whole set. Both boxes are ticked at this point, so passing WholeWord
  // alone has to clear the case box as well.
  box.SetOptions(int(FindOption::WholeWord));
  EXPECT_FALSE(Check(box, "Groß/Klein")->isChecked());
  EXPECT_TRUE(Check(box, "Nur ganze Wörter")->isChecked());
}

TEST(FindDialog, TheFindBoxHasNoReplaceField) {
  FindDialog box(FindKind::Find);
  EXPECT_EQ(box.findChildren<QLineEdit*>().size(), 1);
  EXPECT_EQ(Button(box, "Ersetzen"), nullptr);
  // Setting a replacement on a box without that field is accepted and dropped, so reading it back
  // gives an empty string.
  box.SetReplaceText(QStringLiteral("x"));
  EXPECT_EQ(box.ReplaceText(), QString());
  EXPECT_EQ(box.windowTitle(), QStringLiteral("Suchen"));
  EXPECT_FALSE(box.isModal());
}

TEST(FindDialog, OpensModelessAtTheScreenPoint) {
  // Install returns the implementation that was active before. It is put back at the end, after
  // the inner block has destroyed the box.
  auto previous = platform::dialogs::Install(platform::dialogs::MakeQtDialogs());
  {
    FindDialog box(FindKind::Find);
    box.Execute(40, 70);
    EXPECT_FALSE(box.isHidden());
    EXPECT_EQ(box.pos(), QPoint(40, 70));
  }
  platform::dialogs::Install(std::move(previous));
}

TEST(FindDialog, TheFakeRecordsTheOpeningAndShowsNothing) {
  platform::dialogs::FakeDialogsScope dialogs;
  FindDialog box(FindKind::Replace);
  box.SetFindText(QStringLiteral("abc"));
  box.Execute(5, 6);
  ASSERT_EQ(dialogs->records.size(), 1u);
  EXPECT_EQ(dialogs->records[0].kind, QStringLiteral("find"));
  EXPECT_EQ(dialogs->records[0].caption, QStringLiteral("Ersetzen"));
  EXPECT_EQ(dialogs->records[0].text, QStringLiteral("abc"));
  EXPECT_EQ(dialogs->records[0].x, 5);
  EXPECT_EQ(dialogs->records[0].y, 6);
  EXPECT_TRUE(box.isHidden());
}

}  // namespace
