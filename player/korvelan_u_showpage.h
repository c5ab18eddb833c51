#pragma once
// The page display: one page of the open show, from its index entry to the drawn picture, its
// sounds, caption, command and question; the state of the page shown.

#include "platform/picture/bitmap.h"
#include "platform/picture/jpeg.h"
#include "player/show/korvelan_u_pagedata.h"

#include <QList>
#include <QString>

namespace korvelan_u {

struct PageState {
  QString PageFileName, PageJpegName, PageTxtName, PageRtfName;
  QString ExternalExeName, LinkedPictureName, PageScriptLine;
  QString PageExt;
  bool CommandPending = false, AnimPending = false, ClickScoringActive = false;
  bool AutoShowStarted = false, NoPicturePage = false, TitleRtfPage = false;
  double FitFactor = 1.0, ZoomFactor = 1.0;
  int TransitionEffect = 8, TransitionSpeed = 5, SpeedOverride = 0, FadeSteps = 64;
  int SlideInterval = 0;
  bool EnlargeToFit = false, OriginalSize = false;
  ParamList ParamItems{};
  IntList IntItems{};
  // The picture of the page shown last (one object reused for every page).
  platform::picture::Bitmap PageJpeg;
  // The size of that picture in its file (a page shown with a transition decodes it smaller,
  // for the page box).
  platform::picture::JpegSize PageJpegSize;
  // Children that the shell started for the document page shown; turning the page ends them.
  QList<qint64> PageDocChildren;
  bool ExternalDocOpen = false;
  QString ExternalDocName;
  // The math page is active and its text has the focus: it takes its own keys (plain F1 .. F11,
  // Shift+F11), which the window's key table then leaves alone. The math page sets it.
  bool MathPageKeysActive = false;
};
inline PageState Page;

void ShowPage();
void ShowTitlePage(const QString& line);
void ShowCaptionOverlay(const QString& name, const QString& params);
void ShowSidePicture();

}  // namespace korvelan_u
