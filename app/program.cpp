#include "app/program.h"

#include "formula/ftools_u.h"
#include "formula/gtools_u.h"
#include "formula/mparse_u.h"
#include "formula/wtools_u.h"
#include "formula/zunkal_u.h"
#include "mathscript/core/tedit_u_runloop.h"
#include "mathscript/eval_u.h"
#include "mathscript/input_u.h"
#include "mathscript/select_u.h"
#include "mathscript/tedit_u.h"
#include "mathscript/tedit_u_runscript.h"
#include "platform/keys.h"
#include "platform/text.h"
#include "player/korvelan_u.h"
#include "player/korvelan_u_askmode.h"
#include "player/korvelan_u_show.h"
#include "player/pack1_u.h"
#include "player/zunsound1_u.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>

namespace program {

namespace {
template <typename T>
void Create(T*& global) {
  global = new T();
  global->RunFormCreate();
}

template <typename T>
void Destroy(T*& global) {
  delete global;
  global = nullptr;
}

// The player's question scripts run on the editor's script text; the player's flags tell the
// run to keep the variables it prepared.
void ConnectQuestionScript() {
  korvelan_u::RunQuestionScript = [] {
    tedit_u::RunLoop.AutoRunPageScript = korvelan_u::Show.AutoRunPageScript;
    tedit_u::RunLoop.PageHasScriptMark = korvelan_u::Ask.PageHasScriptMark;
    const tedit_u::FormScriptResult r = tedit_u::RunFormScript();
    return korvelan_u::ScriptRunResult{r.FunTex1, r.FunTex2};
  };
}
bool IsUserInput(QEvent::Type t) {
  switch (t) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
      return true;
    default:
      return false;
  }
}

// Between the start screen's showing and the creation of the other windows: the main window's
// first paint asks for them once the paint is on the screen; a key, click or wheel event that
// comes first has them created before it is handled.
class StartScreenGuard : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (IsUserInput(e->type())) {
      CreateRemainingWindows();
    } else if (e->type() == QEvent::Paint && watched == Form1 && !asked_) {
      asked_ = true;
      QTimer::singleShot(0, this, [] { CreateRemainingWindows(); });
    }
    return false;
  }

 private:
  bool asked_ = false;
};

QPointer<StartScreenGuard> startGuard;

void EndStartScreenGuard() {
  if (!startGuard) return;
  QCoreApplication::instance()->removeEventFilter(startGuard);
  startGuard->deleteLater();
  startGuard = nullptr;
}

bool remainingCreated = false;
}  // namespace

void PrepareApplication() {
  platform::text::UseCNumericLocale();
  platform::keys::InstallMonitor();
  // The name is the boxes' default caption; a display name would be appended to every window
  // caption, which must be exactly the window's own.
  QApplication::setApplicationName(QStringLiteral("KORVELAN"));
}

void CreateWindows() {
  Create(Form1);
  CreateRemainingWindows();
}

void ShowStartScreen() {
  Create(Form1);
  // The start screen shows no page: the page picture's blank (a picture of the screen's size)
  // is made with the other windows, before anything can show or read it.
  Form1->SetStartPagePicture(TForm1::StartPagePicture::AfterFirstPaint);
  startGuard = new StartScreenGuard(QCoreApplication::instance());
  QCoreApplication::instance()->installEventFilter(startGuard);
  Form1->show();
}

void CreateRemainingWindows() {
  if (remainingCreated || !Form1) return;
  remainingCreated = true;
  // The main window already shown: its first activation has laid out the side panel, which
  // the editor window's creation resizes; the activation's layout is put back afterwards.
  const bool startScreenShown = startGuard != nullptr;
  EndStartScreenGuard();
  if (startScreenShown) Form1->BlankStartPage();
  Create(Form8);
  Create(Form30);
  Create(Form13);
  Create(Form2);
  ConnectQuestionScript();
  Create(Form3);
  Create(Form27);
  Create(Form28);
  if (startScreenShown) Form1->LayOutSidePanel();
}

void DestroyWindows() {
  EndStartScreenGuard();
  remainingCreated = false;
  Destroy(Form28);
  Destroy(Form27);
  Destroy(Form3);
  Destroy(Form2);
  Destroy(Form13);
  Destroy(Form30);
  Destroy(Form8);
  Destroy(Form1);
}

void ResetAllUnits() {
  korvelan_u::ResetUnit();
  pack1_u::ResetUnit();
  zunsound1_u::ResetUnit();
  zunkal_u::ResetUnit();
  tedit_u::ResetUnit();
  eval_u::ResetUnit();
  input_u::ResetUnit();
  select_u::ResetUnit();
  mparse_u::ResetUnit();
  ftools_u::ResetUnit();
  wtools_u::ResetUnit();
  gtools_u::ResetUnit();
}

int Run(int argc, char** argv) {
  QApplication app(argc, argv);
  PrepareApplication();
  ShowStartScreen();
  int rc = app.exec();
  DestroyWindows();
  return rc;
}

}  // namespace program
