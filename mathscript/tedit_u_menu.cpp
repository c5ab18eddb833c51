// The editor window's main menu and its handlers.
#include "mathscript/tedit_u_menu.h"

#include "formula/gtools_u.h"
#include "formula/zunkal_u_routines.h"
#include "mathscript/core/tedit_u_compress.h"
#include "mathscript/core/tedit_u_graphic.h"
#include "mathscript/core/tedit_u_runloop.h"
#include "mathscript/core/tedit_u_texttools.h"
#include "mathscript/tedit_u.h"
#include "mathscript/tedit_u_editorops.h"
#include "mathscript/tedit_u_graphicrun.h"
#include "mathscript/tedit_u_keys.h"
#include "mathscript/tedit_u_richscript.h"
#include "mathscript/tedit_u_targets.h"
#include "mathscript/tedit_u_tools.h"
#include "platform/dialogs.h"
#include "platform/find_dialog.h"
#include "platform/keys.h"
#include "platform/screen.h"
#include "platform/text.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

namespace tedit_u {

namespace {

using platform::dialogs::Get;
namespace text = platform::text;

void HideHelp(TForm2& f) { f.Memo1->hide(); }

// Nothing: the ">>" entry only marks the start of the menu bar.
void MenuMark(TForm2&) {}

void NewText(TForm2& f) {
  HideHelp(f);
  // Clearing the text is not enough: font, default attributes and size are set again as well, so
  // that a new text does not begin with the formatting of the old one. The size is worked out from
  // the current screen.
  f.RichEdit1->Clear();
  f.RichEdit1->setFont(Editor.EditorFont);
  f.RichEdit1->SetDefAttributes(Editor.EditorDefAttributes);
  const platform::screen::Metrics m = platform::screen::Get();
  Editor.EditorFontSize = ActivationFontSize(m.height, m.pixelsPerInch);
  f.RichEdit1->SetFontSize(Editor.EditorFontSize);
  f.Panel2->hide();
  f.Panel3->hide();
  ClearScriptGraphic();
  EditorFile.CurrentFileName.clear();
  f.Label1->setText(QStringLiteral("Datei: "));
  f.RichEdit1->setFocus();
}

// The help, the second panel and the graphic go away before a file is read.
void ClearForFile(TForm2& f) {
  HideHelp(f);
  f.Panel2->hide();
  f.Panel3->hide();
  ClearScriptGraphic();
}

void OpenFile(TForm2& f) {
  ClearForFile(f);
  LoadScriptFile(f.RichEdit1);
  GotoTextPosition(f.RichEdit1, 1, 1);
  f.RichEdit1->show();
  f.RichEdit1->setFocus();
}

// The old text goes to the clipboard and comes back in front of the file's text.
void AppendFile(TForm2& f) {
  ClearForFile(f);
  // The order matters: the cut empties the box before the file is read, and the paste at position
  // 0 then puts the old text first. Old text "A" and file text "B" end up as "AB". Whatever was on
  // the clipboard before is replaced.
  f.RichEdit1->SelectAll();
  f.RichEdit1->CutToClipboard();
  f.RichEdit1->SetDefAttributes(Editor.EditorDefAttributes);
  LoadScriptFile(f.RichEdit1);
  f.RichEdit1->SetSelStart(0);
  f.RichEdit1->PasteFromClipboard();
}

void SaveFile(TForm2& f) {
  HideHelp(f);
  SaveScriptFile(f.RichEdit1);
  f.RichEdit1->setFocus();
}

void PrintMenu(TForm2& f) {
  // While the help is on view, the entry prints the help instead of the script.
  if (!f.Memo1->isHidden())
    PrintHelpMemo(f.Memo1);
  else
    PrintEditorText(f.RichEdit1, f.RichEdit2);
  f.RichEdit1->setFocus();
}

// The box opens at the screen point of half the text's width and height.
void OpenSearch(TForm2& f, platform::dialogs::FindDialog& box) {
  box.Execute(f.RichEdit1->width() / 2, f.RichEdit1->height() / 2);
}

void FindMenu(TForm2& f) { OpenSearch(f, *f.FindDialog1); }
void ReplaceMenu(TForm2& f) { OpenSearch(f, *f.ReplaceDialog1); }

void RenumberMenu(TForm2& f) {
  HideHelp(f);
  AskAndRenumberHeaders(f.RichEdit1);
}

void TabsMenu(TForm2& f) { ReplaceTabsBySpaces(f.RichEdit1); }
void MarginMenu(TForm2& f) { ShiftLeftMargin(f.RichEdit1); }

void ShowDemos(TForm2& f) {
  // The demo list takes the place of the current script text.
  f.RichEdit1->SetText(f.RichEdit4->Text());
  GotoTextPosition(f.RichEdit1, 1, 1);
  f.RichEdit1->setFocus();
}

void PrintGraphicMenu(TForm2& f) {
  // Unlike F5, this entry goes by the panel and not by the graphic's own flag, and it ignores
  // JpegRedirect: it always means paper.
  if (f.Panel3->isHidden()) return;
  if (!Get().PrintSetup()) return;
  gtools_u::PrintBitmap(f.Image1->Picture().Image(), 1.0);
}

void ExitEditor(TForm2& f) {
  ClearScriptGraphic();
  HideHelp(f);
  f.Panel3->hide();
  f.Image1->hide();
  f.RichEdit1->Clear();
  // The caption and the mirror are optional targets and may be null. The mirror shows a picture of
  // its own, so it is cleared separately and told of the change before its panel is hidden.
  if (Targets.caption) Targets.caption->hide();
  if (platform::picture::Image* mirror = Targets.mirror) {
    ClearGraphic(mirror->Picture());
    mirror->PictureChanged();
    if (QWidget* panel = mirror->parentWidget()) panel->hide();
  }
  f.Close();
}

void ChooseSelectionFont(TForm2& f) {
  // The attributes are read as a whole and only name, size and style are replaced, so anything
  // else they hold goes back unchanged.
  platform::CharAttributes a = f.RichEdit1->SelAttributes();
  QFont preset(a.name);
  // Qt accepts only point sizes above 0, hence the lower limit of 1.
  preset.setPointSize(std::max(1, a.size));
  preset.setBold(a.style.bold);
  preset.setItalic(a.style.italic);
  preset.setUnderline(a.style.underline);
  preset.setStrikeOut(a.style.strikeOut);
  if (const std::optional<QFont> chosen = Get().ChooseFont(preset)) {
    a.name = chosen->family();
    // QFont reports -1 when its size was given in pixels; the previous size is kept then.
    a.size = chosen->pointSize() > 0 ? chosen->pointSize() : a.size;
    a.style = {chosen->bold(), chosen->italic(), chosen->underline(), chosen->strikeOut()};
    f.RichEdit1->SetSelAttributes(a);
  }
  f.RichEdit1->setFocus();
}

void SelectWholeText(TForm2& f) { f.RichEdit1->SelectAll(); }

void CompressMenu(TForm2& f) {
  RichEditScriptText script(f.RichEdit1);
  // The second argument is 0 here, whereas F1 on a "compress" line passes 1.
  CompressScript(script, 0, BlankRuns::Keep);
  f.Panel3->hide();
}

void AskDecimals(TForm2&) {
  const QString answer =
      Get().Input(QStringLiteral(" Dezimalstellen (0...14) "), QStringLiteral(" "),
                  QString::number(zunkal_u::Format.Decimals));
  const std::optional<int> d = text::TextToInt(text::Trim(answer));
  // The whole && chain is the condition of the choice. An answer of "14" is taken, while "15",
  // "-1" or a text that is no number sets 2 decimals, not the former value.
  zunkal_u::Format.Decimals = d && *d >= 0 && *d <= 14 ? *d : 2;
}

void RunScriptMenu(TForm2& f) {
  RunFromCaret(f);
  // F5Down stands first so that it is asked after every run. It also reports presses since the
  // last query, and one left unasked because of a hidden graphic would show up in a later run.
  if (F5Down() && !f.Image1->isHidden()) PrintOrSaveGraphicPage(f);
}

// The library list toggled (mathscript/tedit_u_library.cpp).
void ToggleLibrary(TForm2& f) { f.Bibliothek1Click(); }

void ToggleHelp(TForm2& f) {
  // The help is raised before it is toggled, so it appears above the other controls.
  f.Memo1->raise();
  f.Memo1->setVisible(f.Memo1->isHidden());
}

constexpr MenuPlace kBar = MenuPlace::Bar;
constexpr MenuPlace kFile = MenuPlace::File;
constexpr MenuPlace kEdit = MenuPlace::Edit;

// Entries appear in the order of the rows. The names double as object names, and SetLibraryMenus
// finds "Skriptausfhren1" and "Hilfe1" by them, so renaming a row means changing kLibraryMenus
// too.
const EditorMenuRow kMenuRows[] = {
    {kBar, "N5", ">>", MenuMark},
    {kFile, "Neu1", "Neu", NewText},
    {kFile, "ffnen1", "Öffnen", OpenFile},
    {kFile, "Anfgen1", "Anfügen", AppendFile},
    {kFile, "Speichern1", "Speichern", SaveFile},
    {kFile, "Drucken1", "Drucken", PrintMenu},
    {kFile, "DruckenG1", "Drucken G", PrintGraphicMenu},
    {kFile, "Demos1", "Demos", ShowDemos},
    {kFile, "Exit1", "Exit", ExitEditor},
    {kEdit, "Schrift1", "Schrift setzen", ChooseSelectionFont},
    {kEdit, "Markieren1", "Markieren", SelectWholeText},
    {kEdit, "Suchen1", "Suchen", FindMenu},
    {kEdit, "Ersetzen1", "Ersetzen", ReplaceMenu},
    {kEdit, "Nummerieren1", "Nummerieren", RenumberMenu},
    {kEdit, "abslschen1", "Tabs löschen", TabsMenu},
    {kEdit, "Rand1", "Linker Rand", MarginMenu},
    {kEdit, "Komprimieren1", "Komprimieren", CompressMenu},
    {kEdit, "Dezimalstellen1", "Dezimalstellen", AskDecimals},
    {kBar, "Skriptausfhren1", "Skript_ausführen", RunScriptMenu},
    {kBar, "Bibliothek1", "Bibliothek_ein/aus", ToggleLibrary},
    {kBar, "Hilfe1", "Hilfe_ein/aus", ToggleHelp},
};

// The owner is the bar or a menu; it becomes the action's parent, deletes it and displays it.
QAction* AddEntry(QWidget* owner, TForm2* form, const EditorMenuRow& row) {
  auto* action = new QAction(QString::fromUtf8(row.caption), owner);
  action->setObjectName(QString::fromLatin1(row.name));
  const auto handler = row.action;
  // The handler is copied, so the lambda does not depend on the row. With the form as context
  // object, Qt drops the connection when the form is destroyed.
  QObject::connect(action, &QAction::triggered, form, [form, handler] { handler(*form); });
  owner->addAction(action);
  return action;
}

}  // namespace

std::span<const EditorMenuRow> EditorMenuRows() { return kMenuRows; }

bool F5Down() {
  // A hook that is set replaces the keyboard query completely, so a run can be given its key
  // states from elsewhere.
  return RunHooks.KeyDown ? RunHooks.KeyDown(platform::keys::WatchedKey::F5)
                          : platform::keys::Query(platform::keys::WatchedKey::F5);
}

void BuildEditorMenu(TForm2* form) {
  QMenuBar* bar = form->MainMenu1;
  QMenu* file = nullptr;
  QMenu* edit = nullptr;
  // One pass over the rows builds everything. Datei and Bearbeiten are created at their first row,
  // which fixes their place in the bar: after ">>" and before the bar entries that follow in the
  // table.
  for (const EditorMenuRow& row : kMenuRows) {
    switch (row.place) {
      case MenuPlace::Bar:
        AddEntry(bar, form, row);
        break;
      case MenuPlace::File:
        if (!file) {
          file = bar->addMenu(QStringLiteral("Datei"));
          // The name goes on the menu's own action, because disabling that action in library mode
          // switches off the whole menu.
          file->menuAction()->setObjectName(QStringLiteral("Datei1"));
        }
        AddEntry(file, form, row);
        break;
      case MenuPlace::Edit:
        if (!edit) {
          edit = bar->addMenu(QStringLiteral("Bearbeiten"));
          edit->menuAction()->setObjectName(QStringLiteral("Bearbeiten1"));
        }
        AddEntry(edit, form, row);
        break;
    }
  }
}

}  // namespace tedit_u
