// The page commands and page scripts: RunPageCommand looks the command word up in the command
// table and runs its routine on the page picture; RunPageScript runs the page's section of
// "script.txt" line by line; LoadSearchSection fetches the page's click rectangles.
#include "player/korvelan_u_pagecmd.h"

#include "platform/dialogs.h"
#include "platform/text.h"
#include "player/korvelan_u.h"
#include "player/korvelan_u_effects.h"
#include "player/korvelan_u_media.h"
#include "player/korvelan_u_pasteimage.h"
#include "player/korvelan_u_show.h"
#include "player/korvelan_u_showpage.h"
#include "player/show/korvelan_u_pagecmd.h"

namespace korvelan_u {

namespace {

// "sc": the new background sound. A file of the show folder also plays at once and stays the
// background sound, in shows that had none too.
void ChangeBackSound(const QString& name) {
  PageCommands.BackSoundName = name;
  if (!FindInShowFolder(name)) return;
  Show.BackSoundPresent = true;
  StopMedia();
  PlayMedia(name);
}

void RunCall(const PageCommandCall& call) {
  TForm1& f = *Form1;
  const auto& a = call.ints;
  switch (call.word) {
    case PageCommandWord::Img:
      ColourEffectAnimation(f.Image1, a[0], a[1], a[3], a[2]);
      break;
    case PageCommandWord::Text:
      DrawPageText(f.Image1, a[0], a[1], a[2], a[3], call.extra);
      break;
    case PageCommandWord::Line:
      AnimateLine(f.Image1, a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]);
      break;
    case PageCommandWord::Rect:
      DrawFrameRect(f.Image1, a[0], a[1], a[2], a[3], a[4], a[5]);
      break;
    case PageCommandWord::IZoom:
      ZoomRegion(f.Image1, f.Image3, f.Image4, a[0], a[1], a[2], a[3], a[4], a[5], a[6]);
      break;
    case PageCommandWord::Pip:
      PasteImageFile(f.Image1, f.Image3->Picture(), f.Image4->Picture(), a[0], a[1], a[2], a[3],
                     a[4], call.extra);
      break;
    case PageCommandWord::Blob:
      MosaicEffect(f.Image1, a[0]);
      break;
    case PageCommandWord::Zoom:
      ZoomImage(f.Image1, f.Image3, f.Image4, a[0], a[1]);
      break;
    case PageCommandWord::Sc:
      ChangeBackSound(call.extra);
      break;
    case PageCommandWord::Time:
      Effects.EffectDelay = a[0];
      break;
  }
}

// The page's section of a section file into `memo`, without its first line.
void LoadSection(const QString& text, platform::Memo* memo) {
  memo->SetText(PageSectionText(text, Show.PageIndex + 1));
  if (memo->LinesCount() > 0) memo->DeleteLine(0);
}

}  // namespace

void AskEffectStepDelay() {
  const QString answer = platform::dialogs::Get().Input(
      StepDelayCaption, StepDelayPrompt, QString::number(PageCommands.EffectStepDelay));
  const std::optional<int> ms = platform::text::TextToInt(platform::text::Trim(answer));
  if (ms && *ms >= 0 && *ms <= 1000) PageCommands.EffectStepDelay = *ms;
}

void RunPageCommand() {
  if (!Form1) return;
  if (Show.TransitionOn) Show.TransitionDone = false;
  if (PageCommandWordText(Page.ParamItems) == QStringLiteral("gc")) return;
  // ShowPage switches the slide-show timer on again at its end.
  if (Show.SlideShowOn) Form1->Timer1->SetEnabled(false);
  if (!Page.PageScriptLine.isEmpty()) SplitParamList(Page.PageScriptLine, Page.ParamItems);
  const std::optional<PageCommandCall> call = ParsePageCommand(Page.ParamItems);
  if (call) RunCall(*call);
}

void RunPageScript() {
  if (!Form1) return;
  LoadSection(Form1->Memo1->Text(), Form1->Memo3);
  const QStringList lines = Form1->Memo3->Lines();
  for (const QString& line : lines) {
    // The page file name fills item 1 when the line is split.
    Page.PageScriptLine = Page.PageFileName + QChar(',') + line;
    RunPageCommand();
  }
}

void LoadSearchSection() {
  if (!Form1) return;
  LoadSection(Form1->Memo4->Text(), Form1->Memo5);
}

}  // namespace korvelan_u

void TForm1::BuildPageCommandControls() { Image4 = MakeShowImage("Image4"); }
