// The packer window's scaling, help text and the printed list of F1.

#include "player/pack1_u.h"

#include "platform/files.h"
#include "platform/form_scaling.h"
#include "platform/print/printer.h"
#include "platform/screen.h"
#include "platform/text.h"

#include <QListWidget>

#include <algorithm>

namespace pack1_u {

double PackScaleFactor(int w, int h, int ppi) {
  if (w <= 0 || h <= 0) return 1.0;
  const double fit = (double(h) / w >= double(PackDesignHeight) / PackDesignWidth)
                         ? double(w) / PackDesignWidth
                         : double(h) / PackDesignHeight;
  double f = fit;
  if (ppi > 0 && ppi != 120) f *= 120.0 / ppi;
  // The font factor undid the shrinking that the classic controls got from their 120-ppi layout
  // at load; our layout is in screen pixels already, so it may only shrink: growing past the
  // screen would push "Weiter zur SHOW" out of reach on every 96-ppi screen.
  return f < fit ? f : fit;
}

QString PackHelpText() {
  return QStringLiteral(
      "PACK und UNPACK von RSD-Dateien\r\n"
      "\r\n"
      "Ressourcen-Datei anlegen:\r\n"
      "Wählen Sie im Dialog den Ordner der Show und darin die Archivdatei (archiv.txt). "
      "Jede Zeile nennt eine Datei, nach einem \";\" folgen ihre Parameter. Alle Dateien aus "
      "archiv.txt werden zusammen mit den übrigen Text-, Bild- und Tondateien des Ordners in "
      "eine Ressourcen-Datei (z.B. show.rsd) gepackt.\r\n"
      "\r\n"
      "Ressourcen-Datei entpacken:\r\n"
      "Alle Dateien der Ressourcen-Datei werden in den SHOW-Ordner extrahiert, dazu eine neue "
      "archiv.txt mit den Seiten der Show.\r\n"
      "\r\n"
      "F1 druckt die Namen der gelesenen Dateien.");
}

void PrintArchivList() {
  auto& dlg = platform::dialogs::Get();
  const QString dir = platform::files::CurrentDir();
  if (!platform::files::FindCaseInsensitive(dir, Pack.ArchivName)) {
    dlg.Message(QStringLiteral("Keine Archiv-Datei \"") + Pack.ArchivName +
                QStringLiteral("\" vorhanden !"));
    return;
  }
  QStringList items;
  if (Form8)
    for (int i = 0; i < Form8->ListBox1->count(); ++i)
      items.append(Form8->ListBox1->item(i)->text());
  platform::print::PrinterCanvas canvas;
  QFont font = canvas.Font();
  font.setPointSize(12);
  canvas.SetFont(font);
  if (!canvas.BeginDoc()) {
    dlg.Box(QStringLiteral("Drucker nicht gefunden"), QStringLiteral("Problem"),
            platform::dialogs::Buttons::Ok, platform::dialogs::Icon::Error);
    return;
  }
  const int lineHeight = std::max(1, canvas.TextHeight(QStringLiteral("Ag")));
  int y = 0;
  for (const QString& line : ArchivListLines(items)) {
    if (y > 0 && y + lineHeight > canvas.PageHeight()) {
      canvas.NewPage();
      y = 0;
    }
    canvas.TextOut(0, y, line);
    y += lineHeight;
  }
  canvas.EndDoc();
}

}  // namespace pack1_u

void TForm8::ScalePackForm() {
  const platform::screen::Metrics m = platform::screen::Get();
  const double f = pack1_u::PackScaleFactor(m.width, m.height, m.pixelsPerInch);
  if (f != 1.0) platform::ScaleControls(this, f);
}
