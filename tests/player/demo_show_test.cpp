// The demo show of examples/demo keeps what it promises: its texts name only keys and labels
// that act, "#" opens the brightness and contrast panel on its picture page, and the pictures
// after the transition page are brought in by a transition.
#include "platform/files.h"
#include "platform/text.h"
#include "player/korvelan_u.h"
#include "player/korvelan_u_effects.h"
#include "player/korvelan_u_keys.h"
#include "player/korvelan_u_show.h"
#include "player/korvelan_u_showpage.h"
#include "tests/player/show_support.h"
#include "tests/support/test_support.h"

#include <QDir>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

using namespace korvelan_u;
using showtest::Counter;
using showtest::ShowScope;
namespace files = platform::files;

namespace {

const QString kDemo = QStringLiteral(KORVELAN_SOURCE_DIR "/examples/demo");

QStringList DemoIndex() {
  const std::optional<QStringList> lines =
      files::ReadLines(files::JoinPath(kDemo, QStringLiteral("archiv.txt")));
  return lines.value_or(QStringList());
}

// Packs the demo folder as it is, with its own "archiv.txt".
void BuildDemo(ShowScope& s) {
  std::vector<showtest::SourceFile> list;
  for (const QString& name : QDir(kDemo).entryList(QDir::Files)) {
    if (name == QStringLiteral("archiv.txt") || name.endsWith(QStringLiteral(".rsd"))) continue;
    list.push_back({name, testsupport::ReadFile(files::JoinPath(kDemo, name))});
  }
  s.BuildArchive(DemoIndex(), list);
}

void Key(Qt::Key key) {
  QTest::keyPress(Form1, key);
  QTest::keyRelease(Form1, key);
}

}  // namespace

TEST(DemoShow, TextsNameOnlyKeysAndLabelsThatAct) {
  const std::optional<QString> titles =
      files::ReadCp1252(files::JoinPath(kDemo, QStringLiteral("titel.txt")));
  ASSERT_TRUE(titles);
  QString all = *titles;
  for (const QString& line : DemoIndex()) all += QChar('\n') + line;
  // The toolbar labels of a show, "#" and Esc act today; nothing else may be promised.
  const QStringList acting = {"[>]", "[<]", "[G]", "[E]"};
  const QRegularExpression bracketed(QStringLiteral("\\[[^\\]]*\\]"));
  for (auto it = bracketed.globalMatch(all); it.hasNext();) {
    const QString label = it.next().captured();
    EXPECT_TRUE(acting.contains(label)) << label.toStdString() << " does not act in a show";
  }
  EXPECT_FALSE(all.contains(QStringLiteral("Pfeiltaste"))) << "no arrow key turns a page";
  EXPECT_FALSE(files::FileExists(files::JoinPath(kDemo, QStringLiteral("info.txt"))))
      << "a document page needs an outside viewer";
}

TEST(DemoShow, BrightnessPanelOpensOnItsPicturePageAndTransitionsRunAfterwards) {
  ShowScope s;
  BuildDemo(s);
  int frames = 0;
  OnTransitionFrame = [&](platform::picture::Image*) { ++frames; };
  s.PressStart();
  ASSERT_TRUE(Show.ShowActive);
  const int pages = Show.PageCount;
  ASSERT_EQ(pages, 6);
  // Page 2 is the picture page named for "#".
  Form1->Label4Click();
  ASSERT_EQ(Counter(), "2/6");
  ASSERT_TRUE(Page.PageFileName.endsWith(QStringLiteral(".jpg")));
  ASSERT_FALSE(Page.PageFileName.startsWith(QStringLiteral("titel")));
  s.dialogs().records.clear();
  Key(Qt::Key_NumberSign);
  EXPECT_FALSE(Form1->Panel2->isHidden()) << "the panel opens";
  EXPECT_TRUE(s.dialogs().records.empty()) << "and nothing is refused";
  Form1->Label15Click();
  EXPECT_EQ(Form1->Label14->text(), "1") << "brightness is usable";
  Form1->Label22Click();

  // The transition page and the pictures after it.
  Form1->Label4Click();  // 3: title page
  Form1->Label4Click();  // 4: sets the wipe; the page itself has none
  ASSERT_EQ(Counter(), "4/6");
  for (const char* counter : {"5/6", "6/6"}) {
    frames = 0;
    Form1->Label4Click();
    ASSERT_EQ(Counter(), counter);
    EXPECT_GT(frames, 1) << "page " << counter << " comes in with a transition";
  }
  OnTransitionFrame = nullptr;
}
