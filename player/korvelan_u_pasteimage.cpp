#include "player/korvelan_u_pasteimage.h"

#include "platform/files.h"
#include "platform/picture/jpeg.h"
#include "player/korvelan_u.h"
#include "player/korvelan_u_effects.h"
#include "player/korvelan_u_show.h"
#include "player/korvelan_u_showpage.h"
#include "player/korvelan_u_window.h"

#include <QApplication>

namespace korvelan_u {

namespace files = platform::files;

namespace {

// The second scratch picture of the page picture's pastes.
platform::picture::Bitmap PasteScratch;

}  // namespace

bool PasteImageFile(platform::picture::Image* target, platform::picture::Bitmap& scratch1,
                    platform::picture::Bitmap& scratch2, int width, int frame, int delaySeconds,
                    int x, int y, const QString& fileName, PasteBlend blend) {
  if (!target) return false;
  BusyCursor busy;
  if (!Show.ChessMode) BusyDelay(Effects.EffectDelay);
  target->SetStretch(true);
  if (delaySeconds > 0) BusyDelay(delaySeconds > 2'000'000 ? 2'000'000'000 : delaySeconds * 1000);
  // A name from a show file: only a plain name of the current folder.
  const auto path = files::IsSafeDataName(fileName)
                        ? files::FindCaseInsensitive(files::CurrentDir(), fileName)
                        : std::nullopt;
  // The pasted picture is decoded into its own bitmap: Page.PageJpeg keeps the page's picture,
  // whose size the read-outs and [Z] use.
  if (!path || !platform::picture::LoadJpeg(*path, scratch1)) return false;
  PasteScaledBitmap(target->Picture(), scratch1, scratch2, width, frame, x, y, blend);
  target->PictureChanged();
  if (delaySeconds > 0) QApplication::processEvents();
  return true;
}

void PasteImageAt(int width, int frame, int delaySeconds, int x, int y, const QString& fileName,
                  PasteBlend blend) {
  PasteImageFile(Form1->Image1, Form1->Image3->Picture(), PasteScratch, width, frame, delaySeconds,
                 x, y, fileName, blend);
}

}  // namespace korvelan_u
