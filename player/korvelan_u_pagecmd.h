#pragma once
// The page graphic commands and page scripts: one command from a page's parameter list or a
// page script of "script.txt", drawn on the shown page picture Image1 after it appeared, and the
// page sections of "search.txt" for click exercises.

#include "platform/picture/image.h"
#include "player/korvelan_u_show.h"

#include <QString>

#include <functional>

namespace korvelan_u {

struct PageCommandState {
  // Frame delay of the zooms in milliseconds (Shift+F11); "zoom" waits a tenth of it.
  int EffectStepDelay = 10;
  // The background sound; "sc" replaces it for the rest of the show.
  QString BackSoundName = korvelan_u::BackSoundName;
};
inline PageCommandState PageCommands;

// Called with the picture after every frame of a zoom and every block of the mosaic was drawn
// (tests watch the frames; the offscreen platform paints nothing).
inline std::function<void(platform::picture::Image*)> OnEffectFrame;

// Shift+F11: the input box of EffectStepDelay; a trimmed answer 0..1000 becomes the delay,
// anything else changes nothing.
inline const QString StepDelayCaption = QStringLiteral(" Zoomzeit eingeben (Millisekunden) ");
inline const QString StepDelayPrompt = QStringLiteral(" 0 bis 1000 (Standard = 10) ");
void AskEffectStepDelay();

// Runs the command of the page's parameter items, or of Page.PageScriptLine when that is set.
void RunPageCommand();
// Runs every line of the current page's section of "script.txt" (in Memo1) through Memo3.
void RunPageScript();
// The current page's section of "search.txt" (in Memo4) into Memo5.
void LoadSearchSection();

using CommandImage = platform::picture::Image;
// Drawing routines of the commands. Each but DrawTextBox shows the hourglass and first waits
// EffectDelay; the pen is left at width 1, black.
void DrawPageText(CommandImage* picture, int size, int colourCode, int x, int y,
                  const QString& text);
void DrawTextBox(CommandImage* picture, platform::picture::Color colour, int x, const QString& text,
                 int y);
// Returns the number of dots drawn.
int AnimateLine(CommandImage* picture, int penWidth, int colourCode, int x1, int y1, int x2, int y2,
                int steps, int delay);
void DrawFrameRect(CommandImage* picture, int penWidth, int colourCode, int x1, int y1, int x2,
                   int y2);
// Return the number of frames drawn.
int ZoomImage(CommandImage* picture, CommandImage* scratch1, CommandImage* scratch2, int percent,
              int steps);
int ZoomRegion(CommandImage* picture, CommandImage* scratch1, CommandImage* scratch2, int percent,
               int steps, int x1, int y1, int x2, int y2, int repeats);
// Returns the number of blocks drawn.
int MosaicEffect(CommandImage* picture, int count);

}  // namespace korvelan_u
