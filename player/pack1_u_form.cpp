// The packer window: creation, activation by mode, its buttons and the progress it shows.

#include "player/pack1_u.h"

#include "platform/files.h"
#include "platform/form_scaling.h"
#include "platform/stored_folder.h"
#include "platform/text.h"
#include "player/korvelan_u.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

TForm8* Form8 = nullptr;

namespace {
namespace files = platform::files;

// The parent owns the button and deletes it. Without auto-default, Enter pressed elsewhere in a
// dialog does not trigger one of these buttons.
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setAutoDefault(false);
  b->setFocusPolicy(Qt::StrongFocus);
  return b;
}
}  // namespace

TForm8::TForm8(QWidget* parent) : platform::Form(QStringLiteral("Form8"), parent) {
  setWindowTitle(QStringLiteral("PACK und UNPACK von RSD-Dateien, Version 20.1"));
  BuildControls();
  // From here on the pack and unpack functions report their progress to this window. There is one
  // view at a time, so a window created later takes over.
  pack1_u::View = this;
}

TForm8::~TForm8() {
  // Only its own registration is removed; if a later window has taken over, that one stays
  // registered.
  if (pack1_u::View == this) pack1_u::View = nullptr;
}

// All places and sizes are for the design size 1024 x 768, and FormCreate scales them afterwards.
// A new control has to be made in here, before the filter loop and the scaling, to get both. The
// controls are children of the window, which deletes them.
void TForm8::BuildControls() {
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(100, 120, 140));
  setPalette(pal);
  setAutoFillBackground(true);
  QFont f(QStringLiteral("Arial"));
  f.setBold(true);
  f.setPointSize(10);
  setFont(f);
  resize(pack1_u::PackDesignWidth, pack1_u::PackDesignHeight);

  Button1 = MakeButton(this, "Button1", QStringLiteral("Ressourcen-Datei anlegen"));
  Button8 = MakeButton(this, "Button8", QStringLiteral("Ressourcen-Datei entpacken"));
  Button6 = MakeButton(this, "Button6", QStringLiteral("Hilfetext ein/aus"));
  Button7 = MakeButton(this, "Button7", QStringLiteral("Programm beenden"));
  Button2 = MakeButton(this, "Button2", QStringLiteral("Weiter zur SHOW"));
  Button1->setGeometry(40, 20, 220, 36);
  Button8->setGeometry(275, 20, 220, 36);
  Button6->setGeometry(510, 20, 200, 36);
  Button7->setGeometry(725, 20, 200, 36);
  Button2->setGeometry(40, 690, 300, 44);

  Edit1 = new QLineEdit(this);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Edit1->setReadOnly(true);
  Edit1->setGeometry(40, 70, 600, 28);
  Label1 = new QLabel(this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setGeometry(660, 66, 330, 20);
  Label2 = new QLabel(this);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->setGeometry(660, 88, 330, 20);
  // The labels have no background of their own, so their text is made white to stand out against
  // the dark window colour.
  for (QLabel* l : {Label1, Label2}) {
    QPalette lp = l->palette();
    lp.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(lp);
  }

  ListBox1 = new QListWidget(this);
  ListBox1->setObjectName(QStringLiteral("ListBox1"));
  ListBox1->setGeometry(40, 115, 400, 560);
  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setReadOnly(true);
  Memo1->setPlainText(pack1_u::PackHelpText());
  Memo1->setGeometry(460, 115, 520, 560);
  Memo1->hide();

  OpenDialog1.filter = QStringLiteral("Textdateien (*.txt)");
  OpenDialog1.defaultExt = QStringLiteral("txt");

  // KeyPreview: the window sees the key releases of its controls first (a line edit or the
  // memo would otherwise keep F1 to themselves).
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);

  // The connections are made once, at construction; the window may be opened and closed repeatedly
  // without a click running twice.
  connect(Button1, &QPushButton::clicked, this, &TForm8::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TForm8::Button2Click);
  connect(Button6, &QPushButton::clicked, this, &TForm8::Button6Click);
  connect(Button7, &QPushButton::clicked, this, &TForm8::Button7Click);
  connect(Button8, &QPushButton::clicked, this, &TForm8::Button8Click);
}

void TForm8::FormCreate() {
  ScalePackForm();
  // Maximised, and placed over the whole screen for a desktop without a window manager, where
  // nobody else would maximise it.
  platform::Maximise(this);
  Memo1->hide();
  // Taken before any packing or unpacking can change the current folder; FormClose goes back to
  // this one.
  pack1_u::Pack.PackStartDir = files::CurrentDir();
  pack1_u::Pack.PackCurDir = pack1_u::Pack.PackStartDir;
  // A refused private temporary folder has ended the start (the main window's creation said
  // why); nothing is made or written in the current folder then.
  pack1_u::Pack.ShowRoot = platform::stored_folder::ShowFolderPath();
  if (pack1_u::Pack.ShowRoot.isEmpty()) return;
  files::MakeOwnFolder(pack1_u::Pack.ShowRoot);
  // The folder must exist before the file is written into it. A failed write is only reported, and
  // the window stays usable.
  if (!platform::stored_folder::Write(pack1_u::Pack.ShowRoot, platform::stored_folder::FileName,
                                      pack1_u::Pack.PackStartDir))
    platform::dialogs::Get().Message(
        QStringLiteral("Datei \"") +
        files::JoinPath(pack1_u::Pack.ShowRoot, platform::stored_folder::FileName) +
        QStringLiteral("\" kann nicht geschrieben werden."));
}

// Runs at every activation, not just the first. The continue button is shown in both modes;
// AutoUnpack decides whether the manual controls appear or unpacking starts at once.
void TForm8::FormActivate() {
  platform::Maximise(this);
  Button2->show();
  Button2->setFocus();
  if (pack1_u::Pack.AutoUnpack) {
    // The casts give the list one element type, without which the loop over different control
    // classes would not compile. The manual controls go before UnpackShow starts, so they cannot
    // be clicked during the run.
    for (QWidget* w : {static_cast<QWidget*>(Memo1), static_cast<QWidget*>(Button1),
                       static_cast<QWidget*>(Button6), static_cast<QWidget*>(Button7),
                       static_cast<QWidget*>(Button8)})
      w->hide();
    raise();
    pack1_u::UnpackShow();
  } else {
    for (QWidget* w : {static_cast<QWidget*>(Button1), static_cast<QWidget*>(Button6),
                       static_cast<QWidget*>(Button7), static_cast<QWidget*>(Button8),
                       static_cast<QWidget*>(Memo1)})
      w->show();
    Memo1->raise();
  }
}

// Empties the status line and the list for the next opening. The start folder is restored only
// when FormCreate recorded one.
void TForm8::FormClose() {
  Edit1->clear();
  ListBox1->clear();
  if (!pack1_u::Pack.PackStartDir.isEmpty()) files::SetCurrentDir(pack1_u::Pack.PackStartDir);
}

bool TForm8::FormKeyUp(QKeyEvent* e) {
  // Holding a key can deliver repeated releases; skipping them makes one press of F1 print one
  // list.
  if (e->isAutoRepeat() || e->key() != Qt::Key_F1) return false;
  pack1_u::PrintArchivList();
  return true;
}

// Handles releases that arrive while the window itself has the focus; those of its controls come
// through eventFilter.
void TForm8::keyReleaseEvent(QKeyEvent* e) {
  if (!FormKeyUp(e)) platform::Form::keyReleaseEvent(e);
}

bool TForm8::eventFilter(QObject* watched, QEvent* e) {
  // A handled key is not passed on, so it cannot reach the window a second time.
  if (e->type() == QEvent::KeyRelease && FormKeyUp(static_cast<QKeyEvent*>(e))) return true;
  return platform::Form::eventFilter(watched, e);
}

void TForm8::Button1Click() { pack1_u::PackShow(); }
void TForm8::Button2Click() { Close(); }
void TForm8::Button6Click() {
  // isHidden tells whether the memo itself was hidden, independent of the window's own visibility,
  // so each click flips it reliably.
  Memo1->setHidden(!Memo1->isHidden());
  if (!Memo1->isHidden()) Memo1->raise();
}
void TForm8::Button7Click() {
  Memo1->hide();
  Close();
}
// The same routine as in automatic mode; it has to read Pack.AutoUnpack itself if it is to act
// differently.
void TForm8::Button8Click() { pack1_u::UnpackShow(); }

// Packing occupies the thread, so the window shows progress only when events are pumped in
// between. A window that is not visible needs no pumping.
void TForm8::Repaint() {
  if (isVisible()) platform::keys::PumpGuarded();
}

void TForm8::ClearList() { ListBox1->clear(); }
void TForm8::AddListItem(const QString& name) {
  ListBox1->addItem(name);
  // Selecting the newest row keeps it in view: with three entries, row 2 becomes current.
  ListBox1->setCurrentRow(ListBox1->count() - 1);
  Repaint();
}
void TForm8::SelectListItem(int index) {
  // An index outside the list leaves the selection alone, but the window is still refreshed.
  if (index >= 0 && index < ListBox1->count()) ListBox1->setCurrentRow(index);
  Repaint();
}
void TForm8::HideList() { ListBox1->hide(); }
void TForm8::ShowList() {
  ListBox1->show();
  ListBox1->raise();
}
void TForm8::SetBusy(bool busy) {
  // hold_ doubles as the busy state. Qt stacks override cursors, so a second "busy" must not push
  // another one; this way each cursor set is matched by one restore, and repeated calls in either
  // direction do nothing.
  if (busy && !hold_) {
    hold_ = std::make_unique<platform::keys::InputHold>();
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else if (!busy && hold_) {
    QApplication::restoreOverrideCursor();
    hold_.reset();
  }
}
void TForm8::HideHelp() { Memo1->hide(); }
void TForm8::SetStatusLine(const QString& text) {
  // The text is set without pumping events, so it appears with the next list step or when the
  // event loop runs again.
  Edit1->show();
  Edit1->setText(text);
}
void TForm8::SetLabel1(const QString& text) { Label1->setText(text); }
void TForm8::SetLabel2(const QString& text) { Label2->setText(text); }
void TForm8::ShowContinueButton() {
  Button2->show();
  // With the focus on it, the button can be pressed from the keyboard straight away.
  Button2->setFocus();
}

namespace pack1_u {
void LoadIndexText(const QString& text) {
  // The text is stored even when there is no main window or editor to show it.
  Pack.IndexText = text;
  // The index editor receives the lines as plain text: an index line is never read as RTF.
  if (Form1 && Form1->RichEdit1) Form1->RichEdit1->SetLines(platform::text::SplitLines(text));
}
}  // namespace pack1_u
