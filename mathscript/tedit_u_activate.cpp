// The editor window's activation (each time it is shown) and closing.
#include "formula/ftools_u.h"
#include "mathscript/core/tedit_u_run.h"
#include "mathscript/core/tedit_u_texttools.h"
#include "mathscript/tedit_u.h"
#include "mathscript/tedit_u_editorops.h"
#include "platform/files.h"
#include "platform/screen.h"

#include <QLabel>

namespace tedit_u {

// Starts the script dialogs below the graphic panel, clamped to the available screen area. It
// reads the panel's current place, so the panel must have been moved first.
void PlaceFirstDialog(const TForm2& form) {
  const QPoint p = ClampDialogPosition(
      QPoint(form.Panel3->x(), form.Panel3->y() + form.Panel3->height() + 5 * form.RichEdit3->y()),
      platform::screen::Available());
  Editor.DialogLeft = p.x();
  Editor.DialogTop = p.y();
}

}  // namespace tedit_u

// Puts the window into its starting state each time it is shown, taking up what creation and the
// last FormClose left in Editor.
void TForm2::FormActivate() {
  using namespace tedit_u;
  const platform::screen::Metrics m = platform::screen::Get();
  Editor.HelperList.clear();
  Editor.CurrentFolderName = FolderNameOf(Editor.CurrentFolder);

  RichEdit1->setFont(Editor.EditorFont);
  RichEdit1->SetDefAttributes(Editor.EditorDefAttributes);
  // Worked out anew from the current screen and set after the font and default attributes, so this
  // size is the one that remains.
  Editor.EditorFontSize = ActivationFontSize(m.height, m.pixelsPerInch);
  RichEdit1->SetFontSize(Editor.EditorFontSize);
  RichEdit3->SetFontSize(Editor.EditorFontSize);

  QFont marker(QStringLiteral("Arial"));
  marker.setPointSize(12);
  Label14->setFont(marker);
  Label14->setText(QString(A4MarkerBlanks(m.pixelsPerInch), QChar(' ')) +
                   QStringLiteral("]< A4-Rand"));
  Label14->adjustSize();
  // RichEdit1's x counts from Panel1, so both are added to line the marker up with the text.
  Label14->move(Panel1->x() + RichEdit1->x(), Label14->y());

  for (QWidget* w : std::initializer_list<QWidget*>{Memo1, RichEdit4, Panel2, Panel3, RichEdit3})
    w->hide();
  EditorFile.CurrentFileName = Editor.LastFileName;
  EditorFile.CurrentFileExt.clear();
  Run.ScriptError = false;

  Panel3->move(Editor.GraphicPanelLeft, Editor.GraphicPanelTop);
  // Derived from the panel's new place: a panel at (600, 30) with height 400 gives (595, 480).
  Editor.MsgPosX = Panel3->x() - 5;
  Editor.MsgPosY = Panel3->y() + Panel3->height() + 50;

  Image1->show();
  RichEdit1->show();
  RichEdit1->setFocus();
  GotoTextPosition(RichEdit1, 1, 1);
  PlaceFirstDialog(*this);
}

// Undoes changes to the script text's wrapping, width and margins, and keeps the file name that
// the next activation restores.
void TForm2::FormClose() {
  using namespace tedit_u;
  Memo1->hide();
  RichEdit1->SetWordWrap(false);
  RichEdit1->resize(Editor.EditorWidth, RichEdit1->height());
  SetEditorMargins(RichEdit1, EditorMargin);
  Editor.LastFileName = EditorFile.CurrentFileName;
  Panel3->hide();
  Panel3->lower();
  ftools_u::UninstallFont(
      platform::files::JoinPath(ftools_u::Folders.DataSysDir, QStringLiteral("linedraw.ttf")));
}
