// The brightness and contrast panel Panel2 and the saving of the adjusted picture.
#include "formula/ftools_u.h"
#include "platform/click_label.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/picture/jpeg.h"
#include "platform/text.h"
#include "player/korvelan_u.h"
#include "player/korvelan_u_effects.h"
#include "player/korvelan_u_show.h"
#include "player/korvelan_u_showpage.h"

#include <QEvent>
#include <QLabel>
#include <QPalette>

#include <functional>

namespace korvelan_u {

namespace {

QLabel* PanelLabel(QWidget* panel, const char* name, const QString& text, int left, int top,
                   std::function<void()> onClick = {}) {
  const bool clickable = static_cast<bool>(onClick);
  QLabel* l = clickable ? new platform::ClickLabel(text, panel, std::move(onClick),
                                                   platform::ClickButtons::Any)
                        : new QLabel(text, panel);
  if (name) l->setObjectName(QString::fromLatin1(name));
  l->move(left, top);
  l->adjustSize();
  if (clickable) l->setCursor(Qt::PointingHandCursor);
  return l;
}

using platform::text::Quoted;

// The picture may be written back only on a picture page that shows its own file: not after a
// jump to another picture, not on a title, blank or document page.
std::optional<QString> SavablePicturePath() {
  if (!Show.ShowActive || Page.NoPicturePage || Page.ExternalDocOpen ||
      !Page.LinkedPictureName.isEmpty())
    return std::nullopt;
  if (Page.PageJpegName.isEmpty() || Page.PageJpegName != Page.PageFileName ||
      !Page.PageJpegName.contains(QStringLiteral(".jpg")))
    return std::nullopt;
  if (!Form1 || !Form1->Image1 || Form1->Image1->Picture().Empty()) return std::nullopt;
  return FindInShowFolder(Page.PageJpegName);
}

// Writes the page picture as a copy into DATACOPY; the line that tells where, or that it failed.
QString SaveCopyOfEditedJpeg() {
  const QString dir = ftools_u::Folders.DataCopyDir;
  const QString name = platform::files::ExtractFileName(Page.PageJpegName);
  if (dir.isEmpty() || !platform::files::IsSafeDataName(name)) return CopyNotSavedText;
  if (!platform::files::DirectoryExists(dir)) platform::files::ForceDirectories(dir);
  const QString copy = platform::files::JoinPath(dir, name);
  if (!platform::picture::SaveJpeg(copy, Page.PageJpeg, platform::picture::kJpegSaveQuality))
    return CopyNotSavedText;
  return CopySavedText + copy;
}

}  // namespace

void SaveEditedJpeg() {
  namespace dialogs = platform::dialogs;
  const std::optional<QString> path = SavablePicturePath();
  if (!path) {
    dialogs::Get().Message(LockedText);
    return;
  }
  if (!dialogs::Get().Question(Quoted(Page.PageJpegName) + SaveQuestionTail)) return;
  Page.PageJpeg = Form1->Image1->Picture();
  Page.PageJpegSize = {Page.PageJpeg.Width(), Page.PageJpeg.Height()};
  QString error;
  if (!platform::picture::SaveJpeg(*path, Page.PageJpeg, platform::picture::kJpegSaveQuality,
                                   &error)) {
    dialogs::Get().Box(error, QString(), dialogs::Buttons::Ok, dialogs::Icon::Error);
    return;
  }
  // The show folder is emptied at the end of the show: the edited picture is also kept as a
  // copy in the data root's copy folder, and the message says where.
  dialogs::Get().Message(QStringLiteral(" ") + Quoted(Page.PageJpegName) + SavedTail + QChar('\r') +
                         SaveCopyOfEditedJpeg());
}

}  // namespace korvelan_u

using namespace korvelan_u;

void TForm1::BuildEffectControls() {
  // The panel has colours of its own: it must not take the black of the window during a show,
  // which would leave its black labels unreadable.
  QPalette pal = Panel2->palette();
  pal.setColor(QPalette::Window, PanelColour);
  pal.setColor(QPalette::WindowText, Qt::black);
  Panel2->setPalette(pal);
  Panel2->setAutoFillBackground(true);
  PanelLabel(Panel2, nullptr, QStringLiteral("Helligkeit:"), 8, 8);
  Label14 = PanelLabel(Panel2, "Label14", QStringLiteral("0"), 80, 8);
  Label15 =
      PanelLabel(Panel2, "Label15", QStringLiteral("[<+>]"), 110, 8, [this] { Label15Click(); });
  Label16 =
      PanelLabel(Panel2, "Label16", QStringLiteral("[<->]"), 160, 8, [this] { Label16Click(); });
  PanelLabel(Panel2, nullptr, QStringLiteral("Kontrast:"), 8, 32);
  Label18 = PanelLabel(Panel2, "Label18", QStringLiteral("0"), 80, 32);
  Label19 =
      PanelLabel(Panel2, "Label19", QStringLiteral("[<+>]"), 110, 32, [this] { Label19Click(); });
  Label20 =
      PanelLabel(Panel2, "Label20", QStringLiteral("[<->]"), 160, 32, [this] { Label20Click(); });
  Label21 = PanelLabel(Panel2, "Label21", QStringLiteral("[Speichern]"), 8, 60,
                       [this] { Label21Click(); });
  Label22 =
      PanelLabel(Panel2, "Label22", QStringLiteral("[Exit]"), 160, 60, [this] { Label22Click(); });
}

void TForm1::Label15Click() {
  Label14->setText(QString::number(++Effects.Brightness));
  AdjustImagePixels(Image1, false, false, 0, BrightnessStep, BrightnessStep, BrightnessStep);
}

void TForm1::Label16Click() {
  Label14->setText(QString::number(--Effects.Brightness));
  AdjustImagePixels(Image1, false, false, 0, -BrightnessStep, -BrightnessStep, -BrightnessStep);
}

void TForm1::Label19Click() {
  Label18->setText(QString::number(++Effects.Contrast));
  AdjustImagePixels(Image1, false, false, BrightnessStep, 0, 0, 0);
}

void TForm1::Label20Click() {
  Label18->setText(QString::number(--Effects.Contrast));
  AdjustImagePixels(Image1, false, false, -BrightnessStep, 0, 0, 0);
}

void TForm1::Label21Click() {
  if (Show.ShowActive) SaveEditedJpeg();
}

void TForm1::Label22Click() {
  Label14->setText(QStringLiteral("0"));
  Label18->setText(QStringLiteral("0"));
  Panel2->hide();
}
