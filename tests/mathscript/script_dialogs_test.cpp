// The script dialogs: the run-time built message and input boxes, the data-entry window with
// its grid and the selection window, driven while they are shown modally, and the shared
// dialog position they read and write back.

#include "formula/mparse_u.h"
#include "formula/zunkal_u.h"
#include "mathscript/core/tedit_u_inputs.h"
#include "mathscript/core/tedit_u_run.h"
#include "mathscript/core/tedit_u_runloop.h"
#include "mathscript/core/tedit_u_scripttext.h"
#include "mathscript/input_u.h"
#include "mathscript/input_u_grid.h"
#include "mathscript/select_u.h"
#include "mathscript/select_u_choice.h"
#include "mathscript/tedit_u.h"
#include "mathscript/tedit_u_runscript.h"
#include "mathscript/tedit_u_scriptboxes.h"
#include "platform/dialogs.h"
#include "platform/keys.h"
#include "platform/screen.h"
#include "platform/testing/fake_dialogs.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using tedit_u::Editor;

// Runs `act` on the first visible window of type T once the modal loop runs.
template <class T>
void WhenShown(std::function<void(T*)> act) {
  // Must be called before the dialog is opened, because opening blocks until it is closed; the
  // timer then fires inside the dialog's own event loop. The search ends at the first visible
  // window of the type. The actions may refer to local variables of the test, since these outlive
  // the blocking call.
  QTimer::singleShot(0, [act] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* t = qobject_cast<T*>(w); t && t->isVisible()) return act(t);
    ADD_FAILURE() << "no dialog shown";
  });
}

// Creates the grid window (Form27) and the selection window (Form28) and connects them to the
// script statements. Every test starts with the shared dialog position at (40, 60), and a box
// writes the place where it was left back to Editor. The position thus links the dialogs of one
// test to each other.
class ScriptDialogsTest : public ::testing::Test {
 protected:
  ScriptDialogsTest() {
    platform::screen::SetOverride({1024, 768, 96});
    Editor.DialogLeft = 40;
    Editor.DialogTop = 60;
    Editor.EditorFont = QFont(QStringLiteral("Arial"), 12);
    tedit_u::Run = {};
    tedit_u::Inputs = {};
    input_u::ResetUnit();
    select_u::ResetUnit();
    zunkal_u::CalcWindow = {};
    Form27 = new TForm27();
    Form27->RunFormCreate();
    Form28 = new TForm28();
    Form28->RunFormCreate();
    tedit_u::UseScriptDialogs();
  }
  ~ScriptDialogsTest() override {
    delete Form27;
    Form27 = nullptr;
    delete Form28;
    Form28 = nullptr;
    tedit_u::Inputs = {};
    tedit_u::Run = {};
    platform::screen::ClearOverride();
  }
  // A table cell that was never filled has no item, and Qt returns null for it; that reads as an
  // empty text here.
  static QString Cell(int c) {
    QTableWidgetItem* i = Form27->StringGrid1->item(0, c);
    return i ? i->text() : QString();
  }
  // The table takes ownership of the new item and deletes the one it replaces.
  static void SetCell(int c, const QString& t) {
    Form27->StringGrid1->setItem(0, c, new QTableWidgetItem(t));
  }
  platform::dialogs::FakeDialogsScope dialogs_;
};

// The position of the first line break, counted from 1, is the width when it is above 16: after 30
// characters it is 31. Otherwise the length of the whole text counts, break included (10 + 1 + 10
// = 21). The result is never below 16, so 5 + 1 + 5 = 11 becomes 16.
TEST(ScriptBoxLayout, MessageWidthInAverageCharacters) {
  struct Case {
    QString text;
    int chars;
    const char* why;
  };
  const QString cr(QChar(13));
  const Case cases[] = {
      {QStringLiteral("0123456789"), 16, "a short text: at least 16"},
      {QString(30, u'x') + cr + QStringLiteral("ab"), 31, "the first line with its break"},
      {QString(10, u'x') + cr + QString(10, u'y'), 21, "position 11 not above 16: the whole"},
      {QString(5, u'x') + cr + QString(5, u'y'), 16, "11 characters: at least 16"},
      {QString(40, u'z'), 40, "one long line: its length"},
  };
  for (const Case& c : cases) EXPECT_EQ(tedit_u::MessageBoxWidthChars(c.text), c.chars) << c.why;
}

// From a base size of 12, a 768 pixel screen gives the edit two points more and the input button
// one less. Higher screens reduce the sizes, and not all elements by the same amount: at 1024 the
// text loses 2 and the edit 4, so both end at 10.
TEST(ScriptBoxLayout, FontSizesWithTheScreenReductions) {
  using tedit_u::DialogElement;
  struct Case {
    int height;
    DialogElement e;
    int size;
  };
  const Case cases[] = {
      {768, DialogElement::Text, 12},          {768, DialogElement::Edit, 14},
      {768, DialogElement::InputButton, 11},   {1024, DialogElement::Text, 10},
      {1024, DialogElement::Edit, 10},         {1250, DialogElement::InputButton, 9},
      {1500, DialogElement::MessageButton, 8},
  };
  for (const Case& c : cases)
    EXPECT_EQ(tedit_u::DialogFontSize(12, c.height, c.e), c.size) << c.height;
}

TEST(ScriptBoxLayout, AverageCharWidthIsTheLettersDiv52) {
  const QFont f(QStringLiteral("Arial"), 12);
  const QSize s = tedit_u::GetAverageCharWidth(f);
  const QFontMetrics m(f);
  const QSize all = m.size(Qt::TextSingleLine,
                           QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  // Integer division, as in the expected width. The comparison value is measured with the same
  // font on the same machine, so the test does not depend on the fonts installed.
  EXPECT_EQ(s.width(), all.width() / 52);
  EXPECT_EQ(s.height(), all.height());
  EXPECT_GT(s.width(), 0);
}

TEST_F(ScriptDialogsTest, MessageBoxOkAndCloseAndThePositionWrittenBack) {
  // Set inside the box and checked after it has closed: it also stays false if the action never
  // ran.
  bool seen = false;
  WhenShown<tedit_u::ScriptBoxForm>([&](tedit_u::ScriptBoxForm* b) {
    seen = b->windowTitle() == QStringLiteral("<Esc><ok>") && b->x() == 40 && b->y() == 60;
    b->move(300, 200);
    b->Button->click();
  });
  // Returns only after the action has pressed the button, so the new position is already in Editor
  // on the next line.
  tedit_u::ShowEscMessage(QStringLiteral("Falsche Eingabe"));
  EXPECT_TRUE(seen);
  EXPECT_EQ(Editor.DialogLeft, 300);
  EXPECT_EQ(Editor.DialogTop, 200);

  // Closed with the title-bar button: not OK, and the position is still written back.
  WhenShown<tedit_u::ScriptBoxForm>([](tedit_u::ScriptBoxForm* b) {
    b->move(310, 220);
    b->Close();
  });
  EXPECT_FALSE(tedit_u::ScriptMessageBox(QStringLiteral("c"), QStringLiteral("t")));
  EXPECT_EQ(Editor.DialogLeft, 310);
  EXPECT_EQ(Editor.DialogTop, 220);
}

TEST_F(ScriptDialogsTest, InputBoxOpensWhereTheMessageBoxWasLeft) {
  WhenShown<tedit_u::ScriptBoxForm>([](tedit_u::ScriptBoxForm* b) {
    b->move(500, 400);
    b->Button->click();
  });
  EXPECT_TRUE(tedit_u::ScriptMessageBox(QStringLiteral("c"), QStringLiteral("t")));
  QPoint at;
  WhenShown<tedit_u::ScriptBoxForm>([&](tedit_u::ScriptBoxForm* b) {
    at = b->pos();
    EXPECT_EQ(b->Edit->text(), QStringLiteral("x^2"));
    // The old text is offered fully selected, so that typing replaces it.
    EXPECT_EQ(b->Edit->selectedText(), QStringLiteral("x^2"));
    b->Edit->setText(QStringLiteral("sin(x)"));
    b->Button->click();
  });
  QString value = QStringLiteral("x^2");
  // `value` goes in as the proposal and comes out as the entered text.
  EXPECT_TRUE(tedit_u::ScriptInputBox(QStringLiteral("Text eingeben"), QStringLiteral("f"), value));
  EXPECT_EQ(at, QPoint(500, 400));
  EXPECT_EQ(value, QStringLiteral("sin(x)"));

  WhenShown<tedit_u::ScriptBoxForm>([](tedit_u::ScriptBoxForm* b) {
    b->Edit->setText(QStringLiteral("other"));
    b->Close();
  });
  // The edit held "other" when the box was closed, but without OK the variable keeps what it had.
  EXPECT_FALSE(tedit_u::ScriptInputBox(QStringLiteral("T"), QStringLiteral("f"), value));
  EXPECT_EQ(value, QStringLiteral("sin(x)"));
}

// Labels and defaults are lists separated by commas, one item for each column. A default goes into
// its cell as written: "2.50" keeps its zero. In the second call no label is given, and the label
// is built from the name B.
TEST_F(ScriptDialogsTest, GridSetUpLabelsAndDefaults) {
  input_u::SetupInputGrid(1, 2, QStringLiteral("a,b"), QStringLiteral("2.50,3"),
                          QStringLiteral("Werte"));
  EXPECT_EQ(input_u::Grid.InputLabelText, QStringLiteral("Werte"));
  EXPECT_EQ(Form27->StringGrid1->columnCount(), 2);
  EXPECT_EQ(Cell(0), QStringLiteral("2.50"));
  EXPECT_EQ(Cell(1), QStringLiteral("3"));
  input_u::SetupInputGrid(2, 2, QStringLiteral("B"), QStringLiteral("1,2"), QString());
  EXPECT_EQ(input_u::Grid.InputLabelText, QStringLiteral("Koordinaten von Punkt (Vektor) B"));
}

// A decimal comma is turned into a point, while a leading blank or sign stays as typed. Text that
// is not a number empties the cell, and the cursor remains in column 0 so that the entry can be
// repeated; a valid number moves it to column 1.
TEST_F(ScriptDialogsTest, GridEnterChecksEachCell) {
  struct Case {
    const char* typed;
    const char* cell;
    int nextColumn;
  };
  const Case cases[] = {
      {"1,5", "1.5", 1}, {" -2e3", " -2e3", 1}, {"abc", "", 0},
      {"", "", 0},       {"1.5x", "", 0},       {"+7", "+7", 1},
  };
  for (const Case& c : cases) {
    // Sets up the grid anew for each case, so that the text and cursor left by the case before
    // have no effect.
    input_u::SetupInputGrid(1, 2, QStringLiteral("a,b"), QStringLiteral("0,0"), QString());
    Form27->StringGrid1->setCurrentCell(0, 0);
    SetCell(0, QString::fromLatin1(c.typed));
    Form27->GridEnter();
    EXPECT_EQ(Cell(0), QString::fromLatin1(c.cell)) << c.typed;
    EXPECT_EQ(Form27->StringGrid1->currentColumn(), c.nextColumn) << c.typed;
  }
  // Enter in the last column goes back to the first one.
  Form27->StringGrid1->setCurrentCell(0, 1);
  SetCell(1, QStringLiteral("4"));
  Form27->GridEnter();
  EXPECT_EQ(Form27->StringGrid1->currentColumn(), 0);
}

// The position in the result tells which variable an entry belongs to. Dropping the empty cell
// would give "1.5,3" and move the 3 from c to b.
TEST_F(ScriptDialogsTest, GridCollectKeepsEmptyCellsAsEmptyItems) {
  input_u::SetupInputGrid(1, 3, QStringLiteral("a,b,c"), QStringLiteral("0,0,0"), QString());
  SetCell(0, QStringLiteral(" 1,5 "));
  SetCell(1, QString());
  SetCell(2, QStringLiteral("3"));
  input_u::CollectInputGrid();
  EXPECT_EQ(input_u::Grid.InputResult, QStringLiteral("1.5,,3"));
  // After collecting, the cells hold a single blank instead of the old entries.
  EXPECT_EQ(Cell(0), QStringLiteral(" "));
  EXPECT_EQ(Cell(2), QStringLiteral(" "));
}

// The whole path of an invar statement: label and names are split at the colon, the grid is shown,
// its cells are collected into a list and the values are stored by name. "pi/12" shows that an
// entry may be an expression. In "2,5" the comma must become a point before the cells are joined,
// because commas separate the items.
TEST_F(ScriptDialogsTest, InvarThroughTheGridStoresAndWritesThePositionBack) {
  WhenShown<TForm27>([](TForm27* f) {
    EXPECT_EQ(f->pos(), QPoint(40, 60));
    EXPECT_EQ(f->Label1->text(), QStringLiteral("Mittelwert"));
    f->StringGrid1->setItem(0, 0, new QTableWidgetItem(QStringLiteral("pi/12")));
    f->StringGrid1->setItem(0, 1, new QTableWidgetItem(QStringLiteral("2,5")));
    f->move(120, 130);
    f->Button1->click();
  });
  EXPECT_TRUE(tedit_u::ScriptInputVars(QStringLiteral("Mittelwert: m,s")));
  EXPECT_NEAR(mparse_u::ScriptVariables[size_t(mparse_u::VarIndexOf('M'))], 3.14159265358979 / 12,
              1e-12);
  EXPECT_EQ(mparse_u::ScriptVariables[size_t(mparse_u::VarIndexOf('S'))], 2.5);
  EXPECT_EQ(Editor.DialogLeft, 120);
  EXPECT_EQ(Editor.DialogTop, 130);
}

// Runs once with the gap in the first cell and once in the second, with a valid 4 in the other, so
// that neither place lets an incomplete point through.
TEST_F(ScriptDialogsTest, EmptyGridCellIsFalscheEingabeWhereverItStands) {
  for (int empty : {0, 1}) {
    int messages = 0;
    WhenShown<TForm27>([empty](TForm27* f) {
      f->StringGrid1->setItem(0, empty, new QTableWidgetItem(QString()));
      f->StringGrid1->setItem(0, 1 - empty, new QTableWidgetItem(QStringLiteral("4")));
      f->Close();
      // The message box opens only after the grid has closed, inside the same call. This second
      // timer is armed for it and presses its button; without that the call would wait for ever.
      QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
          if (auto* b = qobject_cast<tedit_u::ScriptBoxForm*>(w); b && b->isVisible()) {
            EXPECT_EQ(b->Label->text(), QStringLiteral("Falsche Eingabe"));
            b->Button->click();
          }
      });
    });
    (void)messages;
    EXPECT_FALSE(tedit_u::ScriptInputPoints2D(QStringLiteral("A"))) << empty;
    // A wrong entry makes the statement fail, but it is not treated as the user's wish to abort.
    EXPECT_FALSE(tedit_u::Run.AbortRequested);
  }
}

// Without the flag the last result of the calculator is taken as it is. With the flag the
// calculator runs modally first, and closing it evaluates 6*7 and replaces the stored 42.5 by
// 42.00, which then goes into the cell.
TEST_F(ScriptDialogsTest, DoubleClickTakesTheCalculatorsResult) {
  zunkal_u::CalcWindow.CalcResult = QStringLiteral("42.5");
  tedit_u::Inputs.InvarAskFlag = false;
  input_u::SetupInputGrid(1, 1, QStringLiteral("a"), QStringLiteral("0"), QString());
  Form27->StringGrid1->setCurrentCell(0, 0);
  Form27->GridDoubleClick();
  EXPECT_EQ(Cell(0), QStringLiteral("42.5"));

  // With "?" in the invar argument the calculator opens first.
  Form13 = new TForm13();
  Form13->RunFormCreate();
  bool opened = false;
  WhenShown<TForm13>([&](TForm13* c) {
    opened = true;
    c->Edit1->setText(QStringLiteral("6*7"));
    c->Close();
  });
  tedit_u::Inputs.InvarAskFlag = true;
  Form27->GridDoubleClick();
  EXPECT_TRUE(opened);
  EXPECT_EQ(Cell(0), zunkal_u::CalcWindow.CalcResult);
  EXPECT_EQ(Cell(0), QStringLiteral("42.00"));
  delete Form13;
  Form13 = nullptr;
}

TEST_F(ScriptDialogsTest, SelectionItemsAndResults) {
  using select_u::SelectItems;
  using select_u::SelectResultFor;
  // The first argument picks the kind of list and the second the number of items. Kind 0 puts the
  // 0 behind the numbers, kind 3 counts from 0, and kind 6 has three fixed words.
  EXPECT_EQ(SelectItems(0, 3, false), (QStringList{"1", "2", "3", "0"}));
  EXPECT_EQ(SelectItems(1, 2, true), (QStringList{"a", "b"}));
  EXPECT_EQ(SelectItems(3, 3, false), (QStringList{"0", "1", "2"}));
  EXPECT_EQ(SelectItems(6, 3, false), (QStringList{"nein", "?", "ja"}));
  // The fourth argument is the index of the chosen item, or -1 for none, and the last one tells
  // whether Esc was pressed. In kind 0 index 1 means 2, but index 3 is the trailing "0".
  EXPECT_EQ(SelectResultFor(0, 3, false, 3, false), 0) << "the 0 item";
  EXPECT_EQ(SelectResultFor(0, 3, false, 1, false), 2);
  EXPECT_EQ(SelectResultFor(0, 3, false, -1, false), 0) << "closed without a choice";
  EXPECT_EQ(SelectResultFor(0, 3, false, 1, true), -1) << "Esc";
  EXPECT_EQ(SelectResultFor(3, 3, false, 2, false), 2);
  // Here Esc is set as well, but kind 4 returns its item: index 2 gives 3, where kind 0 would give
  // -1.
  EXPECT_EQ(SelectResultFor(4, 3, false, 2, true), 3);
}

// The text before the colon becomes the label, its last blank included. Behind the colon stand the
// variable and the number of choices, so clicking the second item stores 2 in W.
TEST_F(ScriptDialogsTest, SelectStatementThroughTheWindow) {
  WhenShown<TForm28>([](TForm28* f) {
    EXPECT_EQ(f->pos(), QPoint(40, 60));
    EXPECT_EQ(f->Label1->text(), QStringLiteral("(1) Ellipse (2) Parabel "));
    f->move(70, 90);
    f->ClickItem(1);
  });
  EXPECT_TRUE(tedit_u::ScriptSelect(QStringLiteral("(1) Ellipse (2) Parabel : w,2")));
  EXPECT_EQ(mparse_u::ScriptVariables[size_t(mparse_u::VarIndexOf('W'))], 2.0);
  EXPECT_EQ(Editor.DialogLeft, 70);
  EXPECT_EQ(Editor.DialogTop, 90);

  // The close button without a choice stores 0 and clears the graphic.
  int cleared = 0;
  tedit_u::ScriptDialogHooks.ClearGraphic = [&] { ++cleared; };
  WhenShown<TForm28>([](TForm28* f) { f->Close(); });
  // Still true: closing without a choice counts as the answer 0 and not as an error.
  EXPECT_TRUE(tedit_u::ScriptSelect(QStringLiteral("t: w,2")));
  EXPECT_EQ(mparse_u::ScriptVariables[size_t(mparse_u::VarIndexOf('W'))], 0.0);
  EXPECT_EQ(cleared, 1);
  // The hook refers to the local counter, and the fixture's destructor does not clear these hooks,
  // so it is removed before the counter goes out of scope.
  tedit_u::ScriptDialogHooks = {};
}

// Esc pressed while the window is open is seen by the poll right after it closed.
TEST_F(ScriptDialogsTest, EscPressedInTheWindowEndsTheRun) {
  platform::keys::InstallMonitor();
  platform::keys::ResetStates();
  // A value that the selection cannot give here, so that finding 5 afterwards proves nothing was
  // stored. This is what separates Esc from the plain close button, which stores 0.
  mparse_u::ScriptVariables[size_t(mparse_u::VarIndexOf('W'))] = 5;
  WhenShown<TForm28>([](TForm28* f) {
    // Releasing Esc in the window closes it as cancelled.
    QTest::keyClick(f, Qt::Key_Escape);
  });
  EXPECT_FALSE(tedit_u::ScriptSelect(QStringLiteral("t: w,3")));
  EXPECT_EQ(select_u::Select.SelectResult, -1);
  EXPECT_TRUE(tedit_u::Run.AbortRequested);
  EXPECT_EQ(mparse_u::ScriptVariables[size_t(mparse_u::VarIndexOf('W'))], 5.0);
  platform::keys::ResetStates();
}

}  // namespace

// Runs a script on a plain list of lines instead of a rich edit; the scope object makes it the
// current text while it lives. The values 3 and 4 come from the grid, and the statement behind
// invar uses them at once: c becomes 12, and the result is written behind its line.
TEST_F(ScriptDialogsTest, RunLoopAsksInvarThroughTheGridAndGoesOnWithTheValues) {
  // The hooks are emptied before the system's are put in, so nothing from an earlier test remains.
  // The fixture does not clear them, hence the reset at the end.
  tedit_u::RunHooks = {};
  tedit_u::UseSystemRunHooks();
  WhenShown<TForm27>([](TForm27* f) {
    f->StringGrid1->setItem(0, 0, new QTableWidgetItem(QStringLiteral("3")));
    f->StringGrid1->setItem(0, 1, new QTableWidgetItem(QStringLiteral("4")));
    f->Button1->click();
  });
  tedit_u::LineListText text({"begin", "invar(Werte: a,b)", "c = a*b", "end."});
  const tedit_u::ScriptTextScope scope(text);
  tedit_u::RunScript(1);
  EXPECT_EQ(mparse_u::ScriptVariables[size_t(mparse_u::VarIndexOf('C'))], 12);
  EXPECT_EQ(text.Line(2), QStringLiteral("c = a*b = 12.00"));
  EXPECT_FALSE(tedit_u::Run.ScriptError);
  tedit_u::RunHooks = {};
}

// Without test boxes the run loop's pause box is the script message box, at the shared place.
TEST(ScriptPauseBox, IsTheScriptMessageBoxAtTheSharedPlace) {
  platform::screen::SetOverride({1024, 768, 96});
  // With no dialogs installed the run loop opens its real box. The installed ones are handed back
  // here and must be kept, so that they can be put in place again at the end.
  std::unique_ptr<platform::dialogs::Dialogs> previous = platform::dialogs::Install(nullptr);
  tedit_u::UseScriptDialogs();
  Editor.DialogLeft = 50;
  Editor.DialogTop = 70;
  QString caption, text;
  QPoint at;
  WhenShown<tedit_u::ScriptBoxForm>([&](tedit_u::ScriptBoxForm* b) {
    caption = b->windowTitle();
    text = b->Label->text();
    at = b->pos();
    b->move(333, 222);
    b->Button->click();
  });
  tedit_u::ShowRunMessage(QStringLiteral("Wert: 2\rweiter"));
  EXPECT_EQ(caption, QStringLiteral("<Esc><ok>"));
  // The carriage return that scripts use as a line break reaches the label as a line feed.
  EXPECT_EQ(text, QStringLiteral("Wert: 2\nweiter"));
  EXPECT_EQ(at, QPoint(50, 70));
  EXPECT_EQ(QPoint(Editor.DialogLeft, Editor.DialogTop), QPoint(333, 222));
  // The checks above are EXPECTs, which do not leave the test, so this is reached even when one of
  // them fails.
  platform::dialogs::Install(std::move(previous));
  platform::screen::ClearOverride();
}
