#pragma once
// The slide show and its settings dialogs: the tick of Timer1 that turns pages by itself
// (waiting for page sounds and videos, stopping at document pages), and the input boxes of the
// slide interval, the transition effect and speed and the image format.

#include <QString>

namespace korvelan_u {

inline const QString SlideStoppedText = QStringLiteral("Slideshow angehalten .....");
inline const QString SpeedRefusedText =
    QStringLiteral("Abbruch: Blenden-Geschwindigkeit NICHT verändert !");
inline const QString FormatRefusedText = QStringLiteral("Abbruch: Ungültige Bildbreite !");
inline const QString NoTransitionsText =
    QStringLiteral("Abbruch, weil keine Blenden eingestellt sind !");
inline const QString TransitionCaption = QStringLiteral("Bildwechsel");
inline const QString SpeedCaption = QStringLiteral("Blenden-Geschwindikeit (1 bis 9)");
inline const QString FormatCaption = QStringLiteral("Bildformat");
inline const QString IntervalCaption = QStringLiteral("Darbietungszeit (3 bis 10 Sekunden)");
inline constexpr int MediumPageWidth = 800, MediumPageHeight = 600;
inline constexpr int DefaultSlideInterval = 5000;

// The prompts of the dialogs.
QString TransitionOnOffPrompt();
QString EffectPrompt();
QString FormatPrompt();
QString IntervalPrompt();
QString SlideStartPrompt();

struct SlideShowState {
  // The effect last entered in the transition dialog.
  int LastChosenEffect = 0;
  // The answer of the last valid image format entry.
  QString ImageFormatText = QStringLiteral("0");
};
inline SlideShowState SlideShow;

// The slide interval of an interval answer: 3..10 seconds, anything else 5 seconds.
int SlideIntervalFor(const QString& answer);

void AskSlideInterval();
void AskAllParameters();
void AskImageFormat();
void AskTransition();
void AskTransitionSpeed();
void ApplySlideShowState();

}  // namespace korvelan_u
