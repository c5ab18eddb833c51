// Saving the script graphic as a JPEG picture.

#include "mathscript/tedit_u_graphicsave.h"

#include "mathscript/core/tedit_u_folders.h"
#include "mathscript/core/tedit_u_graphic.h"
#include "mathscript/tedit_u.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/picture/jpeg.h"

namespace tedit_u {

namespace {
inline const QString PicPrefix = QStringLiteral("pic");
}  // namespace

void SaveGraphicAsJpeg() {
  // A copy, so the separator added below changes neither StartFolder nor CurrentFolder, unlike in
  // LoadPictureIntoGraphic.
  QString folder = platform::files::DirectoryExists(StartEnv.StartFolder) ? StartEnv.StartFolder
                                                                          : Editor.CurrentFolder;
  if (!folder.endsWith(QChar('\\')) && !folder.endsWith(QChar('/'))) folder += QChar('/');
  platform::dialogs::FileDialogRequest req;
  req.startDir = folder;
  // With PicCounter at 3 and the folder "C:/Work/" the proposed name is "C:/Work/pic3".
  req.fileName = folder + PicPrefix + QString::number(GraphicDraw.PicCounter);
  req.filter = QStringLiteral("JPG-Dateien (*.jpg)");
  req.defaultExt = QStringLiteral("jpg");
  const std::optional<QString> chosen = platform::dialogs::Get().SaveFile(req);
  if (!chosen) return;
  // Tested from left to right: a missing or empty graphic counts as a failure before SaveJpeg is
  // called.
  const bool saved = Pictures.graphic && !Pictures.graphic->Empty() &&
                     platform::picture::SaveJpeg(*chosen, *Pictures.graphic, 100);
  if (!saved) {
    platform::dialogs::Get().Box(QStringLiteral("Daten-Fehler"), QStringLiteral("Problem"),
                                 platform::dialogs::Buttons::Ok, platform::dialogs::Icon::Error);
    return;
  }
  // Reached after a successful save only, so a cancelled dialog proposes the same number again
  // next time.
  ++GraphicDraw.PicCounter;
}

}  // namespace tedit_u
