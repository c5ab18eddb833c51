#pragma once
// The keys of the player's main window: TForm1::FormKeyUp looks a released key up in the key
// table of player/korvelan_u_keys.cpp (one table for chess shows, one for question shows, one
// for all other shows).
//
// A key acts on its release, with the modifiers it was pressed with: the key preview remembers
// each pressed key (by its physical key where the platform reports one) together with the
// modifiers held at the press, so a modifier let go before the key still counts. "#" is matched
// by its character at the press and by the physical key that carries "#" on a German keyboard.

#include <QString>
#include <Qt>

class TForm1;

namespace korvelan_u {

// The physical key (X11 key code) left of Enter on an ISO keyboard: "#" on a German keyboard.
inline constexpr quint32 kNumberSignScanCode = 51;

inline const QString VideoSizeAltText = QStringLiteral("Alternative, interne Videogröße");
inline const QString VideoSizeOriginalText = QStringLiteral("Originale, interne Videogröße");
inline const QString VideoBorderOnText = QStringLiteral("Interner Videoplayer MIT Rahmen");
inline const QString VideoBorderOffText = QStringLiteral("Interner Videoplayer OHNE Rahmen");
inline const QString TransitionsOffF2Text = QStringLiteral("Zuerst Blenden [F2] ausschalten ...");
inline const QString ShowStopFirstText = QStringLiteral("Zuerst die Show mit [~] anhalten ...");
inline const QString CaptionsOnText =
    QStringLiteral("Ab nächstem Bild sind etwaige Untertitel eingeblendet !");
inline const QString CaptionsOffText =
    QStringLiteral("Ab nächstem Bild sind etwaige Untertitel ausgeblendet !");
inline const QString BackSoundOnText = QStringLiteral("Etwaige Hintergrundmusik eingeschaltet !");
inline const QString BackSoundOffText = QStringLiteral("Etwaige Hintergrundmusik ausgeschaltet !");
inline const QString ExternalPlayerOnText =
    QStringLiteral("EXTERNER Mediaplayer eingeschaltet\rnur für Video-Dateien.");
inline const QString ExternalPlayerOffText =
    QStringLiteral("INTERNER Mediaplayer eingeschaltet\rnur für MP3-Dateien und WMV-Dateien.");
inline const QString GraphicFontNormalText = QStringLiteral("Grafik-Fontsize normal !");
inline const QString GraphicFontLargerText = QStringLiteral("Grafik-Fontsize größer !");
inline const QString WipeFactorCaption = QStringLiteral(" Blenden-Beschleunigung ");
inline const QString WipeFactorPrompt = QStringLiteral(" 1,2,3 (Standard = 1) ");

struct KeysState {
  // F5 stopped the background sound.
  bool BackSoundStopped = false;
};
inline KeysState Keys;

// The keys an active math page takes for itself while its text has the focus (plain F1 .. F11
// and Shift+F11, while Page.MathPageKeysActive is set): the window's table leaves them alone.
bool MathPageTakesKey(int key, Qt::KeyboardModifiers shift);

// Makes `form` see the key releases of all its controls before they do (FormKeyUp), with the
// modifiers of the press.
void InstallKeyPreview(TForm1* form);

// F6: the desktop's volume control.
void StartVolumeControl();
// F7 and [M]: the internal media player panel Panel3 shown or hidden.
void ToggleMediaPanel();

}  // namespace korvelan_u
