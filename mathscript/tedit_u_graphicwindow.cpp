// The window side of the script graphic: the drawing layer gets the bitmaps of Form2.Image1 and
// Form1.Image5, and the panels' Visible flags and placement as hooks.

#include "mathscript/core/tedit_u_graphic.h"
#include "mathscript/core/tedit_u_lines.h"
#include "mathscript/tedit_u.h"
#include "mathscript/tedit_u_targets.h"
#include "platform/screen.h"

#include <QObject>

namespace tedit_u {

namespace {

platform::picture::Bitmap* PictureOf(platform::picture::Image* image) {
  return image ? &image->Picture() : nullptr;
}

void Repaint(platform::picture::Image* image) {
  if (image) image->PictureChanged();
}

// The graphic texts' font at start: Arial in the normal graphic size, normal style.
void SetStartFont(platform::picture::Bitmap* picture) {
  if (!picture) return;
  platform::picture::Font& f = picture->Canvas().font;
  f.name = QStringLiteral("Arial");
  f.size = GraphicDraw.GraphFontSize + (GraphicDraw.LargeScreen ? GraphicDraw.LargeFontBonus : 0);
  SetStyle(f, {});
}

}  // namespace

void TakeGraphicFontSettings() {
  GraphicDraw.GraphFontSize = Graphic.GraphFontSize;
  GraphicDraw.LargeFontBonus = Graphic.LargeFontBonus;
  GraphicDraw.GraphicBold = Graphic.GraphicBold;
  GraphicDraw.LargeScreen = platform::screen::Height() >= Graphic.LargeScreenHeight;
}

void InstallGraphicWindow() {
  GraphicDraw.GraphW = Graphic.GraphW;
  GraphicDraw.GraphH = Graphic.GraphH;
  TakeGraphicFontSettings();
  Pictures.graphic = PictureOf(Targets.editor);
  Pictures.mirror = PictureOf(Targets.mirror);
  SetStartFont(Pictures.graphic);
  SetStartFont(Pictures.mirror);
  // The bitmap's address is taken now: while the picture is destroyed it is no Image any more.
  for (platform::picture::Image* image : {Targets.editor.data(), Targets.mirror.data()}) {
    if (!image) continue;
    platform::picture::Bitmap* bitmap = &image->Picture();
    QObject::connect(image, &QObject::destroyed, [bitmap] {
      if (Pictures.graphic == bitmap) Pictures.graphic = nullptr;
      if (Pictures.mirror == bitmap) Pictures.mirror = nullptr;
    });
  }

  // The graphic-shown flag is the editor panel's own Visible flag (the editor window itself is
  // never shown by the player).
  Window.GraphicShown = [] {
    return Targets.editor && Targets.editor->parentWidget() &&
           !Targets.editor->parentWidget()->isHidden();
  };
  Window.ShowGraphic = [] {
    if (!Targets.editor) return;
    Repaint(Targets.editor);
    if (QWidget* panel = Targets.editor->parentWidget()) {
      panel->setVisible(true);
      panel->raise();
    }
  };
  Window.CaptionShown = [] { return Targets.caption && !Targets.caption->isHidden(); };
  Window.ShowCaption = [] {
    if (Targets.caption) Targets.caption->setVisible(true);
  };
  Window.ShowMirror = [] {
    Repaint(Targets.editor);
    platform::picture::Image* m = Targets.mirror;
    if (!m) return;
    m->resize(GraphicDraw.GraphW, GraphicDraw.GraphH);
    m->move(10, 10);
    Repaint(m);
    if (QWidget* panel = m->parentWidget()) {
      panel->resize(m->width() + 20, m->height() + 20);
      panel->setVisible(true);
      panel->raise();
    }
    m->setVisible(true);
  };
  Hooks.DrawDefinedPoint = DrawDefinedPointMark;
}

}  // namespace tedit_u
