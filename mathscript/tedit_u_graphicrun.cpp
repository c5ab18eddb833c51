// The graphic's side of a script run: preparing, clearing, printing and saving it.

#include "mathscript/tedit_u_graphicrun.h"

#include "formula/gtools_u.h"
#include "mathscript/core/tedit_u_graphic.h"
#include "mathscript/core/tedit_u_runloop.h"
#include "mathscript/tedit_u.h"
#include "mathscript/tedit_u_graphicsave.h"
#include "mathscript/tedit_u_targets.h"
#include "platform/print/printer.h"
#include "platform/screen.h"

#include <QPainter>

#include <cmath>

namespace tedit_u {

namespace pic = platform::picture;

namespace {

constexpr int kPrintCorner = 500;
constexpr int kCaptionGap = 150;
constexpr int kCaptionPoints = 14;
constexpr double kPauseScale = 0.6;

}  // namespace

void PrepareGraphicForRun() {
  const bool bold = platform::screen::Height() < Graphic.LargeScreenHeight && Graphic.GraphicBold;
  const FontStyle style{bold, false, false};
  // Stored before the null test, so the style is recorded even when there is no graphic.
  GraphicDraw.SavedFontStyle = style;
  if (!Pictures.graphic) return;
  pic::Canvas& graphic = Pictures.graphic->Canvas();
  SetStyle(graphic.font, style);
  if (!MirrorToMain || !Pictures.mirror) return;
  if (pic::Image* mirror = Targets.mirror) {
    mirror->SetAutoSize(true);
    mirror->SetStretch(false);
    mirror->resize(Graphic.GraphicSize, Graphic.GraphicSize);
  }
  pic::Canvas& m = Pictures.mirror->Canvas();
  // Copied after SetStyle above, so the mirror's font already carries this run's style.
  m.font = graphic.font;
  m.pen.width = graphic.pen.width;
  m.pen.color = graphic.pen.color;
  m.brush = graphic.brush;
}

void ClearScriptGraphic() {
  if (!Pictures.graphic) return;
  ClearGraphic(*Pictures.graphic);
  if (Targets.editor) Targets.editor->PictureChanged();
}

// isHidden() asks for the widget's own flag; isVisible() would also be false whenever the window
// around it is not shown.
bool ScriptGraphicVisible() { return Targets.editor && !Targets.editor->isHidden(); }

void PrintOrSaveGraphic() {
  if (Editor.JpegRedirect)
    SaveGraphicAsJpeg();
  else
    PrintGraphicScaled(Targets.editor, kPauseScale);
}

QString PrintedGraphicCaption(int n) { return QStringLiteral("Grafik ") + QString::number(n); }

void PrintGraphicScaled(pic::Image* image, double scale) {
  // Counted before any test, so a call that prints nothing still uses up a number: if "Grafik 3"
  // is skipped, the next one is "Grafik 4".
  const QString caption = PrintedGraphicCaption(++RunLoop.PrintedGraphicNo);
  if (scale == 0.0 || !std::isfinite(scale) || !image) return;
  const QSize client = image->size();
  if (client.isEmpty()) return;
  QImage bitmap(client, QImage::Format_RGB888);
  // White shows wherever the picture is smaller than the widget; what reaches beyond the widget's
  // size is cut off.
  bitmap.fill(Qt::white);
  {
    QPainter p(&bitmap);
    p.drawImage(0, 0, image->Picture().Image());
  }
  platform::print::PrinterCanvas printer;
  if (!printer.BeginDoc()) return;
  // QRect's right and bottom lie inside the rectangle, so 1 is added below: a right edge of 4799
  // counts as 4800.
  const QRect clip = printer.ClipRect();
  const std::optional<QRect> r = gtools_u::PrintRect(clip.right() + 1, clip.bottom() + 1,
                                                     client.width(), client.height(), scale);
  if (r) {
    // The offset keeps the size. For a height of 2880 the caption stands at 500 + 2880 + 150 =
    // 3530.
    const QRect at = r->translated(kPrintCorner, kPrintCorner);
    printer.StretchDraw(at, bitmap);
    QFont f = printer.Font();
    f.setPointSize(kCaptionPoints);
    printer.SetFont(f);
    printer.TextOut(kPrintCorner, kPrintCorner + at.height() + kCaptionGap, caption);
  }
  // Also reached when PrintRect gives no rectangle, so that a job once begun is ended.
  printer.EndDoc();
}

}  // namespace tedit_u
