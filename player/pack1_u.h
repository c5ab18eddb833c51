#pragma once
// Window TForm8 (global Form8) of unit pack1_u: the archive packer. The player opens it only in
// automatic mode (AutoUnpack), where it unpacks "show.rsd" into the show folder and waits for
// "Weiter zur SHOW"; in manual mode it packs an index file's folder and unpacks by hand. The
// archive format and the roads are in player/show/pack1_u_archive.h.

#include "platform/dialogs.h"
#include "platform/form.h"
#include "platform/keys.h"
#include "player/pack1_u_roads.h"

#include <memory>

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

class TForm8 : public platform::Form, public pack1_u::PackView {
  Q_OBJECT
 public:
  explicit TForm8(QWidget* parent = nullptr);
  ~TForm8() override;
  void FormCreate() override;

  void Button1Click();  // pack
  void Button2Click();  // "Weiter zur SHOW"
  void Button6Click();  // help memo on and off
  void Button7Click();  // "Programm beenden" (closes this window only)
  void Button8Click();  // manual unpack

  QPushButton* Button1 = nullptr;
  QPushButton* Button2 = nullptr;
  QPushButton* Button6 = nullptr;
  QPushButton* Button7 = nullptr;
  QPushButton* Button8 = nullptr;
  QPlainTextEdit* Memo1 = nullptr;
  QListWidget* ListBox1 = nullptr;
  QLineEdit* Edit1 = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  // The settings of the open dialog for the index file (shown through platform/dialogs).
  platform::dialogs::FileDialogRequest OpenDialog1;

  // PackView: the roads report here.
  void ClearList() override;
  void AddListItem(const QString& name) override;
  void SelectListItem(int index) override;
  void HideList() override;
  void ShowList() override;
  void SetBusy(bool busy) override;
  void HideHelp() override;
  void SetStatusLine(const QString& text) override;
  void SetLabel1(const QString& text) override;
  void SetLabel2(const QString& text) override;
  void ShowContinueButton() override;

 protected:
  void FormActivate() override;
  void FormClose() override;
  void keyReleaseEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  // F1 prints the list; true when the key was handled.
  bool FormKeyUp(QKeyEvent* e);
  void BuildControls();
  void ScalePackForm();
  void Repaint();
  std::unique_ptr<platform::keys::InputHold> hold_;
};

extern TForm8* Form8;

namespace pack1_u {
// Screen size 1024 x 768 that the window is laid out for.
inline constexpr int PackDesignWidth = 1024;
inline constexpr int PackDesignHeight = 768;
// The factor the window is scaled by at creation for a screen of w x h at ppi pixels per inch.
double PackScaleFactor(int w, int h, int ppi);
// F1: prints the index file's name and the names of ListBox1 on the program's printer.
void PrintArchivList();
// The help text of Memo1.
QString PackHelpText();
}  // namespace pack1_u
