#pragma once
// What a script run needs of the graphic's windows: the graphic and its mirror prepared at the
// start of a run, the graphic cleared after an aborted input or a select answered 0, and the
// graphic printed (or saved as JPEG) when F5 is held as a pause or an input box closes. The
// run loop reaches these through its hooks (UseSystemRunHooks).

#include "platform/picture/image.h"

#include <QString>

namespace tedit_u {

// The graphic's font style: bold on a screen below 1024 pixels when GraphicBold is set, else
// normal; SavedFontStyle takes it. The mirror picture takes auto-size on, stretch off, the
// graphic's side and the graphic's font, pen width and colour and brush.
void PrepareGraphicForRun();
// Empties the editor's graphic (Form2.Image1) to white; the mirror is left as it is.
void ClearScriptGraphic();
// Form2.Image1's own Visible flag.
bool ScriptGraphicVisible();
// F5 after a box: saved as JPEG when JpegRedirect is on, else printed at 0.6 of the page.
void PrintOrSaveGraphic();

// The caption of the n-th printed graphic of a run.
QString PrintedGraphicCaption(int n);
// Counts the printed graphic (PrintedGraphicNo); unless scale is 0, prints a 24-bit copy of the
// image's client area in one job, stretched from (500, 500) to Round(clip right * |scale|)
// wide (or Round(clip bottom * |scale|) high when the height would pass the bottom), with the
// caption "Grafik " + number in 14-point type 150 device pixels below it.
void PrintGraphicScaled(platform::picture::Image* image, double scale);

}  // namespace tedit_u
