// The packer window's scaling, help text and the printed list of F1.

#include "player/pack1_u.h"

#include "platform/files.h"
#include "platform/screen.h"

#include <QFontMetrics>
#include <QListWidget>
#include <QPainter>
#include <QPrinter>

#include <cmath>

namespace pack1_u {

double PackScaleFactor(int w, int h, int ppi) {
  if (w <= 0 || h <= 0) return 1.0;
  double f = (double(h) / w >= double(PackDesignHeight) / PackDesignWidth)
                 ? double(w) / PackDesignWidth
                 : double(h) / PackDesignHeight;
  if (ppi > 0 && ppi != 120) f *= 120.0 / ppi;
  return f;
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

void PrintArchivList(QPrinter* printer) {
  auto& dlg = platform::dialogs::Get();
  const QString dir = platform::files::CurrentDir();
  if (!platform::files::FindCaseInsensitive(dir, ArchivName)) {
    dlg.Message(QStringLiteral("Keine Archiv-Datei \"") + ArchivName +
                QStringLiteral("\" vorhanden !"));
    return;
  }
  QStringList items;
  if (Form8)
    for (int i = 0; i < Form8->ListBox1->count(); ++i)
      items.append(Form8->ListBox1->item(i)->text());
  QPrinter fallback(QPrinter::HighResolution);
  QPrinter& p = printer ? *printer : fallback;
  QPainter painter;
  if (!p.isValid() || !painter.begin(&p)) {
    dlg.Box(QStringLiteral("Drucker nicht gefunden"), QStringLiteral("Problem"),
            platform::dialogs::Buttons::Ok, platform::dialogs::Icon::Error);
    return;
  }
  QFont font(QStringLiteral("Arial"));
  font.setPointSize(12);
  painter.setFont(font);
  const int lineHeight = QFontMetrics(font, &p).height();
  const int pageHeight = painter.viewport().height();
  int y = lineHeight;
  for (const QString& line : ArchivListLines(items)) {
    if (y > pageHeight - lineHeight) {
      p.newPage();
      y = lineHeight;
    }
    painter.drawText(0, y, line);
    y += lineHeight;
  }
  painter.end();
}

}  // namespace pack1_u

void TForm8::ScalePackForm() {
  const platform::screen::Metrics m = platform::screen::Get();
  const double f = pack1_u::PackScaleFactor(m.width, m.height, m.pixelsPerInch);
  if (f == 1.0) return;
  auto scaled = [f](int v) { return int(std::nearbyint(v * f)); };
  for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    const QRect g = w->geometry();
    w->setGeometry(scaled(g.x()), scaled(g.y()), scaled(g.width()), scaled(g.height()));
  }
  QFont fnt = font();
  fnt.setPointSizeF(fnt.pointSizeF() * f);
  setFont(fnt);
  resize(scaled(width()), scaled(height()));
}
