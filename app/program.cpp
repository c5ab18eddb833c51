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
  Create(Form8);
  Create(Form30);
  Create(Form13);
  Create(Form2);
  ConnectQuestionScript();
  Create(Form3);
  Create(Form27);
  Create(Form28);
}

void DestroyWindows() {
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
  CreateWindows();
  Form1->show();
  int rc = app.exec();
  DestroyWindows();
  return rc;
}

}  // namespace program
