#pragma once
// The main window TForm1 (global Form1) of unit korvelan_u: the full-screen player. This header
// holds the window's components and handlers and the routines other units call; each concern
// of the player has its own header player/korvelan_u_<concern>.h with its constants, routines
// and state (startup, window, show, showpage, fitpicture, effects, media, keys, textdialogs,
// textmarks, print, textpage, infotext, askmode, exercise, grading, protocol, later).

#include "platform/form.h"
#include "platform/media/media_player.h"
#include "platform/picture/image.h"
#include "platform/richtext/memo.h"
#include "platform/richtext/rich_edit.h"
#include "platform/timer.h"

#include <QString>

#include <array>
#include <memory>

class QLabel;
class QMenu;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QTableWidget;
class QMouseEvent;
class QScrollBar;
class QKeyEvent;

class TForm1 : public platform::Form {
  Q_OBJECT
 public:
  explicit TForm1(QWidget* parent = nullptr);
  void FormCreate() override;
  void FormActivate() override;
  // Places the side panel and its mirror picture for the screen (part of the first activation).
  void LayOutSidePanel();
  // When the first activation gives the page picture its black blank of the screen's size: with
  // the activation, or (the start screen shows no page) once the start screen is painted.
  enum class StartPagePicture { WithActivation, AfterFirstPaint };
  void SetStartPagePicture(StartPagePicture when) { startPagePicture_ = when; }
  // The page picture's black blank of the screen's size (part of the first activation).
  void BlankStartPage();
  // Accepts every new size and fits the index editor and Memo1 to it.
  bool FormCanResize(int newWidth, int newHeight);
  void FormClose() override;

  void RichEdit1MouseDown(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
  void RichEdit1KeyUp();

  // The window sees every key release of its controls first (key preview) and acts on it here.
  // `shift` is the modifier set the key was pressed with, without the keypad flag.
  void FormKeyUp(int key, Qt::KeyboardModifiers shift);
  // A press on the side picture: the right button reads the clicked point of a plot or script
  // graphic (the other buttons drag Panel7, player/korvelan_u_toolbar.cpp).
  void Image5MouseDown(Qt::MouseButton button, int x, int y);
  // A press on the text page: its links (player/korvelan_u_textlinks.cpp).
  void RichEdit2MouseDown();
  // A key release on the text page: the math page's keys (player/korvelan_u_mathpage.cpp).
  void RichEdit2KeyUp(int key, Qt::KeyboardModifiers shift);
  void BuildMathPageControls();

  QScrollArea* ScrollBox1 = nullptr;           // holds the page picture
  platform::picture::Image* Image1 = nullptr;  // page picture
  platform::picture::Image* Image2 = nullptr;  // transition picture
  platform::picture::Image* Image5 = nullptr;  // side picture and plot, in Panel7
  QWidget* Panel1 = nullptr;                   // toolbar
  QWidget* Panel2 = nullptr;                   // brightness and contrast
  QWidget* Panel3 = nullptr;                   // media player
  QWidget* Panel4 = nullptr;                   // video
  QWidget* Panel5 = nullptr;                   // caption
  QWidget* Panel6 = nullptr;                   // grading
  QWidget* Panel7 = nullptr;                   // side picture and plot
  platform::RichEdit* RichEdit1 = nullptr;     // the show's index lines
  platform::RichEdit* RichEdit2 = nullptr;     // text page
  platform::RichEdit* RichEdit7 = nullptr;     // chess side text, read-only
  platform::Memo* Memo1 = nullptr;
  platform::Memo* Memo6 = nullptr;      // grading notes
  platform::Memo* Memo7 = nullptr;      // help of the math-script language
  platform::Memo* Memo8 = nullptr;      // the math page's sample script, never shown
  platform::Memo* Memo9 = nullptr;      // the test protocol, never shown
  QLabel* Label1 = nullptr;             // caret position of the index editor
  QLabel* Label11 = nullptr;            // page counter
  QLabel* Label25 = nullptr;            // grading hint
  QPushButton* Button1 = nullptr;       // "Start SHOW"
  QPushButton* Button2 = nullptr;       // "Bewerten"
  QTableWidget* StringGrid1 = nullptr;  // chess field table

  // --- show control and page display ---------------------------------------------------------
  // Toolbar commands: [>], [<], [E], [G]; "Start SHOW".
  void Label4Click();
  void Label5Click();
  void Label10Click();
  void Label26Click();
  void Button1Click();
  void Timer1Timer();
  platform::Timer* Timer1 = nullptr;           // slide-show timer
  platform::picture::Image* Image3 = nullptr;  // transition source
  platform::Memo* Memo2 = nullptr;             // title texts
  platform::Memo* Memo3 = nullptr;             // one title section
  platform::Memo* Memo4 = nullptr;             // search data
  platform::RichEdit* RichEdit3 = nullptr;     // chess moves
  platform::RichEdit* RichEdit4 = nullptr;     // questions
  platform::RichEdit* RichEdit6 = nullptr;     // info texts
  QLabel* Label4 = nullptr;                    // [>]
  QLabel* Label5 = nullptr;                    // [<]
  QLabel* Label10 = nullptr;                   // [E]
  QLabel* Label26 = nullptr;                   // [G]
  QLabel* Label5Caption = nullptr;             // the caption text inside Panel5

 private:
  // Builders of the constructor, one per concern, in the concern's file: the show control's
  // hidden helpers and toolbar labels (korvelan_u_title.cpp), the brightness and contrast panel
  // (korvelan_u_brightness.cpp), the media player panel (korvelan_u_media.cpp).
  void BuildShowControls();
  void BuildCaptionLabel();
  void BuildEffectControls();
  void BuildMediaControls();
  platform::Timer* MakeShowTimer();
  platform::picture::Image* MakeShowImage(const char* name);
  platform::Memo* MakeShowMemo(const char* name);
  platform::RichEdit* MakeShowRichEdit(const char* name);
  QLabel* MakeToolLabel(const char* name, const char* text, void (TForm1::*onClick)());
  // --- end of show control and page display --------------------------------------------------

  // --- transitions, pixel effects and media playback -----------------------------------------
 public:
  // MediaPlayer1 is made when the first medium is opened.
  // Panel2: "[<+>]" and "[<->]" of brightness and contrast, "[Speichern]", "[Exit]".
  void Label15Click();
  void Label16Click();
  void Label19Click();
  void Label20Click();
  void Label21Click();
  void Label22Click();
  QLabel* Label14 = nullptr;  // brightness counter
  QLabel* Label15 = nullptr;
  QLabel* Label16 = nullptr;
  QLabel* Label18 = nullptr;  // contrast counter
  QLabel* Label19 = nullptr;
  QLabel* Label20 = nullptr;
  QLabel* Label21 = nullptr;
  QLabel* Label22 = nullptr;
  // Panel3: the player's buttons, the progress bar and "position:length".
  enum class MediaButton { Play, Pause, Stop, Next, Prev, Step, Back };
  void MediaPlayer1Click(MediaButton button);
  void ScrollBar1Enter();
  void ScrollBar1Scroll(int position);
  void Timer2Timer();
  std::unique_ptr<platform::media::MediaPlayer> MediaPlayer1;
  QScrollBar* ScrollBar1 = nullptr;
  QLabel* Label24 = nullptr;
  platform::Timer* Timer2 = nullptr;
  // --- end of transitions, pixel effects and media playback ----------------------------------

  // --- chess (player/korvelan_u_chess.h) -----------------------------------------------------
  platform::RichEdit* RichEdit5 = nullptr;  // copy of the loaded move list
  platform::Memo* Memo10 = nullptr;         // demo game from the start position
  platform::Memo* Memo11 = nullptr;         // demo problem
  platform::Memo* Memo12 = nullptr;         // the problem's position text
  // Toolbar labels (korvelan_u_toolbar.cpp): in chess shows they call the board's operations.
  void Label23Click();  // [?]
  void Label9Click();   // [~]
  void Label27Click();  // [M]
  void Label7Click();   // [V]
  void Label8Click();   // [W]
  void Label28Click();  // [Z]
  void Label6Click();   // [D]
  QLabel* Label23 = nullptr;
  QLabel* Label9 = nullptr;
  QLabel* Label27 = nullptr;
  QLabel* Label7 = nullptr;
  QLabel* Label8 = nullptr;
  QLabel* Label28 = nullptr;
  QLabel* Label6 = nullptr;

 private:
  // The chess controls (korvelan_u_chess.cpp): Panel4's field table, RichEdit5, the demo
  // memos, and the page picture's clicks in chess shows.
  void BuildChessControls();
  // --- end of chess --------------------------------------------------------------------------

 public:
  // --- text pages, ask mode, exercises and grading (korvelan_u_textpage.h, _askmode.h,
  // _exercise.h, _grading.h) --------------------------------------------------------------------
  void Label12Click();  // [T]: the page text on and off
  void Button2Click();  // "Bewerten"
  void FormClick();
  void FormDblClick();
  // The answer fields, Edit[1] .. Edit[20] (Edit[0] is unused); they lie in RichEdit2's text
  // area, so they scroll with the text. RichEdit5 (made with the chess controls) holds a
  // question's page script.
  std::array<QLineEdit*, 21> Edit{};
  platform::Memo* Memo5 = nullptr;  // the rectangles of a click exercise page
  QWidget* Panel8 = nullptr;        // covers the text while the fields are placed
  QLabel* Label12 = nullptr;        // [T]

 private:
  void BuildTextPageControls();
  void BuildExerciseControls();
  void BuildGradingControls();
  // --- end of text pages, ask mode, exercises and grading ------------------------------------

  // --- page commands, slide show and popup menu ----------------------------------------------
 public:
  platform::picture::Image* Image4 = nullptr;  // second scratch picture of the page commands
  QMenu* PopupMenu1 = nullptr;                 // settings and slide show (F3)
  void AlleParameter1Click();
  void Bildformat1Click();
  void Blenden1Click();
  void Geschwindigkeit1Click();
  void SlideshowEIN1Click();
  void SlideshowAUS1Click();
  void Exit2Click();

 private:
  // Builders in korvelan_u_pagecmd.cpp and korvelan_u_popupmenu.cpp.
  void BuildPageCommandControls();
  void BuildPopupMenu();
  // --- end of page commands, slide show and popup menu ---------------------------------------

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  bool activated_ = false;
  StartPagePicture startPagePicture_ = StartPagePicture::WithActivation;
};

extern TForm1* Form1;

namespace korvelan_u {

// Puts the state of every concern of the unit back to its start values.
void ResetUnit();

}  // namespace korvelan_u
