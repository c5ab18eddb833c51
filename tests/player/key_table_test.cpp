// The key table of the main window as a table: each key with and without modifiers in a picture
// show, a question show and a chess show; the refusals and messages; the keys as the keyboard
// sends them (the modifiers of the press, "#" by its character and by its physical key,
// auto-repeat); the keys an active math page takes; Enter on a focused button.
#include "formula/wtools_u.h"
#include "mathscript/core/tedit_u_graphic.h"
#include "mathscript/tedit_u.h"
#include "platform/files.h"
#include "platform/text.h"
#include "player/korvelan_u.h"
#include "player/korvelan_u_chess.h"
#include "player/korvelan_u_effects.h"
#include "player/korvelan_u_keys.h"
#include "player/korvelan_u_media.h"
#include "player/korvelan_u_pagecmd.h"
#include "player/korvelan_u_show.h"
#include "player/korvelan_u_showpage.h"
#include "player/korvelan_u_slideshow.h"
#include "tests/player/show_support.h"
#include "tests/player/textpage_support.h"
#include "tests/support/test_support.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

#include <gtest/gtest.h>

using namespace korvelan_u;
using showtest::Counter;
using showtest::JpegBytes;
using showtest::ShowScope;
namespace pic = platform::picture;

namespace {

// Each picture is 400 x 300, the size the F9 test later expects in its box text. The three names
// are also the page order, so a counter reads "n/3" and c.jpg is the last page.
std::vector<showtest::SourceFile> ThreePictures() {
  return {{"a.jpg", JpegBytes(400, 300, pic::colors::Red)},
          {"b.jpg", JpegBytes(400, 300, pic::colors::Blue)},
          {"c.jpg", JpegBytes(400, 300, pic::colors::Lime)}};
}

// A running show of plain pictures. The constructor builds the archive and presses Start, so a
// test begins on page 1 of 3. A constructor cannot stop the test body by an ASSERT, so several
// tests check Show.ShowActive first.
struct PictureShow {
  ShowScope s;
  PictureShow() {
    s.BuildArchive({"a.jpg", "b.jpg", "c.jpg"}, ThreePictures());
    s.PressStart();
  }
};

// The same pictures plus asktext.rtf. That one extra file separates the two kinds of show: with it
// Show.AskFilePresent is true and the key table is a different one.
struct QuestionShow {
  ShowScope s;
  QuestionShow() {
    s.BuildArchive({"a.jpg", "b.jpg", "c.jpg"},
                   {{"a.jpg", JpegBytes(400, 300, pic::colors::Red)},
                    {"b.jpg", JpegBytes(400, 300, pic::colors::Blue)},
                    {"c.jpg", JpegBytes(400, 300, pic::colors::Lime)},
                    {"asktext.rtf", texttest::Rtf({"#1", "Erste Frage", "#2", "Zweite", "#0"})}});
    s.PressStart();
  }
};

// The key as the keyboard sends it to the focused control: press and release with the given
// modifiers, the physical key and the character at each.
struct KeyStroke {
  int key;
  // The modifiers held at this event. Press and release are two separate KeyStroke values, so a
  // test can let a modifier go between them.
  Qt::KeyboardModifiers mods;
  // 0 stands for an event without a physical key; the press and the release are then paired by
  // their key code.
  quint32 scanCode;
  QString text;
};

// Looked up again for each event, so if a press moves the focus, the release goes to the new
// control, as it would from a keyboard.
QWidget* Focused() {
  QWidget* w = QApplication::focusWidget();
  // A missing focus widget, or one in another window, falls back to the scroll box, so the event
  // ends in the main window in either case. The cast gives both branches the same pointer type.
  return w && w->window() == Form1 ? w : static_cast<QWidget*>(Form1->ScrollBox1);
}

void Send(QEvent::Type type, const KeyStroke& k, bool autoRepeat = false) {
  // The two zeros are the native virtual key and the native modifiers. Only the scan code, the
  // character and the Qt modifiers differ between the tests.
  QKeyEvent e(type, k.key, k.mods, k.scanCode, 0, 0, k.text, autoRepeat);
  // sendEvent delivers synchronously, so the window has handled the key when Send returns and the
  // event may live on the stack.
  QApplication::sendEvent(Focused(), &e);
}

// A full press and release with equal modifiers and no scan code or character. Tests that call
// FormKeyUp directly skip the press and thus the pairing of the two events.
void Stroke(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  Send(QEvent::KeyPress, {key, mods, 0, QString()});
  Send(QEvent::KeyRelease, {key, mods, 0, QString()});
}

// Taken before a key, the count is also the index of the first box that key opens; NewBox relies
// on this.
size_t Records(ShowScope& s) { return s.dialogs().records.size(); }

// What the last box after `before` said (kind, caption and text), or "" when none came.
QString NewBox(ShowScope& s, size_t before) {
  // Guards the index below: with 4 records before and still 4 now, records[4] does not exist and
  // the answer is "".
  if (s.dialogs().records.size() <= before) return QString();
  const auto& r = s.dialogs().records[before];
  // An empty caption leaves two bars side by side, as in "message||Grafik-Fontsize normal !".
  return r.kind + QStringLiteral("|") + r.caption + QStringLiteral("|") + r.text;
}

// One row of a key table test: the key, its modifiers, and the first box it opens ("kind|caption|
// text"; a row ending in "|" gives only the start of it; "" for no box).
struct KeyCase {
  int key;
  Qt::KeyboardModifiers mods;
  const char* box;
  const char* why;
};

// Runs one row through FormKeyUp and compares the first new box only. The effects of the key stay
// in place, so the following row starts from the state this one leaves.
void CheckKeyCase(ShowScope& s, const KeyCase& c) {
  const size_t before = Records(s);
  Form1->FormKeyUp(c.key, c.mods);
  const QString box = NewBox(s, before);
  // "input|Bildformat|" ends in a bar, so only the start is compared. "" does not, so it takes the
  // exact comparison, and a box that opens unexpectedly fails the row instead of matching an empty
  // start.
  if (QByteArray(c.box).endsWith('|'))
    EXPECT_TRUE(box.startsWith(QString::fromUtf8(c.box))) << c.why << ": " << box.toStdString();
  else
    EXPECT_EQ(box, QString::fromUtf8(c.box)) << c.why;
  // A row that ended the show would make the rows after it meaningless, since keys open no boxes
  // without a show.
  EXPECT_TRUE(Show.ShowActive) << c.why;
}

}  // namespace

// --- the table, key by key -----------------------------------------------------------------------

TEST(KeyTable, PictureShowEachKeyWithAndWithoutModifiers) {
  PictureShow p;
  ASSERT_TRUE(Show.ShowActive);
  ASSERT_FALSE(Show.AskFilePresent);
  const Qt::KeyboardModifiers none = Qt::NoModifier, ctrl = Qt::ControlModifier,
                              shift = Qt::ShiftModifier, alt = Qt::AltModifier,
                              ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
  // The order of the rows matters because they share one show. F4, F8, Alt and V are toggles that
  // appear in pairs, and the second row of a pair expects the text for switching back. Moving or
  // removing one row of a pair changes what the other must say.
  const KeyCase cases[] = {
      {Qt::Key_F1, none, "input|Bildformat|", "plain F1: the image format"},
      {Qt::Key_F1, alt, "input|Bildformat|", "Alt+F1 counts as plain"},
      {Qt::Key_F1, ctrlShift, "input|Bildformat|", "Ctrl+Shift+F1 counts as plain"},
      {Qt::Key_F2, none, "input|Bildwechsel|", "plain F2: all parameters"},
      {Qt::Key_F2, shift, "input|Bildwechsel|", "Shift+F2: the transition"},
      {Qt::Key_F3, shift, "input|Darbietungszeit (3 bis 10 Sekunden)|", "Shift+F3: interval"},
      {Qt::Key_F4, none, "message||Ab nächstem Bild sind etwaige Untertitel ausgeblendet !",
       "plain F4: captions off"},
      {Qt::Key_F4, none, "message||Ab nächstem Bild sind etwaige Untertitel eingeblendet !",
       "and on again"},
      {Qt::Key_F4, ctrl, "", "Ctrl+F4 has no row"},
      {Qt::Key_F5, none, "", "no background sound in this show"},
      {Qt::Key_F7, none, "", "no page sound: no media panel"},
      {Qt::Key_F8, none, "message||EXTERNER Mediaplayer eingeschaltet\rnur für Video-Dateien.",
       "F8 on"},
      {Qt::Key_F8, none,
       "message||INTERNER Mediaplayer eingeschaltet\rnur für MP3-Dateien und WMV-Dateien.",
       "F8 off"},
      {Qt::Key_F8, shift, "", "Shift+F8 has no row"},
      {Qt::Key_F10, none, "", "F10 does nothing in picture shows"},
      {Qt::Key_F10, ctrl, "", "Ctrl+F10 neither"},
      {Qt::Key_F12, none, "", "F12 does nothing"},
      {Qt::Key_F11, none, "", "plain F11 does nothing"},
      {Qt::Key_F11, shift, "input| Zoomzeit eingeben (Millisekunden) | 0 bis 1000 (Standard = 10) ",
       "Shift+F11: the zoom time"},
      {Qt::Key_F11, ctrl, "input| Blenden-Beschleunigung | 1,2,3 (Standard = 1) ",
       "Ctrl+F11: the wipe factor"},
      {Qt::Key_Alt, none, "message||Originale, interne Videogröße", "Alt: size mode 2 -> 1"},
      {Qt::Key_Alt, alt, "message||Alternative, interne Videogröße", "Alt again: 1 -> 2"},
      {Qt::Key_V, none, "message||Interner Videoplayer MIT Rahmen", "V: border on"},
      {Qt::Key_V, shift, "message||Interner Videoplayer OHNE Rahmen", "V with any modifiers"},
  };
  for (const KeyCase& c : cases) CheckKeyCase(p.s, c);
  // The toggles were pressed in pairs, so the settings are back where they began: the size mode
  // went 2 to 1 to 2, and the border on and off again.
  EXPECT_EQ(Show.VideoSizeMode, 2);
  EXPECT_FALSE(Show.VideoBorder);
  EXPECT_FALSE(Show.ExternalPlayer);
  EXPECT_TRUE(Show.CaptionsOn);
}

TEST(KeyTable, PictureShowKeysThatChangeTheWindow) {
  PictureShow p;
  ASSERT_TRUE(Show.ShowActive);
  // Shift+F1: the picture at full size and fitted again.
  const bool larger = Show.ImageLarger;
  Form1->FormKeyUp(Qt::Key_F1, Qt::ShiftModifier);
  // Compared with the value read before the key, not with a fixed true or false, so the test holds
  // from either starting state.
  EXPECT_NE(Show.ImageLarger, larger);
  // The flag alone would not show that the window followed it; the image control has to carry the
  // same setting.
  EXPECT_EQ(Form1->Image1->Stretch(), Show.ImageLarger);
  Form1->FormKeyUp(Qt::Key_F1, Qt::ShiftModifier);
  EXPECT_EQ(Show.ImageLarger, larger);
  // Shift+F4: the toolbar away and back.
  Form1->FormKeyUp(Qt::Key_F4, Qt::ShiftModifier);
  EXPECT_TRUE(Form1->Panel1->isHidden());
  Form1->FormKeyUp(Qt::Key_F4, Qt::ShiftModifier);
  EXPECT_FALSE(Form1->Panel1->isHidden());
  // Ctrl+H borderless, Ctrl+T framed.
  Form1->FormKeyUp(Qt::Key_T, Qt::ControlModifier);
  // The frame comes first so that the Ctrl+H check below sees the borderless flag change from off
  // to on, not just a state that was there already.
  EXPECT_FALSE(Form1->windowFlags().testFlag(Qt::FramelessWindowHint));
  Form1->FormKeyUp(Qt::Key_H, Qt::ControlModifier);
  EXPECT_TRUE(Form1->windowFlags().testFlag(Qt::FramelessWindowHint));
  // Ctrl+F1 forward, Ctrl+F2 back.
  Form1->FormKeyUp(Qt::Key_F1, Qt::ControlModifier);
  EXPECT_EQ(Counter(), "2/3");
  Form1->FormKeyUp(Qt::Key_F2, Qt::ControlModifier);
  EXPECT_EQ(Counter(), "1/3");
}

TEST(KeyTable, QuestionShowOnlyItsOwnKeys) {
  QuestionShow q;
  ASSERT_TRUE(Show.ShowActive);
  ASSERT_TRUE(Show.AskFilePresent);
  const int page = Show.PageIndex;
  // Three rows open a box. The others name keys that do something in a picture show or are refused
  // here, and they expect silence.
  const KeyCase cases[] = {
      {Qt::Key_F10, Qt::NoModifier, "message||Grafik-Fontsize normal !", "plain F10"},
      {Qt::Key_F10, Qt::ControlModifier, "message||Grafik-Fontsize größer !", "Ctrl+F10"},
      {Qt::Key_F11, Qt::ControlModifier, "input|Schriftgrößen-Änderung|", "Ctrl+F11"},
      {Qt::Key_F1, Qt::NoModifier, "", "F1 has no row here"},
      {Qt::Key_F1, Qt::ControlModifier, "", "nor Ctrl+F1"},
      {Qt::Key_F2, Qt::NoModifier, "", "nor F2"},
      {Qt::Key_F3, Qt::NoModifier, "", "nor F3"},
      {Qt::Key_F4, Qt::NoModifier, "", "nor F4"},
      {Qt::Key_F8, Qt::NoModifier, "", "nor F8"},
      {Qt::Key_F9, Qt::NoModifier, "", "nor F9"},
      {Qt::Key_F11, Qt::ShiftModifier, "", "nor Shift+F11"},
      {Qt::Key_NumberSign, Qt::NoModifier, "", "nor #"},
      {Qt::Key_Escape, Qt::NoModifier, "", "Esc does not close a question show"},
  };
  for (const KeyCase& c : cases) {
    CheckKeyCase(q.s, c);
    // An empty box is not enough for a key such as Ctrl+F1, which turns the page in a picture show
    // without opening one. The unchanged page index proves that it was ignored.
    EXPECT_EQ(Show.PageIndex, page) << c.why;
  }
  // "#" toggles a panel and opens no box, so CheckKeyCase cannot see it. It occurs once in the
  // table, so a hidden panel means that it had no effect.
  EXPECT_TRUE(Form1->Panel2->isHidden()) << "# did not open the brightness panel";
}

TEST(KeyTable, QuestionShowF10SetsTheGraphicFont) {
  QuestionShow q;
  // Ctrl+F10 comes first to move the values to 512 and 4; plain F10 then has a change to undo,
  // back to 1024 and 2.
  Form1->FormKeyUp(Qt::Key_F10, Qt::ControlModifier);
  EXPECT_EQ(tedit_u::Graphic.LargeScreenHeight, 512);
  EXPECT_EQ(tedit_u::Graphic.LargeFontBonus, 4);
  // Graphic and GraphicDraw are separate objects, so a change to the first has to be checked in
  // the second as well.
  EXPECT_EQ(tedit_u::GraphicDraw.LargeFontBonus, 4) << "the script graphic takes them";
  EXPECT_TRUE(tedit_u::GraphicDraw.LargeScreen) << "the 1024 high screen counts as large";
  Form1->FormKeyUp(Qt::Key_F10, Qt::NoModifier);
  EXPECT_EQ(tedit_u::Graphic.LargeScreenHeight, 1024);
  EXPECT_EQ(tedit_u::Graphic.LargeFontBonus, 2);
}

TEST(KeyTable, EscInAQuestionShowDoesNothingInAPictureShowReturnsToTheStart) {
  {
    // The inner block ends this show before the picture show is built, so the two never exist side
    // by side.
    QuestionShow q;
    ASSERT_TRUE(Show.ShowActive);
    Stroke(Qt::Key_Escape);
    EXPECT_TRUE(Show.ShowActive);
    // Button1 is hidden while a show runs, which makes its visibility the sign for the start
    // screen in both halves of this test.
    EXPECT_TRUE(Form1->Button1->isHidden());
  }
  PictureShow p;
  ASSERT_TRUE(Show.ShowActive);
  Stroke(Qt::Key_Escape);
  EXPECT_FALSE(Show.ShowActive);
  EXPECT_FALSE(Form1->Button1->isHidden()) << "the start screen";
}

TEST(KeyTable, NothingWithoutAShow) {
  // No archive is built and Start is not pressed, so the keys below meet a window without a show.
  ShowScope s;
  const size_t before = Records(s);
  for (int key : {int(Qt::Key_F1), int(Qt::Key_F2), int(Qt::Key_F4), int(Qt::Key_F8),
                  int(Qt::Key_F9), int(Qt::Key_NumberSign)})
    Form1->FormKeyUp(key, Qt::NoModifier);
  EXPECT_EQ(Records(s), before);
}

// --- refusals ------------------------------------------------------------------------------------

TEST(KeyTable, RefusalsInTheirOrder) {
  PictureShow p;
  ASSERT_TRUE(Show.ShowActive);
  struct Case {
    // A lambda without captures converts to this plain function pointer. It can therefore change
    // only global state such as Show and Page, which the loop resets after each row.
    void (*set)();
    int key;
    Qt::KeyboardModifiers mods;
    const char* message;  // "" when nothing is shown
    const char* why;
  };
  // Each row sets just the state that should cause the refusal. The Ctrl+F1 row sets two flags
  // because the request to grade first needs an exam and an active exercise together.
  const Case cases[] = {
      {[] { Show.FunctionsLocked = true; }, Qt::Key_F1, Qt::ShiftModifier, "Funktion gesperrt !",
       "Shift+F1 locked"},
      {[] { Show.TransitionOn = true; }, Qt::Key_F1, Qt::ShiftModifier,
       "Zuerst Blenden [F2] ausschalten ...", "Shift+F1 with transitions"},
      {[] { Show.SlideShowOn = true; }, Qt::Key_F1, Qt::ShiftModifier,
       "Zuerst die Show mit [~] anhalten ...", "Shift+F1 in a slide show"},
      {[] { Show.FunctionsLocked = true; }, Qt::Key_F3, Qt::ShiftModifier, "Funktion gesperrt !",
       "Shift+F3 locked"},
      {[] { Show.FunctionsLocked = true; }, Qt::Key_F4, Qt::NoModifier, "Funktion gesperrt !",
       "F4 locked"},
      {[] { Show.FunctionsLocked = true; }, Qt::Key_F4, Qt::ShiftModifier, "Funktion gesperrt !",
       "Shift+F4 locked"},
      {[] { Show.AtMark = true; }, Qt::Key_F3, Qt::NoModifier, "Funktion gesperrt !",
       "F3 at a question mark"},
      {[] { Show.ExerciseActive = true; }, Qt::Key_F3, Qt::NoModifier, "Funktion gesperrt !",
       "F3 with an exercise"},
      {[] { Show.SearchMode = true; }, Qt::Key_F3, Qt::NoModifier, "Funktion gesperrt !",
       "F3 in a search show"},
      {[] { Show.FunctionsLocked = true; }, Qt::Key_F3, Qt::NoModifier, "Funktion gesperrt !",
       "F3 locked, no automatic slide show"},
      {[] { Page.CommandPending = true; }, Qt::Key_F3, Qt::NoModifier, "Funktion gesperrt !",
       "F3 while busy"},
      {[] { Show.ExamMode = true; }, Qt::Key_F9, Qt::NoModifier,
       "Im \"Prüfungsmodus\" ist nur Vorwärtsblättern [>] möglich!", "F9 in an exam"},
      {[] { Show.SlideShowOn = true; }, Qt::Key_F9, Qt::NoModifier,
       "Zuerst die Slideshow mit [~] anhalten ...", "F9 in a slide show"},
      {[] { Page.AnimPending = true; }, Qt::Key_F9, Qt::NoModifier, "", "F9 busy: nothing"},
      {[] { Page.ExternalDocOpen = true; }, Qt::Key_F9, Qt::NoModifier, "",
       "F9 on a document: nothing"},
      {[] { Show.PlotOpen = true; }, Qt::Key_F9, Qt::NoModifier, "Funktion gesperrt !",
       "F9 with a plot"},
      {[] { Show.SearchMode = true; }, Qt::Key_F9, Qt::NoModifier, "Funktion gesperrt !",
       "F9 in a search show"},
      {[] { Show.AskFreeMode = Show.NormalMode = false; }, Qt::Key_F9, Qt::NoModifier,
       "Funktion gesperrt !", "F9 neither free nor normal"},
      {[] { Show.ExamMode = Show.ExerciseActive = true; }, Qt::Key_F1, Qt::ControlModifier,
       "Zuerst <<Bewerten>> ausführen!", "Ctrl+F1 before grading"},
      {[] { Show.ExamMode = true; }, Qt::Key_F2, Qt::ControlModifier, "Funktion gesperrt !",
       "Ctrl+F2 in an exam"},
  };
  for (const Case& c : cases) {
    // These two are saved because one row clears both, and the value to return to is whatever the
    // show started with. The other flags are simply set back to false.
    const bool freeMode = Show.AskFreeMode, normal = Show.NormalMode;
    c.set();
    const size_t before = Records(p.s);
    const int page = Show.PageIndex;
    Form1->FormKeyUp(c.key, c.mods);
    const QString box = NewBox(p.s, before);
    EXPECT_EQ(box, QString::fromUtf8(c.message).isEmpty()
                       ? QString()
                       : QStringLiteral("message||") + QString::fromUtf8(c.message))
        << c.why;
    // A refused key must leave the page alone. This matters most for F9, Ctrl+F1 and Ctrl+F2,
    // which would otherwise move through the show.
    EXPECT_EQ(Show.PageIndex, page) << c.why;
    // NewBox reads only the first new box. The count also catches a second one, such as an input
    // box that opens although the refusal was shown.
    EXPECT_EQ(Records(p.s), before + (QByteArray(c.message).isEmpty() ? 0 : 1)) << c.why;
    // Without this reset the lock set by the first row would still be on in the later rows and
    // hide the reason they are meant to test.
    Show.FunctionsLocked = Show.TransitionOn = Show.SlideShowOn = Show.AtMark = false;
    Show.ExerciseActive = Show.SearchMode = Show.ExamMode = Show.PlotOpen = false;
    Page.CommandPending = Page.AnimPending = Page.ExternalDocOpen = false;
    Show.AskFreeMode = freeMode;
    Show.NormalMode = normal;
  }
}

// --- messages ------------------------------------------------------------------------------------

TEST(KeyTable, F5SwitchesTheBackgroundSound) {
  // PictureShow has no sound, and F5 stays silent there, so this test builds its own archive with
  // backsound.mp3. The bytes are only a marker; the test looks at the state and the file name, not
  // at playback.
  ShowScope s;
  s.BuildArchive({"a.jpg", "b.jpg"}, {{"a.jpg", JpegBytes(400, 300, pic::colors::Red)},
                                      {"b.jpg", JpegBytes(400, 300, pic::colors::Blue)},
                                      {"backsound.mp3", QByteArray("ID3 sound")}});
  s.PressStart();
  ASSERT_TRUE(Show.BackSoundPresent);
  ASSERT_EQ(Media.MediaFileName, QStringLiteral("backsound.mp3"));
  Form1->FormKeyUp(Qt::Key_F5, Qt::NoModifier);
  EXPECT_EQ(s.dialogs().LastText(), QStringLiteral("Etwaige Hintergrundmusik ausgeschaltet !"));
  EXPECT_TRUE(Keys.BackSoundStopped);
  EXPECT_FALSE(Media.BackSoundEnabled);
  // The file name also tells whether the sound is running: it is empty after the stop and set
  // again after the second F5.
  EXPECT_TRUE(Media.MediaFileName.isEmpty()) << "stopped";
  Form1->FormKeyUp(Qt::Key_F5, Qt::NoModifier);
  EXPECT_EQ(s.dialogs().LastText(), QStringLiteral("Etwaige Hintergrundmusik eingeschaltet !"));
  EXPECT_FALSE(Keys.BackSoundStopped);
  EXPECT_EQ(Media.MediaFileName, QStringLiteral("backsound.mp3")) << "playing again";
  const size_t before = Records(s);
  // Set by hand, since the archive has no page sound, and put back right after the key so that the
  // flag does not outlast the check.
  Show.PageSoundOn = true;
  Form1->FormKeyUp(Qt::Key_F5, Qt::NoModifier);
  Show.PageSoundOn = false;
  EXPECT_EQ(Records(s), before) << "a page sound plays: nothing";
}

TEST(KeyTable, F7AndMShowTheMediaPanelOnlyWithAPageSound) {
  PictureShow p;
  Form1->FormKeyUp(Qt::Key_F7, Qt::NoModifier);
  EXPECT_TRUE(Form1->Panel3->isHidden()) << "no page sound";
  // The pictures carry no sound, so the flag is set by hand. The first F7 above shows that the
  // same key does nothing without it.
  Show.PageSoundOn = true;
  Form1->FormKeyUp(Qt::Key_F7, Qt::NoModifier);
  EXPECT_FALSE(Form1->Panel3->isHidden());
  EXPECT_TRUE(Show.InternalPlayerShown);
  Form1->Label27Click();
  EXPECT_TRUE(Form1->Panel3->isHidden()) << "[M] toggles the same panel";
  // The click and the key differ here: [M] explains itself with a message, F7 says nothing.
  Show.SlideShowOn = true;
  Form1->Label27Click();
  EXPECT_EQ(p.s.dialogs().LastText(), QStringLiteral("Zuerst die Slideshow mit [~] anhalten ..."));
  // Counted after the message of the click, so only a box opened by F7 could raise it.
  const size_t before = Records(p.s);
  Form1->FormKeyUp(Qt::Key_F7, Qt::NoModifier);
  EXPECT_EQ(Records(p.s), before) << "F7 in a slide show: nothing, silently";
  EXPECT_TRUE(Form1->Panel3->isHidden());
  Show.SlideShowOn = Show.PageSoundOn = false;
}

TEST(KeyTable, ShiftF11AndCtrlF11Answers) {
  PictureShow p;
  struct Case {
    Qt::KeyboardModifiers mods;
    const char* answer;
    // The values expected after the row, not the change it makes. Both are checked each time, so
    // an answer to one box that altered the other setting would fail. The delay goes 250, 250, 0,
    // 0 and then stays 0 while the factor goes 3, 3, 3, 2.
    int delay, factor;
    const char* why;
  } cases[] = {
      {Qt::ShiftModifier, "250", 250, 1, "a zoom time in range"},
      {Qt::ShiftModifier, "1001", 250, 1, "above 1000 keeps the old time"},
      {Qt::ShiftModifier, "0", 0, 1, "0 is accepted"},
      {Qt::ShiftModifier, "zehn", 0, 1, "no number keeps it"},
      {Qt::ControlModifier, "3", 0, 3, "a wipe factor 1..3"},
      {Qt::ControlModifier, "4", 0, 3, "4 keeps it"},
      {Qt::ControlModifier, "0", 0, 3, "0 keeps it"},
      {Qt::ControlModifier, " 2 ", 0, 2, "trimmed"},
  };
  for (const auto& c : cases) {
    // The answer must be queued before the key, because the box opens and is answered inside
    // FormKeyUp.
    p.s.dialogs().inputs.push_back(QString::fromUtf8(c.answer));
    Form1->FormKeyUp(Qt::Key_F11, c.mods);
    EXPECT_EQ(PageCommands.EffectStepDelay, c.delay) << c.why;
    EXPECT_EQ(Effects.WipeStepFactor, c.factor) << c.why;
  }
  // The last box opened while the factor was still 3 and was answered with 2, so its default is
  // the value from before the answer.
  EXPECT_EQ(p.s.dialogs().records.back().def, QStringLiteral("3")) << "default: the current one";
}

// --- F9 and [G] ----------------------------------------------------------------------------------

TEST(KeyTable, F9GoesToThePageAnswered) {
  PictureShow p;
  // The rows continue from one another: "3" moves to the last page, the next three answers leave
  // it there, and " 1 " moves back to the first.
  struct Case {
    const char* answer;
    const char* counter;
    const char* why;
  } cases[] = {
      {"3", "3/3", "a page of the show"},
      {"0", "3/3", "0 shows the current page again"},
      {"4", "3/3", "above the page count: the current page"},
      {"x", "3/3", "no number: the current page"},
      {" 1 ", "1/3", "trimmed"},
  };
  for (const auto& c : cases) {
    p.s.dialogs().inputs.push_back(QString::fromUtf8(c.answer));
    Form1->FormKeyUp(Qt::Key_F9, Qt::NoModifier);
    EXPECT_EQ(Counter(), QString::fromUtf8(c.counter)) << c.why;
  }
  // The box of the last row, opened on page 3 before " 1 " was answered. That is why the caption,
  // the number and the default all speak of the third picture although the show is on page 1 by
  // now.
  const auto& r = p.s.dialogs().records.back();
  EXPECT_EQ(r.kind, QStringLiteral("input"));
  EXPECT_EQ(r.caption, QStringLiteral("c.jpg")) << "the page shown when F9 was pressed";
  EXPECT_EQ(r.text, QStringLiteral("Nummer (3),  Abmessungen (400 x 300)\rSprung zur Bildnummer 1 "
                                   "bis 3\r "));
  EXPECT_EQ(r.def, QStringLiteral("3"));
}

TEST(KeyTable, GoToLabelAnswers) {
  PictureShow p;
  // Unlike F9, which stays on the current page for a number out of range, [G] takes the nearest
  // page: 0 becomes 1 and 99 becomes 3.
  struct Case {
    const char* answer;
    const char* counter;
    const char* why;
  } cases[] = {
      {"2", "2/3", "a page of the show"},
      {"0", "1/3", "[G] takes a number below 1 as page 1"},
      {"99", "3/3", "and one above the count as the last page"},
  };
  for (const auto& c : cases) {
    p.s.dialogs().inputs.push_back(QString::fromUtf8(c.answer));
    Form1->Label26Click();
    EXPECT_EQ(Counter(), QString::fromUtf8(c.counter)) << c.why;
  }
}

TEST(KeyTable, F9AtAQuestionMarkStaysAmongTheQuestions) {
  PictureShow p;
  Show.AtMark = true;
  p.s.dialogs().inputs.push_back(QStringLiteral("1"));
  Form1->FormKeyUp(Qt::Key_F9, Qt::NoModifier);
  // The index counts from 0, so 1 is the second page. The same answer in a normal show goes to the
  // first page, as the F9 test above shows.
  EXPECT_EQ(Show.PageIndex, 1) << "a page below 2 becomes the second";
  EXPECT_EQ(Show.QuestionNo, 0);
  EXPECT_TRUE(Show.RepeatQuestion);
  EXPECT_FALSE(Show.NormalMode);
  Show.AtMark = false;
}

// --- as the keyboard sends them ------------------------------------------------------------------

TEST(KeyStrokes, ModifierReleasedFirstStillCounts) {
  PictureShow p;
  ASSERT_TRUE(Show.ShowActive);
  const size_t before = Records(p.s);
  // Press and release share the scan code, which ties them together; the release no longer has
  // Ctrl. The window has to act on the modifiers of the press.
  Send(QEvent::KeyPress, {Qt::Key_F1, Qt::ControlModifier, 67, QString()});
  Send(QEvent::KeyRelease, {Qt::Key_F1, Qt::NoModifier, 67, QString()});
  EXPECT_EQ(Counter(), "2/3") << "Ctrl+F1 although Ctrl was let go first";
  // The counter alone would miss a window that turned the page and then also treated the release
  // as plain F1.
  EXPECT_EQ(Records(p.s), before) << "not the image format box of plain F1";
  // Without a physical key the key code pairs the press and the release.
  Send(QEvent::KeyPress, {Qt::Key_F1, Qt::ControlModifier, 0, QString()});
  Send(QEvent::KeyRelease, {Qt::Key_F1, Qt::NoModifier, 0, QString()});
  EXPECT_EQ(Counter(), "3/3");
}

TEST(KeyStrokes, NumberSignByCharacterByPhysicalKeyAndWithShiftLetGoFirst) {
  PictureShow p;
  ASSERT_TRUE(Show.ShowActive);
  struct Case {
    // The second row has an apostrophe in both events, so only the scan code can identify the key.
    // In the third the release says "3", and "#" is known only from the press with the same scan
    // code.
    KeyStroke press, release;
    const char* why;
  } cases[] = {
      {{Qt::Key_NumberSign, Qt::NoModifier, 51, "#"},
       {Qt::Key_NumberSign, Qt::NoModifier, 51, "#"},
       "the character"},
      {{Qt::Key_Apostrophe, Qt::ShiftModifier, kNumberSignScanCode, "'"},
       {Qt::Key_Apostrophe, Qt::ShiftModifier, kNumberSignScanCode, "'"},
       "the physical key of a German keyboard, whatever its character"},
      {{Qt::Key_NumberSign, Qt::ShiftModifier, 12, "#"},
       {Qt::Key_3, Qt::NoModifier, 12, "3"},
       "Shift+3 with Shift let go before the key"},
  };
  // Each stroke toggles the brightness panel, so the expected state alternates: shown, hidden,
  // shown.
  bool shown = false;
  for (const auto& c : cases) {
    Send(QEvent::KeyPress, c.press);
    Send(QEvent::KeyRelease, c.release);
    shown = !shown;
    EXPECT_EQ(!Form1->Panel2->isHidden(), shown) << c.why;
  }
}

TEST(KeyStrokes, AutoRepeatReleasesAreIgnored) {
  PictureShow p;
  ASSERT_TRUE(Show.ShowActive);
  const KeyStroke f1{Qt::Key_F1, Qt::ControlModifier, 67, QString()};
  Send(QEvent::KeyPress, f1);
  // A held key as the keyboard reports it: after the real press come pairs of release and press
  // marked as auto-repeat, and only the final release is unmarked. Acting on the marked ones would
  // turn a page in each round.
  for (int i = 0; i < 3; ++i) {
    Send(QEvent::KeyRelease, f1, true);
    Send(QEvent::KeyPress, f1, true);
  }
  EXPECT_EQ(Counter(), "1/3") << "a held key turns no page";
  Send(QEvent::KeyRelease, f1);
  EXPECT_EQ(Counter(), "2/3") << "its last release turns one";
}

TEST(KeyStrokes, AKeyPressedInAnotherWindowIsThatWindows) {
  PictureShow p;
  ASSERT_TRUE(Show.ShowActive);
  // Esc closes the popup menu (or cancels a box) on its press; its release comes to the page.
  QWidget other;
  other.show();
  // Built by hand because Send aims at the main window, and this press has to go to the other one.
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, 9, 0, 0);
  QApplication::sendEvent(&other, &press);
  // The main window saw no press for this release, so it must not act on it. Otherwise the Esc
  // that closes a menu would also end the show.
  Send(QEvent::KeyRelease, {Qt::Key_Escape, Qt::NoModifier, 9, QString()});
  EXPECT_TRUE(Show.ShowActive) << "the show stays open";
  // The same key with both halves sent to the page, to show that the release above was ignored for
  // its missing press and not for the key itself.
  Send(QEvent::KeyPress, {Qt::Key_Escape, Qt::NoModifier, 9, QString()});
  Send(QEvent::KeyRelease, {Qt::Key_Escape, Qt::NoModifier, 9, QString()});
  EXPECT_FALSE(Show.ShowActive) << "Esc pressed on the page closes it";
}

TEST(KeyStrokes, ActiveMathPageTakesItsKeys) {
  PictureShow p;
  ASSERT_TRUE(Show.ShowActive);
  // The keys go to the math page only while this flag is set and its text has the focus. The test
  // drops one condition at a time further down and expects F1 to be the window's again.
  Page.MathPageKeysActive = true;
  Form1->RichEdit2->show();
  Form1->activateWindow();
  Form1->RichEdit2->setFocus();
  // Lets the activation and the focus change take effect before Focused() is asked where the
  // strokes should go.
  QCoreApplication::processEvents();
  ASSERT_TRUE(Form1->RichEdit2->hasFocus());
  const size_t before = Records(p.s);
  // Qt numbers the function keys consecutively, so adding 1 steps from F1 to F11.
  for (int key = Qt::Key_F1; key <= Qt::Key_F11; ++key) Stroke(key);
  Stroke(Qt::Key_F11, Qt::ShiftModifier);
  Stroke(Qt::Key_F1, Qt::AltModifier);
  EXPECT_EQ(Records(p.s), before) << "none of them opened a box of the window";
  EXPECT_EQ(Counter(), "1/3");
  Stroke(Qt::Key_F1, Qt::ControlModifier);
  EXPECT_EQ(Counter(), "2/3") << "Ctrl+F1 is no math page key";
  Stroke(Qt::Key_F3, Qt::ShiftModifier);
  // Section 1 of "kind|caption|text" is the caption. The index taken at the top still fits,
  // because neither the math keys nor Ctrl+F1 opened a box.
  EXPECT_EQ(NewBox(p.s, before).section(QChar('|'), 1, 1), IntervalCaption) << "Shift+F3 neither";
  Page.MathPageKeysActive = true;  // the page turn of Ctrl+F1 ended the math page
  // First condition dropped: the flag is on, but the focus is on the scroll box.
  Form1->ScrollBox1->setFocus();
  QCoreApplication::processEvents();
  ASSERT_FALSE(Form1->RichEdit2->hasFocus());
  const size_t unfocused = Records(p.s);
  Stroke(Qt::Key_F1);
  EXPECT_EQ(NewBox(p.s, unfocused).section(QChar('|'), 1, 1), FormatCaption)
      << "without the focus on the math page's text F1 is the window's";
  Form1->RichEdit2->setFocus();
  QCoreApplication::processEvents();
  // Second condition dropped: now the flag itself is off.
  Page.MathPageKeysActive = false;
  const size_t after = Records(p.s);
  Stroke(Qt::Key_F1);
  EXPECT_EQ(NewBox(p.s, after).section(QChar('|'), 1, 1), FormatCaption)
      << "without the math page F1 is the window's again";
}

TEST(KeyStrokes, EnterPressesTheFocusedStartButton) {
  ShowScope s;
  // PictureShow would press Start itself, so the archive is built here and the start is left to
  // the Enter key.
  s.BuildArchive({"a.jpg", "b.jpg"}, {{"a.jpg", JpegBytes(400, 300, pic::colors::Red)},
                                      {"b.jpg", JpegBytes(400, 300, pic::colors::Blue)}});
  Form1->activateWindow();
  Form1->Button1->setFocus();
  ASSERT_TRUE(Form1->Button1->hasFocus());
  // PressStartBy runs the given action as the press on Start, here a Return key sent to the
  // focused button.
  s.PressStartBy([] { QTest::keyClick(Form1->Button1, Qt::Key_Return); });
  EXPECT_TRUE(Show.ShowActive) << "Enter on \"Start SHOW\" started the show";
  EXPECT_EQ(Counter(), "1/2");
}

TEST(KeyStrokes, EnterOnAnUnfocusedButtonDoesNothing) {
  ShowScope s;
  int clicks = 0;
  QObject::connect(Form1->Button2, &QPushButton::clicked, [&clicks] { ++clicks; });
  // keyClick delivers to the given widget whether or not it has the focus, so the key does reach
  // Button2, and the button itself must ignore it.
  QTest::keyClick(Form1->Button2, Qt::Key_Return);
  EXPECT_EQ(clicks, 0);
}

// --- F6 ------------------------------------------------------------------------------------------

namespace {

// A stand-in volume control on PATH that leaves a mark when it runs.
class FakeVolumeControl {
 public:
  // The old PATH is saved in the initializer, before the body changes it, so that the destructor
  // can put it back.
  FakeVolumeControl() : savedPath_(qgetenv("PATH")) {
    const QString bin = testsupport::MakeTempFolder(QStringLiteral("bin"));
    mark = bin + QStringLiteral("/started");
    const QString script = bin + QStringLiteral("/pavucontrol");
    testsupport::WriteFile(
        script, QByteArray("#!/bin/sh\necho started >> '") + mark.toUtf8() + QByteArray("'\n"));
    // Without the execute permission the search along PATH would pass over the script.
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The folder goes in front so that the script is found before an installed program of the same
    // name. The old entries stay behind it for other programs.
    qputenv("PATH", bin.toUtf8() + ":" + savedPath_);
  }
  ~FakeVolumeControl() { qputenv("PATH", savedPath_); }
  // A copy would restore PATH a second time when it is destroyed, possibly while the first object
  // still needs its own.
  FakeVolumeControl(const FakeVolumeControl&) = delete;
  FakeVolumeControl& operator=(const FakeVolumeControl&) = delete;

  // The program runs as a separate process, so its mark may appear after the key has been handled.
  // The wait ends as soon as the file exists and gives false after 5 seconds.
  bool Started() const {
    return QTest::qWaitFor([this] { return QFile::exists(mark); }, 5000);
  }
  QString mark;

 private:
  QByteArray savedPath_;
};

}  // namespace

TEST(KeyTable, F6StartsTheVolumeControlInPictureAndQuestionShows) {
  {
    // Must exist before F6 is pressed, since it changes PATH. The block restores PATH before the
    // question show sets up its own.
    FakeVolumeControl volume;
    PictureShow p;
    Form1->FormKeyUp(Qt::Key_F6, Qt::ShiftModifier);
    // Shift+F6 has to come first, because a mark once written stays and would make this check
    // fail. The short wait gives a wrongly started program time to show itself, and a passing run
    // uses the full 300 ms.
    EXPECT_FALSE(QTest::qWaitFor([&volume] { return QFile::exists(volume.mark); }, 300))
        << "Shift+F6 has no row";
    Form1->FormKeyUp(Qt::Key_F6, Qt::NoModifier);
    EXPECT_TRUE(volume.Started());
    EXPECT_EQ(wtools_u::VolumeControlExe, QStringLiteral("pavucontrol"));
  }
  FakeVolumeControl volume;
  QuestionShow q;
  Form1->FormKeyUp(Qt::Key_F6, Qt::NoModifier);
  EXPECT_TRUE(volume.Started());
}
