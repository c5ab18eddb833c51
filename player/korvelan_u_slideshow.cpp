// The slide show: the tick of Timer1 and its wait-or-advance decision, switching the slide
// show on and off, and the settings dialogs of the interval, the transitions and the image
// format.
#include "player/korvelan_u_slideshow.h"

#include "platform/dialogs.h"
#include "platform/text.h"
#include "player/korvelan_u.h"
#include "player/korvelan_u_media.h"
#include "player/korvelan_u_pagecmd.h"
#include "player/korvelan_u_show.h"
#include "player/korvelan_u_showpage.h"
#include "player/korvelan_u_startup.h"
#include "player/korvelan_u_textpage.h"

namespace korvelan_u {

using platform::text::TextToInt;
using platform::text::Trim;

namespace {

const QChar CR(u'\r');

platform::dialogs::Dialogs& Dlg() { return platform::dialogs::Get(); }

// The integer of an answer within [lo, hi], or nothing.
std::optional<int> AnswerIn(const QString& answer, int lo, int hi) {
  // Both limits are allowed: for 1..9 the answer " 9 " gives 9, while "10", "abc" and an empty
  // answer give nothing.
  const std::optional<int> v = TextToInt(Trim(answer));
  if (!v || *v < lo || *v > hi) return std::nullopt;
  return v;
}

// Step 2 of the tick: the page holds the slide show while its document, sound or video runs.
bool TickWaits() {
  const bool ownSound = Show.SoundOnPage;
  // A document opened by the shell holds the slide show for as long as the page is open, unless
  // the page has its own sound; then the end of that sound decides.
  if (Page.ExternalDocOpen && !Show.PageVideoOn && !ownSound) return true;
  // MediaPlaying is not consulted for the external player, so such a page also waits until it is
  // turned by hand.
  if (Show.ExternalPlayer && (Show.PageSoundOn || Page.ExternalDocOpen) && !ownSound) return true;
  return (ownSound || Show.PageVideoOn) && MediaPlaying();
}

// The shared refusals of the four settings dialogs; true when the dialog may open.
bool SettingsAllowed() {
  // Locked functions are refused with a message, an open document without one.
  if (Show.FunctionsLocked) {
    Dlg().Message(LockedText);
    return false;
  }
  return !Page.ExternalDocOpen;
}

// The speed entry; false (speed unchanged, message shown) for an answer outside 1..9.
bool SpeedEntry(bool keepOverride) {
  const QString answer =
      Dlg().Input(SpeedCaption, QString(), QString::number(Page.TransitionSpeed));
  const std::optional<int> speed = AnswerIn(answer, 1, 9);
  if (!speed) {
    Dlg().Message(SpeedRefusedText);
    return false;
  }
  if (keepOverride) Page.SpeedOverride = Page.TransitionSpeed;
  Page.TransitionSpeed = *speed;
  // A speed without its own number of fade steps keeps the current number.
  Page.FadeSteps = FadeStepsForSpeed(*speed).value_or(Page.FadeSteps);
  return true;
}

// The effect entry: 0..9, anything else 0; 9 picks an effect at random on later page turns.
int EffectEntry() {
  const QString answer =
      Dlg().Input(TransitionCaption, EffectPrompt(), QString::number(Page.TransitionEffect));
  // Answer 9 is stored as RandomTransition with effect 0, so a redraw right after the dialog is a
  // plain cut. Any other answer switches the random choice off, and "12" counts as 0.
  int effect = AnswerIn(answer, 0, 9).value_or(0);
  Show.RandomTransition = effect == 9;
  if (effect == 9) effect = 0;
  Page.TransitionEffect = effect;
  return effect;
}

// Matters only for format 0. Formats 1 and 2 switch transitions on in any case, because
// PicturePage fits a picture into the TransitionW x TransitionH box only with a transition.
enum class FormatZeroTransitions { Keep, SwitchOn };

// The image format entry; false (message shown) for an answer outside 0..2.
bool FormatEntry(FormatZeroTransitions zero) {
  const QString answer = Dlg().Input(FormatCaption, FormatPrompt(), SlideShow.ImageFormatText);
  const std::optional<int> format = AnswerIn(answer, 0, 2);
  if (!format) {
    Dlg().Message(FormatRefusedText);
    return false;
  }
  // Stores the checked number instead of the typed text, so the next dialog offers a clean
  // default.
  SlideShow.ImageFormatText = QString::number(*format);
  Show.ImageFormat = *format;
  Page.EnlargeToFit = *format != 0;
  if (*format == 0) {
    Startup.TransitionW = Startup.StdPageWidth;
    Startup.TransitionH = Startup.StdPageHeight;
    if (zero == FormatZeroTransitions::SwitchOn) Show.TransitionOn = true;
  } else if (*format == 1) {
    Startup.TransitionW = MediumPageWidth;
    Startup.TransitionH = MediumPageHeight;
    Show.TransitionOn = true;
  } else {
    Startup.TransitionW = Startup.ScreenPageSize.width();
    Startup.TransitionH = Startup.ScreenPageSize.height();
    Show.TransitionOn = true;
  }
  return true;
}

// Pads to 35 characters: "  5 = Gleitblende von oben" has 26 and gets 9 spaces. Decoding comes
// first so that an umlaut counts as one character.
QString Padded(const char* line) { return QString::fromUtf8(line).leftJustified(35, u' ') + CR; }

}  // namespace

QString TransitionOnOffPrompt() {
  return QStringLiteral("0 = Bildwechsel ohne Blenden ") + CR +
         QStringLiteral("1 = Bildwechsel mit Blenden  ") + CR + QStringLiteral(" ");
}

QString EffectPrompt() {
  static const char* const kLines[] = {
      "  0 = einfache Schnittblende",   "  1 = Gleitblende von links",
      "  2 = Gleitblende von rechts",   "  3 = Wechselblende links/rechts",
      "  4 = Gleitblende von unten",    "  5 = Gleitblende von oben",
      "  6 = Wechselblende unten/oben", "  7 = doppelte Schwarzblende",
      "  8 = transparente Kreuzblende", "  9 = zufällige Blende"};
  QString prompt;
  for (const char* line : kLines) prompt += Padded(line);
  return prompt + QStringLiteral(" ");
}

QString FormatPrompt() {
  return QStringLiteral(" [0] = Standard-Bildgröße ") + CR +
         QStringLiteral(" [1] = Mittlere Bildgröße ") + CR +
         QStringLiteral(" [2] = Maximale Bildgröße ") + CR + QStringLiteral(" ");
}

QString IntervalPrompt() { return QStringLiteral("der Bilder einer Slideshow") + CR + u' '; }

QString SlideStartPrompt() {
  return QStringLiteral("Automatische Slideshow steuern") + CR +
         QStringLiteral("mit verschiebbarer Navigatorleiste.") + CR + u' ';
}

// Seconds in, milliseconds out: "7" gives 7000. Anything outside 3..10 or not a number falls back
// to the default without a message.
int SlideIntervalFor(const QString& answer) {
  const std::optional<int> s = AnswerIn(answer, 3, 10);
  return s ? *s * 1000 : DefaultSlideInterval;
}

void AskSlideInterval() {
  const QString answer =
      Dlg().Input(IntervalCaption, IntervalPrompt(), QString::number(Page.SlideInterval / 1000));
  Page.SlideInterval = SlideIntervalFor(answer);
  if (Form1) Form1->Timer1->SetInterval(Page.SlideInterval);
}

// Acts on SlideShowOn, which the caller must have changed beforehand. Switching on asks for the
// interval, redraws the current page and only then starts the timer, so the first page gets its
// full time.
void ApplySlideShowState() {
  if (!Form1) return;
  Form1->Panel2->hide();
  if (!Show.SlideShowOn) {
    Form1->Timer1->SetEnabled(false);
    Dlg().Message(SlideStoppedText);
    return;
  }
  if (!Show.ExerciseActive) Show.RepeatQuestion = true;
  Page.SlideInterval =
      SlideIntervalFor(Dlg().Input(IntervalCaption, SlideStartPrompt(), QStringLiteral("5")));
  Page.PageJpegName = Show.PageFiles.value(Show.PageIndex);
  ShowPage();
  // ShowPage may have set the one-second tick for a page with sound; the first page runs on the
  // chosen interval instead.
  Form1->Timer1->SetInterval(Page.SlideInterval);
  Form1->Timer1->SetEnabled(true);
}

void AskAllParameters() {
  if (!SettingsAllowed()) return;
  const QString answer = Dlg().Input(TransitionCaption, TransitionOnOffPrompt(),
                                     Show.TransitionOn ? QStringLiteral("1") : QStringLiteral("0"));
  // Any answer but "1" switches transitions off and returns to the standard format, without
  // redrawing the page.
  if (Trim(answer) != QStringLiteral("1")) {
    Show.ImageFormat = 0;
    Show.TransitionOn = false;
    return;
  }
  Show.TransitionOn = true;
  // Each answer takes effect at once. If the speed or format is refused afterwards, the new effect
  // stays stored, but the page is not redrawn.
  EffectEntry();
  if (!SpeedEntry(false)) return;
  SlideShow.ImageFormatText = QString::number(Show.ImageFormat);
  if (!FormatEntry(FormatZeroTransitions::SwitchOn)) return;
  // Makes the redraw count as the first page with a transition, so Image1 is hidden while it takes
  // on the new box size.
  Show.TransitionDone = false;
  ShowPage();
}

void AskImageFormat() {
  if (!SettingsAllowed()) return;
  if (!FormatEntry(FormatZeroTransitions::Keep)) return;
  // Brings back the effect last chosen in AskTransition, replacing one set by a page's entry. If
  // the redrawn page has transition settings of its own, they apply again.
  Page.TransitionEffect = SlideShow.LastChosenEffect;
  Show.TransitionDone = false;
  ShowPage();
}

void AskTransition() {
  if (!SettingsAllowed()) return;
  // Set before the entries, so transitions stay on even when the speed is refused.
  Show.TransitionOn = true;
  SlideShow.LastChosenEffect = EffectEntry();
  if (!SpeedEntry(false)) return;
  ShowPage();
}

void AskTransitionSpeed() {
  if (!SettingsAllowed()) return;
  // The speed is used only by transitions, so the dialog does not open without them.
  if (!Show.TransitionOn) {
    Dlg().Message(NoTransitionsText);
    return;
  }
  if (!SpeedEntry(true)) return;
  ShowPage();
}

}  // namespace korvelan_u

using namespace korvelan_u;

void TForm1::Timer1Timer() {
  // A tick that still arrives after the slide show was switched off stops the timer and turns no
  // page.
  if (!Show.SlideShowOn) {
    Timer1->SetEnabled(false);
    return;
  }
  // The timer keeps running, so the question is asked again at the next tick.
  if (TickWaits()) return;
  if (Show.BackSoundPresent && !MediaPlaying()) PlayMedia(PageCommands.BackSoundName);
  if (Show.TextPageShown) {
    // The text page goes before the turn, because ShowPage may open one for the next page and set
    // the flag anew.
    HideTextPage();
    Show.TextPageShown = false;
  }
  Show.PageIndex = NextPageIndex(Show.PageIndex, Show.PageCount);
  // Needs the new PageIndex, since the choice of effect depends on it. Transition settings in the
  // new page's entry are read later, in ShowPage, and win over the random effect.
  RandomPageEffect();
  // The resets of every other page turn: a graded page must not lock grading on later pages.
  ClearSidePanelAndFlags();
  ShowPage();
}
