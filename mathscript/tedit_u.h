#pragma once
// Window TForm2 (global Form2) of unit tedit_u: the math-script editor. The program creates it
// at start and never shows it; its creation sets up the start-up environment (data folders,
// configuration, stored folder, line-drawing font) and the script graphic that other windows
// rely on.
//
// "averz.stm" (the stored folder, in the show folder) is read through platform/stored_folder.h.
//
// "zunconfig.txt" (in the temporary folder, else beside the program): only the first line
// counts, one character after trimming: a drive letter A..Z in either case, or "?" for the
// temporary folder.

#include "mathscript/core/tedit_u_folders.h"
#include "mathscript/core/tedit_u_graphic.h"
#include "platform/form.h"
#include "platform/picture/image.h"
#include "platform/richtext/memo.h"
#include "platform/richtext/rich_edit.h"

#include <QFont>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

namespace platform::dialogs {
class FindDialog;
}

class QKeyEvent;
class QLabel;
class QMenuBar;
class QMouseEvent;
class QWidget;

class TForm2 : public platform::Form {
  Q_OBJECT
 public:
  explicit TForm2(QWidget* parent = nullptr);
  void FormCreate() override;

  // Keys on release (mathscript/tedit_u_keys.cpp): the script text, the window itself and the
  // library list.
  void RichEdit1KeyUp(int key, Qt::KeyboardModifiers shift);
  void FormKeyUp(int key, Qt::KeyboardModifiers shift);
  void RichEdit3KeyUp(int key, Qt::KeyboardModifiers shift);
  // Mouse and label handlers (mathscript/tedit_u_mouse.cpp).
  void Image1MouseDown(Qt::MouseButton button, QPoint pos);
  void Panel2MouseDown(Qt::MouseButton button, QPoint pos);
  void Label6Click();
  void Label7Click();
  // The library (mathscript/tedit_u_library.cpp): the menu "Bibliothek_ein/aus" and a mouse
  // button pressed on the index list.
  void Bibliothek1Click();
  void RichEdit3MouseDown();

  QMenuBar* MainMenu1 = nullptr;
  // The window's area below the menu; the controls' places are counted from its top-left.
  QWidget* ClientArea = nullptr;
  QWidget* Panel1 = nullptr;
  platform::RichEdit* RichEdit1 = nullptr;     // the script text
  platform::Memo* Memo1 = nullptr;             // help text
  QWidget* Panel2 = nullptr;                   // search panel, hidden
  QWidget* Panel3 = nullptr;                   // the script graphic's panel
  platform::picture::Image* Image1 = nullptr;  // the script graphic
  platform::picture::Image* Image2 = nullptr;  // kept copy, hidden
  platform::RichEdit* RichEdit2 = nullptr;     // work copy, hidden
  platform::RichEdit* RichEdit3 = nullptr;     // script library list
  platform::RichEdit* RichEdit4 = nullptr;     // demo scripts, hidden
  platform::RichEdit* RichEdit7 = nullptr;     // font samples, hidden
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label6 = nullptr;
  QLabel* Label7 = nullptr;
  QLabel* Label14 = nullptr;
  // The find and replace boxes (modeless, opened from the menu).
  platform::dialogs::FindDialog* FindDialog1 = nullptr;
  platform::dialogs::FindDialog* ReplaceDialog1 = nullptr;

 protected:
  void FormActivate() override;
  void FormClose() override;
  void keyReleaseEvent(QKeyEvent* e) override;
};

extern TForm2* Form2;

namespace tedit_u {

inline constexpr int EditorMargin = 10;
inline constexpr int LargeScreenHeightStart = 1024;
inline constexpr int LargeFontBonusStart = 2;

// Start-up environment: StartEnv (mathscript/core/tedit_u_folders.h).

// Editor window state.
struct EditorState {
  QString CurrentFolder;
  int EditorFontSize = 12;
  int EditorWidth = 0;
  QFont EditorFont;
  // The script text's default attributes as created ("new", printing and Ctrl+Enter return to
  // them).
  platform::CharAttributes EditorDefAttributes;
  int GraphicPanelLeft = 0;
  int GraphicPanelTop = 0;
  int DialogLeft = 0;
  int DialogTop = 0;
  int MsgPosX = 10;
  int MsgPosY = 20;
  // The last component of CurrentFolder + "\" (set at activation).
  QString CurrentFolderName;
  // EditorFile.CurrentFileName kept at closing and restored at activation.
  QString LastFileName;
  // Text sizes of the script text by screen class (activation, "Neu").
  std::array<int, 4> EditorFontSizes = {10, 12, 12, 14};
  // The marked lines of the statistics (made at activation).
  QStringList HelperList;
  // F5 saves the graphic as a JPEG file instead of printing it.
  bool JpegRedirect = false;
};
inline EditorState Editor;

// Script graphic state set at creation.
struct GraphicState {
  int GraphicSize = 0;
  int GraphW = 0;
  int GraphH = 0;
  bool GraphicBold = false;
  int GraphFontSize = 12;
  int GraphFontSize0 = 12;
  int LargeScreenHeight = LargeScreenHeightStart;
  int LargeFontBonus = LargeFontBonusStart;
  // The one picture object that loads and saves the script graphic's JPEG files (made anew at
  // the editor window's creation).
  platform::picture::Bitmap JpegImage;
};
inline GraphicState Graphic;

// The text without one final "\" (or "/").
QString StripFolderBackslash(const QString& text);

// Creates the show folder "SHOW" under the private temporary folder (a symbolic link there is
// replaced by a fresh folder) and reads the stored folder into LastTextFolder. Called by the main
// window's creation. A refused private temporary folder shows a message naming the folder and
// why, calls EndProgram and returns false; nothing is created in the current folder then.
bool ReadStoredStartDir();

// Configuration, data root and its sub-folders. On a fatal case shows its message, calls
// EndProgram and returns false.
bool SetUpDataFolders();

// The built-in line-drawing font (resource 999) and its file DataSysDir + "/linedraw.ttf".
const QByteArray& LineDrawFontData();
void RefreshLineDrawFontFile();
void InstallLineDrawFont();
// The family name that scripts use for the line-drawing font.
inline const QString LineDrawFamily = QStringLiteral("MS LINEDRAW");

// Ends the program after a fatal start-up message; tests replace it (nullptr restores).
void SetEndProgramHandler(std::function<void()> handler);
void EndProgram();

// Geometry of the creation handler as plain numbers (tests inject screen sizes).
struct EditorScaling {
  double factor = 1.0;  // applied to the window, its controls and fonts
  bool graphicBold = false;
  int editorFontSize = 12;
  int graphFontSize = 12;
};
EditorScaling ComputeEditorScaling(int screenW, int screenH, int pixelsPerInch, int graphFontSize);

struct GraphicGeometry {
  int graphicSize = 0;
  int panelLeft = 0, panelTop = 0, panelWidth = 0, panelHeight = 0;
  int dialogLeft = 0, dialogTop = 0;
};
GraphicGeometry ComputeGraphicGeometry(int screenH, int richEdit1Left, int richEdit1Width,
                                       int richEdit3Top);

// "\" when the lower-cased folder contains "data", else the folder itself.
QString EditorFolderFor(const QString& currentDir);

// Moves each side of an editor's text rectangle inwards by margin (outwards when negative).
void SetEditorMargins(platform::RichEdit* edit, int margin);

// Puts the unit's variables back to their start values (tests).
void ResetUnit();

}  // namespace tedit_u
