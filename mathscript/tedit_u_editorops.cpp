/*
 * Moves the editor's caret, starts a script run, loads a JPEG into the graphic and works out sizes
 * and positions for the window. The operations on the whole window go through the global Form2 and
 * return quietly while it is null. Positions come in counted from 1 and are turned into the edit's
 * 0-based ones here. The size and position helpers change no state.
 */
#include "mathscript/tedit_u_editorops.h"

#include "mathscript/core/tedit_u_failure.h"
#include "mathscript/core/tedit_u_graphic.h"
#include "mathscript/core/tedit_u_runloop.h"
#include "mathscript/core/tedit_u_values.h"
#include "mathscript/tedit_u.h"
#include "platform/dialogs.h"
#include "platform/picture/jpeg.h"
#include "platform/screen.h"
#include "platform/text.h"

#include <QLabel>

#include <algorithm>

namespace tedit_u {

namespace pic = platform::picture;

void GotoTextPosition(platform::RichEdit* edit, int column, int line) {
  if (!edit) return;
  const int count = edit->LinesCount();
  int start = 0;
  int length = 0;
  if (count > 0) {
    const int index = std::clamp(line, 1, count) - 1;
    start = std::max(0, edit->LineStart(index));
    length = int(edit->Line(index).size());
  }
  // With start 20 and a line of 5 characters, column 9 is clamped to 6 and the caret lands at 25.
  edit->SetSelStart(start + std::clamp(column, 1, length + 1) - 1);
  edit->ScrollToCaret();
}

void ShowCaretPosition(platform::RichEdit* edit, QLabel* label) {
  if (!edit || !label) return;
  label->setText(QStringLiteral("Spalte/Zeile: ") + QString::number(edit->CaretColumn() + 1) +
                 QStringLiteral(" / ") + QString::number(edit->CaretLine() + 1));
}

void RunScriptFromTop() {
  if (!Form2) return;
  GotoTextPosition(Form2->RichEdit1, 1, 1);
  Values.Is3D = false;
  RunScript(1);
  GotoTextPosition(Form2->RichEdit1, 1, 1);
}

namespace {

void ShowDataError() {
  platform::dialogs::Get().Box(QStringLiteral("Daten-Fehler"), QStringLiteral("Problem"),
                               platform::dialogs::Buttons::Ok, platform::dialogs::Icon::Error);
}

int GraphicTextSize() {
  return Graphic.GraphFontSize +
         (platform::screen::Height() >= Graphic.LargeScreenHeight ? Graphic.LargeFontBonus : 0);
}

}  // namespace

void LoadPictureIntoGraphic() {
  if (!Form2) return;
  // A reference, so a separator appended here stays in Editor.CurrentFolder, even when the dialog
  // is then cancelled.
  QString& folder = Editor.CurrentFolder;
  if (!folder.endsWith(QChar('\\')) && !folder.endsWith(QChar('/'))) folder += QChar('/');
  platform::dialogs::FileDialogRequest req;
  req.startDir = folder;
  req.filter = QStringLiteral("JPG-Dateien (*.jpg)");
  req.defaultExt = QStringLiteral("jpg");
  const std::optional<QString> chosen = platform::dialogs::Get().OpenFile(req);
  if (!chosen) return;

  pic::Bitmap loaded;
  if (!pic::LoadJpeg(*chosen, loaded) || loaded.Empty()) return ShowDataError();
  Graphic.JpegImage = loaded;
  pic::Image* graphic = Form2->Image1;
  // The graphic's width and height are needed below for the scale, so an empty one is set up
  // first.
  if (graphic->Picture().Empty()) ClearGraphic(graphic->Picture());
  pic::Bitmap carrier = loaded;
  const int larger = std::max(carrier.Width(), carrier.Height());
  try {
    // A 2060 x 1000 picture on a 515 x 515 graphic gets the factor 515 / 2060 = 0.25. Smaller
    // pictures keep their size.
    if (larger > graphic->Picture().Height())
      ScaleGraphicImage(carrier, double(graphic->Picture().Width()) / larger);
  } catch (const CommandFailure&) {
    return ShowDataError();
  }
  Form2->Image2->SetAutoSize(true);
  Form2->Image2->SetStretch(false);
  Form2->Image2->SetPicture(carrier);
  DrawImageAt(carrier, graphic->Picture(), 0, 0);
  pic::Font& font = graphic->Picture().Canvas().font;
  font.bold = true;
  font.size = GraphicTextSize();
  // The drawing went straight into the bitmap, so the widget has to be told of it.
  graphic->PictureChanged();
}

int ActivationFontSize(int screenHeight, int pixelsPerInch) {
  const bool large = pixelsPerInch > 96;
  if (screenHeight < 768) return large ? 9 : 11;
  if (screenHeight == 768) return large ? 10 : 12;
  if (screenHeight < 1025) return 12;
  return large ? 12 : 14;
}

int A4MarkerBlanks(int pixelsPerInch) {
  if (pixelsPerInch < 120) return 164;
  return pixelsPerInch == 120 ? 132 : 116;
}

QString FolderNameOf(const QString& folder) {
  // Without a separator both searches give -1 and the whole text is taken. A folder that ends in a
  // separator gives just "\".
  const qsizetype cut = std::max(folder.lastIndexOf(QChar('\\')), folder.lastIndexOf(QChar('/')));
  return platform::text::Trim(folder.mid(cut + 1)) + QChar('\\');
}

QPoint ClampDialogPosition(QPoint position, const QRect& available) {
  // QRect::right() is the last column inside, hence the + 1: an area from 0 to 1919 gives 1600.
  // The max keeps the upper bound from falling below the lower one on a small area, which
  // std::clamp does not allow.
  const int right = std::max(available.left(), available.right() + 1 - kDialogKeepWidth);
  const int bottom = std::max(available.top(), available.bottom() + 1 - kDialogKeepHeight);
  return {std::clamp(position.x(), available.left(), right),
          std::clamp(position.y(), available.top(), bottom)};
}

QString GraphFontSizeMessage() {
  return QStringLiteral(" Aktuelle Schriftgröße in Grafiken: ") +
         QString::number(Graphic.GraphFontSize) + QChar('\r') +
         QStringLiteral(" Standard-Schriftgröße in Grafiken: ") +
         QString::number(Graphic.GraphFontSize0);
}

}  // namespace tedit_u
