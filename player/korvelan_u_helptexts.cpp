// The three help texts of the player: key lines padded to one width between two banner lines
// that name the product, separated by CR.
#include "player/korvelan_u.h"
#include "player/korvelan_u_startup.h"

#include <algorithm>

namespace korvelan_u {

namespace {

// Puts together the player's help texts, each as one string. Every Make function hands its lines
// to Compose, which pads them to a common width and sets a banner above and below. The functions
// read nothing of the running show, so their result does not depend on the page or mode. The key
// names are plain text without a link to the key tables, so a key that changes there needs its
// line changed here too.
const QString kBanner = QStringLiteral("=====  DRAVINOK  =====");

// The width counts characters, not pixels, so the padding lines up exactly only in a font of fixed
// pitch. Callers without a banner of their own get kBanner.
QString Compose(const QStringList& lines, const QString& banner = kBanner) {
  // The banner's length is the lower limit, so short lines are padded up to it: kBanner has 22
  // characters.
  int width = banner.size();
  // The cast gives std::max two arguments of the same type, since size() need not return an int.
  for (const QString& l : lines) width = std::max(width, static_cast<int>(l.size()));
  QStringList all;
  // leftJustified only pads here; nothing is cut, because no line is longer than width.
  all.append(banner.leftJustified(width, QChar(' ')));
  for (const QString& l : lines) all.append(l.leftJustified(width, QChar(' ')));
  all.append(banner.leftJustified(width, QChar(' ')));
  // CR stands between the lines and not after the last: the six lines of MakeAutoShowMessage and
  // two banners make eight lines with seven CRs.
  return all.join(QChar('\r'));
}

}  // namespace

// The longest lines have 37 characters, so each banner gets 15 spaces after its 22. [V] stands in
// both blocks with different meanings; the lower one is the key that VideoBorderKey handles.
QString MakeShowHelpText() {
  return Compose({
      QStringLiteral(" [G]   Sprung zu einem Bild"),
      QStringLiteral(" [>]   Bild vorwärts"),
      QStringLiteral(" [<]   Bild rückwärts"),
      QStringLiteral(" [T]   Optionaler Text ein/aus"),
      QStringLiteral(" [R]   Rotation nach rechts"),
      QStringLiteral(" [L]   Rotation nach links"),
      QStringLiteral(" [D]   Bild/Text drucken"),
      QStringLiteral(" [~]  Slideshow ein/aus"),
      QStringLiteral(" [?]   Hilfstext einblenden"),
      QStringLiteral(" [M]  Interner Media-Player ein/aus"),
      QStringLiteral(" [V]   Voice-Recorder ein/aus"),
      QStringLiteral(" [W]  Originale Bildseite wiederholen"),
      QStringLiteral(" [E]   Show beenden"),
      QStringLiteral(" "),
      QStringLiteral(" [F1]  Bildformat einstellen"),
      QStringLiteral(" [F2]  Bildeigenschaften"),
      QStringLiteral(" [Shift F2] Blendenauswahl"),
      QStringLiteral(" [F3]  Slideshow ein/aus"),
      QStringLiteral(" [Shift F3] Bilddarbietungszeit"),
      QStringLiteral(" [F4]  Untertitel ein/aus"),
      QStringLiteral(" [Shift F4] Navigator ein/aus"),
      QStringLiteral(" (Navigator mit Maus verschiebbar)"),
      QStringLiteral(" [F5]  Hintergrundsound ein/aus"),
      QStringLiteral(" [F6]  Lautstärke regulieren"),
      QStringLiteral(" [F7]  Interner Media-Player ein/aus"),
      QStringLiteral(" [F8]  Externer Player ein/aus"),
      QStringLiteral(" [Alt] Videogröße ändern"),
      QStringLiteral(" [V]   Videorahmen ändern"),
      QStringLiteral(" [#]  Helligkeit/Kontrast ändern"),
      QStringLiteral(" [Z]   Bild vergrößern (Zoom)"),
      QStringLiteral(" [W]  Originale Bildseite wiederholen"),
      QStringLiteral("        (und Zoom aufheben)"),
      QStringLiteral(" "),
      QStringLiteral(" Hinweis: Während Slideshows wird bei"),
      QStringLiteral(" externen Videos mit [>] fortgesetzt!"),
  });
}

// The lines holding one space become blank rows of full width, which set the text off from the
// banners. The longest line has 38 characters, its leading spaces included.
QString MakeAutoShowMessage() {
  return Compose({
      QStringLiteral(" "),
      QStringLiteral("       Slideshow automatisch gestartet"),
      QStringLiteral("       [ > ]  Eine Bildseite weiter"),
      QStringLiteral("       [ T ]  Optionaler Text ein/aus"),
      QStringLiteral("       [ ~ ]  Slideshow unterbrechen"),
      QStringLiteral(" "),
  });
}

// The function keys listed here are the rows of kQuestionKeys: F6, F10, and F10 and F11 with Ctrl,
// which German keyboards label Strg.
QString MakeTextPageHelpText() {
  return Compose({
      QStringLiteral(" "),
      QStringLiteral(" [G]   Sprung zu einer Seite"),
      QStringLiteral(" [>]   Seite vorwärts"),
      QStringLiteral(" [<]   Seite rückwärts"),
      QStringLiteral(" [T]   Optionaler Text ein/aus"),
      QStringLiteral("         oder optionale Grafik ein/aus"),
      QStringLiteral(" [D]   Grafik/Text drucken"),
      QStringLiteral(" [~]   Slideshow ein/aus"),
      QStringLiteral(" [?]    Hilfstext einblenden"),
      QStringLiteral(" [M]   Interner Media-Player ein/aus"),
      QStringLiteral(" [V]   Voice-Recorder ein/aus"),
      QStringLiteral(" [W]  Seite wiederholen"),
      QStringLiteral(" [Z]   Grafik zoomen"),
      QStringLiteral(" [E]   Show beenden"),
      QStringLiteral(" "),
      QStringLiteral(" [F10]  Grafik-Schrift normalisieren"),
      QStringLiteral(" [Strg F10] Grafik-Schrift größer"),
      QStringLiteral(" [Strg F11] Text-Schriftgröße ändern"),
      QStringLiteral(" "),
      QStringLiteral(" [F6]   Lautstärke ändern"),
      QStringLiteral(" "),
  });
}

// Lists the same keys that MathPageTakesKey reserves for an active math page, F1 to F11 and
// Shift+F11, so the two have to stay in step.
QString MakeMathPageHelpText() {
  return Compose(
      {
          QStringLiteral(" "),
          QStringLiteral(" [F1]  Skriptzeile ausführen"),
          QStringLiteral(" [F2]  Mathematik-Editor löschen"),
          QStringLiteral(" [F3]  Ergebniszeilen entfernen"),
          QStringLiteral(" [F4]  Grafik ein/aus"),
          QStringLiteral(" [F5]  Befehlsliste ein/aus"),
          QStringLiteral(" [F6]  Befehlsliste drucken"),
          QStringLiteral(" [F7]  Skript speichern"),
          QStringLiteral(" [F8]  Skript laden"),
          QStringLiteral(" [F9]  Demoskript wählen"),
          QStringLiteral(" [F10] Skript ausführen (Grafik)"),
          QStringLiteral(" [F11] Skript ausführen (Text)"),
          QStringLiteral(" [Shift F11] Beispielskript"),
          QStringLiteral(" "),
      },
      QStringLiteral("=====  TAVORIK  ====="));
}

// Here [F1] is the row of kChessKeys that runs ChessFieldTableKey, not the image format dialog
// that F1 opens in a picture show.
QString MakeChessHelpText() {
  return Compose(
      {
          QStringLiteral(" "),
          QStringLiteral(" [G]   Sprung zu einer Seite"),
          QStringLiteral(" [>]   Seite vorwärts"),
          QStringLiteral(" [<]   Seite rückwärts"),
          QStringLiteral(" [W]  Schachspiel initialisieren"),
          QStringLiteral(" [Z]   Nächster Schachzug"),
          QStringLiteral(" [V]   Zugverzögerung"),
          QStringLiteral(" [D]   Brett drucken, Spiel speichern"),
          QStringLiteral(" [E]   Show beenden"),
          QStringLiteral(" [?]   Hilfstext"),
          QStringLiteral(" Rechte Maustaste: Feld anzeigen"),
          QStringLiteral(" [F1]  Feldtabelle ein/aus"),
          QStringLiteral(" "),
      },
      QStringLiteral("=====  BELMIRO  ====="));
}

}  // namespace korvelan_u
