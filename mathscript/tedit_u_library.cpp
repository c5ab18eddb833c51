// The script library: resources by id, the index list and the library mode of the editor.
#include "mathscript/tedit_u_library.h"

#include "mathscript/core/tedit_u_runloop.h"
#include "mathscript/core/tedit_u_texttools.h"
#include "mathscript/tedit_u.h"
#include "mathscript/tedit_u_editorops.h"
#include "mathscript/tedit_u_graphicrun.h"
#include "mathscript/tedit_u_keys.h"
#include "mathscript/tedit_u_menu.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/text.h"

#include <QAction>
#include <QLabel>

#include <array>
#include <exception>

// The resource list is compiled into a static library: its initialiser must be pulled in by
// hand, and Q_INIT_RESOURCE must stand outside any namespace.
static void InitLibraryResource() { Q_INIT_RESOURCE(library); }

namespace tedit_u {

namespace {

using platform::dialogs::Get;

// An empty function stands for the built-in resources. The reference lets SetScriptResourceSource
// assign to the same object that ScriptResource reads.
std::function<std::optional<QByteArray>(int)>& ResourceSource() {
  static std::function<std::optional<QByteArray>(int)> source;
  return source;
}

std::optional<QByteArray> BuiltInResource(int id) {
  // The static runs the initialiser once, at the first request; before it has run, paths under
  // ":/" into this resource list would not be found. Id 607 is then read from ":/rcdata/607".
  static const bool initialised = [] {
    InitLibraryResource();
    return true;
  }();
  (void)initialised;
  return platform::files::ReadBytes(QStringLiteral(":/rcdata/") + QString::number(id));
}

// These are object names given in BuildEditorMenu, two to the menus themselves and two to entries
// from kMenuRows, and they must match there. Bibliothek1 is left out, so the library mode can
// still be switched off.
constexpr const char* kLibraryMenus[] = {"Datei1", "Bearbeiten1", "Skriptausfhren1", "Hilfe1"};

enum class Menus { Enabled, Disabled };

void SetLibraryMenus(TForm2& f, Menus state) {
  for (const char* name : kLibraryMenus)
    if (auto* a = f.findChild<QAction*>(QString::fromLatin1(name)))
      a->setEnabled(state == Menus::Enabled);
}

// The labels of the script text and its panel (the script text itself apart).
std::array<QWidget*, 6> ScriptTextParts(TForm2& f) {
  return {f.Label1, f.Label2, f.Label6, f.Label7, f.Label14, f.Panel1};
}

// Loads the script into the script text and runs it from its top; false when the resource
// does not exist. A failure that leaves the run is reported with the line it happened in.
bool LoadAndRunLibraryScript(TForm2& f, int id) {
  f.Panel1->show();
  f.RichEdit1->show();
  const std::optional<QByteArray> bytes = ScriptResource(id);
  // This return comes before the text is cleared, so a missing resource leaves the old script in
  // place.
  if (!bytes) return false;
  f.RichEdit1->clear();
  f.RichEdit1->SetPlainText(true);
  f.RichEdit1->LoadFromBytes(*bytes);
  GotoTextPosition(f.RichEdit1, 1, 1);
  f.RichEdit1->setFocus();
  // The script runs in library mode, with its text and the menus already out of the way.
  LibraryOn(f);
  try {
    RunScriptFromTop();
  } catch (const std::exception&) {
    // The line is counted from 0, so 4 is reported as "Zeile 5". A failed run still returns true,
    // since false is kept for a missing script.
    const int line = RunLoop.Line;
    Get().Message(QStringLiteral(" Fehler in Zeile ") + QString::number(line + 1) +
                      QStringLiteral(": ") + platform::text::Trim(f.RichEdit1->Line(line)),
                  QStringLiteral("Skript"));
  }
  return true;
}

}  // namespace

std::optional<QByteArray> ScriptResource(int id) {
  // A source that is set replaces the built-in resources entirely: when it returns nothing, there
  // is no second look among them.
  if (ResourceSource()) return ResourceSource()(id);
  return BuiltInResource(id);
}

void SetScriptResourceSource(std::function<std::optional<QByteArray>(int id)> source) {
  ResourceSource() = std::move(source);
}

void LoadLibraryIndex(platform::RichEdit* box) {
  const std::optional<QByteArray> rtf = ScriptResource(kLibraryIndexId);
  box->SetPlainText(false);
  // A missing index leaves the box empty instead of failing.
  box->SetRtfText(rtf.value_or(QByteArray()));
  box->SelectAll();
  box->SetSelFontSize(10);
  box->SetSelStart(0);
  box->SetSelLength(0);
}

void LibraryOn(TForm2& f) {
  SetLibraryMenus(f, Menus::Disabled);
  for (QWidget* w : ScriptTextParts(f)) w->hide();
  f.RichEdit1->hide();
  f.Panel3->hide();
}

void LibraryOff(TForm2& f) {
  SetLibraryMenus(f, Menus::Enabled);
  for (QWidget* w : ScriptTextParts(f)) w->show();
  f.Panel3->hide();
  f.RichEdit1->show();
  GotoTextPosition(f.RichEdit1, 1, 1);
  f.RichEdit1->setFocus();
}

std::optional<QString> LibraryEntryNumber(const QString& line) {
  const QString t = platform::text::Trim(line);
  if (t.isEmpty() || !t.contains(QChar('#')) || !t.contains(QChar(':'))) return std::nullopt;
  // For "#007: Kreis" the colon is at 4, so three characters from position 1 give "007". The text
  // is returned rather than the number, because the file name needs the leading zeros.
  const QString nnn = t.mid(1, t.indexOf(QChar(':')) - 1);
  if (!platform::text::TextToInt(nnn)) return std::nullopt;
  return nnn;
}

QString LibraryNotFoundText(const QString& fileName) {
  return QStringLiteral(" \"") + fileName + QStringLiteral("\" NICHT gefunden !");
}

}  // namespace tedit_u

void TForm2::Bibliothek1Click() {
  using namespace tedit_u;
  Memo1->hide();
  RichEdit3->raise();
  // The list is toggled first and the mode follows its new state, so that the two stay in step.
  RichEdit3->setVisible(RichEdit3->isHidden());
  if (RichEdit3->isHidden())
    LibraryOff(*this);
  else
    LibraryOn(*this);
}

void TForm2::RichEdit3MouseDown() {
  using namespace tedit_u;
  // The name is cleared before the line is looked at, so a click on a line without an entry leaves
  // no file name behind.
  EditorFile.CurrentFileName.clear();
  const int i = RichEdit3->CaretLine();
  RichEdit3->SetSelStart(RichEdit3->LineStart(i));
  // Five characters cover a number with its marks, as in "#007:".
  RichEdit3->SetSelLength(5);
  const std::optional<QString> nnn = LibraryEntryNumber(RichEdit3->Line(i));
  if (!nnn) return;
  ClearScriptGraphic();
  EditorFile.CurrentFileName = QStringLiteral("skript") + *nnn + QStringLiteral(".txt");
  // The 0 is never used, since LibraryEntryNumber has already checked the number. "007" gives the
  // name "skript007.txt" and the id 607.
  const int id = kLibraryScriptBase + platform::text::TextToInt(*nnn).value_or(0);
  if (!LoadAndRunLibraryScript(*this, id)) {
    platform::dialogs::Get().Message(LibraryNotFoundText(EditorFile.CurrentFileName), QString());
    LibraryOff(*this);
  }
  platform::dialogs::Get().MessageAt(QStringLiteral("Skript-Ende"), Editor.MsgPosX, Editor.MsgPosY);
  // F5 held or pressed during the run prints or saves the finished graphic.
  if (F5Down() && !Image1->isHidden()) PrintOrSaveGraphicPage(*this);
}
