// The data list: DXY, SXY, LXY and the xy list file of WXY and RXY.
#include "mathscript/core/tedit_u_datalist.h"
#include "platform/files.h"
#include "tests/mathscript_core/script_fixture.h"
#include "tests/support/test_support.h"

using tedit_u::DataList;

// Runs the data list commands as script lines and checks the list, the written files and the
// message boxes. SXY and LXY work on single entries through the variables X and Y and the result
// lines, while WXY and RXY carry the list to and from a text file. The fake dialog supplies the
// file name, so it must be queued before the line runs, and LastTextFolder must be set by then.
// Entry 0 has a second role: its x is the index of the last entry WXY writes.
class DataListTest : public ScriptTest {
 protected:
  // DatX[0] = 2 makes WXY write entries 0 to 2: three lines, the first being the count entry
  // itself.
  void Fill() {
    DataList.DatX[0] = 2;
    DataList.DatY[0] = 0;
    DataList.DatX[1] = 1.5;
    DataList.DatY[1] = -2.25;
    DataList.DatX[2] = 3;
    DataList.DatY[2] = 4;
  }
  void Answer(const QString& name) { dialogs_.fake().inputs.push_back(name); }
};

TEST_F(DataListTest, StoreAndShowEntries) {
  Var('X') = 1.5;
  Var('Y') = -2.25;
  EXPECT_EQ(Results(QStringLiteral("SXY(3)")), QStringList{});
  EXPECT_EQ(DataList.DatX[3], 1.5);
  EXPECT_EQ(DataList.DatY[3], -2.25);
  EXPECT_EQ(Results(QStringLiteral("LXY(3)")),
            QStringList({"    x =         1.50", "    y =        -2.25"}))
      << "width NumWidth, not trimmed";
  // X now differs from the stored 1.5, so a store that strayed into entry 3 would show. Valid
  // entries are 0 to 100.
  Var('X') = 9;
  Results(QStringLiteral("SXY(101)"));
  Results(QStringLiteral("SXY(-1)"));
  EXPECT_EQ(Results(QStringLiteral("LXY(-1)")), QStringList{});
  EXPECT_EQ(Results(QStringLiteral("LXY(101)")), QStringList{});
  EXPECT_EQ(DataList.DatX[3], 1.5);
  Results(QStringLiteral("DXY(1)"));
  EXPECT_EQ(DataList.DatX[3], 1.5) << "only DXY(0) clears";
  // The argument need not be exactly 0: 0.4 is taken as 0 and clears the list.
  Results(QStringLiteral("DXY(0.4)"));
  EXPECT_EQ(DataList.DatX[3], 0);
  EXPECT_TRUE(Boxes().isEmpty());
}

TEST_F(DataListTest, FileRoundTrip) {
  const QString folder = testsupport::MakeTempFolder(QStringLiteral("xy"));
  tedit_u::StartEnv.LastTextFolder = folder;
  Fill();
  Answer(QStringLiteral("  punkte1  "));
  EXPECT_EQ(Results(QStringLiteral("WXY(0)")), QStringList{});
  EXPECT_EQ(testsupport::ReadFile(folder + QStringLiteral("/punkte1.txt")),
            QByteArray("2.00;0.00\r\n1.50;-2.25\r\n3.00;4.00\r\n"));
  const auto& rec = dialogs_.fake().records.back();
  EXPECT_EQ(rec.kind, QStringLiteral("input"));
  EXPECT_EQ(rec.caption, QStringLiteral("Speichern eines Textfiles"));
  EXPECT_EQ(rec.text, QStringLiteral("xyfile*.txt (* = beliebige Nummer)\rmit den Zahlenwerten  "
                                     "X; Y  ......\r \r"));
  EXPECT_EQ(rec.def, QStringLiteral("xyfile"));

  // With the list emptied, the values below can only come from the file, whose three lines end at
  // entry 2.
  DataList = {};
  DataList.DatX[5] = 7;
  // A name with an extension gets no second one, and its case does not matter for finding
  // punkte1.txt.
  Answer(QStringLiteral("PUNKTE1.TXT"));
  tedit_u::Run.ScriptError = true;
  EXPECT_EQ(Results(QStringLiteral("RXY(0)")), QStringList{});
  EXPECT_FALSE(tedit_u::Run.ScriptError);
  EXPECT_EQ(DataList.DatX[0], 2);
  EXPECT_EQ(DataList.DatY[1], -2.25);
  EXPECT_EQ(DataList.DatX[2], 3);
  EXPECT_EQ(DataList.DatY[2], 4);
  EXPECT_EQ(DataList.DatX[5], 7) << "entries past the last line keep their values";
  EXPECT_EQ(dialogs_.fake().records.back().caption, QStringLiteral("Laden eines Textfiles"));
}

TEST_F(DataListTest, CancelledNameIsTheDefault) {
  const QString folder = testsupport::MakeTempFolder(QStringLiteral("xy"));
  tedit_u::StartEnv.LastTextFolder = folder;
  Fill();
  // No name is queued, so the offered xyfile is used with .txt added. Cancelling therefore does
  // not stop the write.
  Results(QStringLiteral("WXY(0)"));
  EXPECT_TRUE(platform::files::FileExists(folder + QStringLiteral("/xyfile.txt")));
}

TEST_F(DataListTest, ExtensionIsJudgedByTheNameOnly) {
  // A folder with "." in its name used to make "daten" lose its extension.
  const QString folder = testsupport::MakeTempFolder(QStringLiteral("v1.2"));
  // This folder name has a dot too, so looking for a dot in the whole path would find one even for
  // "daten".
  const QString dotted = folder + QStringLiteral("/data.v2");
  ASSERT_TRUE(platform::files::CreateDir(dotted));
  tedit_u::StartEnv.LastTextFolder = dotted;
  Fill();
  Answer(QStringLiteral("daten"));
  Results(QStringLiteral("WXY(0)"));
  EXPECT_TRUE(platform::files::FileExists(dotted + QStringLiteral("/daten.txt")));
  Answer(QStringLiteral("daten.dat"));
  Results(QStringLiteral("WXY(0)"));
  EXPECT_TRUE(platform::files::FileExists(dotted + QStringLiteral("/daten.dat")));
}

TEST_F(DataListTest, CountOfTheList) {
  const QString folder = testsupport::MakeTempFolder(QStringLiteral("xy"));
  tedit_u::StartEnv.LastTextFolder = folder;
  // A large entry 0 used to read past the 101 entries: the file stops at entry 100.
  DataList.DatX[0] = 5000;
  Answer(QStringLiteral("viele"));
  Results(QStringLiteral("WXY(0)"));
  EXPECT_FALSE(tedit_u::Run.ScriptError);
  const QByteArray all = testsupport::ReadFile(folder + QStringLiteral("/viele.txt"));
  EXPECT_EQ(all.count("\r\n"), 101);
  // A count beyond any whole number, or none at all, fails.
  DataList.DatX[0] = 1e300;
  Answer(QStringLiteral("riesig"));
  Results(QStringLiteral("WXY(0)"));
  EXPECT_TRUE(tedit_u::Run.ScriptError);
  // The count is judged before a file is left behind.
  EXPECT_FALSE(platform::files::Exists(folder + QStringLiteral("/riesig.txt")));
  // A negative count writes an empty file.
  tedit_u::Run.ScriptError = false;
  // The last index -1 lies before entry 0, so not even the count entry is written.
  DataList.DatX[0] = -1;
  Answer(QStringLiteral("leer"));
  Results(QStringLiteral("WXY(0)"));
  EXPECT_FALSE(tedit_u::Run.ScriptError);
  EXPECT_EQ(testsupport::ReadFile(folder + QStringLiteral("/leer.txt")), QByteArray());
}

TEST_F(DataListTest, MissingFile) {
  tedit_u::StartEnv.LastTextFolder = testsupport::MakeTempFolder(QStringLiteral("xy"));
  DataList.DatX[0] = 3;
  Answer(QStringLiteral("fehlt"));
  Results(QStringLiteral("RXY(0)"));
  EXPECT_TRUE(tedit_u::Run.ScriptError);
  EXPECT_EQ(dialogs_.fake().LastText(), QStringLiteral("\"fehlt\"nicht gefunden !"));
  EXPECT_EQ(DataList.DatX[0], 3);
}

TEST_F(DataListTest, NamesStayInTheFolder) {
  const QString folder = testsupport::MakeTempFolder(QStringLiteral("xy"));
  tedit_u::StartEnv.LastTextFolder = folder + QStringLiteral("/inner");
  // The inner folder has to exist: with a missing one WXY falls back to the current folder, and
  // looking for aussen.txt here would prove nothing.
  ASSERT_TRUE(platform::files::CreateDir(tedit_u::StartEnv.LastTextFolder));
  Fill();
  Answer(QStringLiteral("../aussen"));
  Results(QStringLiteral("WXY(0)"));
  EXPECT_TRUE(tedit_u::Run.ScriptError) << "refused like a file that cannot be written";
  EXPECT_FALSE(platform::files::Exists(folder + QStringLiteral("/aussen.txt")));
}

TEST_F(DataListTest, LinesThatAreNoNumbers) {
  const QString folder = testsupport::MakeTempFolder(QStringLiteral("xy"));
  tedit_u::StartEnv.LastTextFolder = folder;
  // Line n goes to entry n, skipped lines included: 5;6;7 is the fourth line and lands in entry 3,
  // its third piece ignored. The 1 loaded into entry 0 does not limit the reading.
  testsupport::WriteFile(folder + QStringLiteral("/roh.txt"), "1;2\r\n\r\nabc;4\r\n5;6;7\r\n");
  DataList.DatX[1] = 9;
  DataList.DatX[2] = 9;
  Answer(QStringLiteral("roh"));
  Results(QStringLiteral("RXY(0)"));
  EXPECT_FALSE(tedit_u::Run.ScriptError);
  EXPECT_EQ(DataList.DatX[0], 1);
  EXPECT_EQ(DataList.DatX[1], 9) << "an empty line leaves its entry";
  EXPECT_EQ(DataList.DatX[2], 9) << "a line with a piece that is no number too";
  EXPECT_EQ(DataList.DatX[3], 5);
  EXPECT_EQ(DataList.DatY[3], 6);
}

TEST_F(DataListTest, LastTextFolderMissingMeansTheCurrentFolder) {
  const QString folder = testsupport::MakeTempFolder(QStringLiteral("cur"));
  const QString before = platform::files::CurrentDir();
  ASSERT_TRUE(platform::files::SetCurrentDir(folder));
  tedit_u::StartEnv.LastTextFolder = folder + QStringLiteral("/gibtsnicht");
  Fill();
  Answer(QStringLiteral("hier"));
  Results(QStringLiteral("WXY(0)"));
  // The current folder belongs to the whole process, so it is put back before later tests can
  // depend on it.
  platform::files::SetCurrentDir(before);
  EXPECT_TRUE(platform::files::FileExists(folder + QStringLiteral("/hier.txt")));
}
