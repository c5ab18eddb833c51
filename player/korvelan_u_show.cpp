// The show control: starting a show from the packer's automatic unpack, opening the show folder
// (index lines, special files, modes), closing it, and the end of the show.
#include "player/korvelan_u_show.h"
#include "formula/ftools_u.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/program_end.h"
#include "platform/text.h"
#include "player/korvelan_u.h"
#include "player/korvelan_u_chess.h"
#include "player/korvelan_u_fitpicture.h"
#include "player/korvelan_u_later.h"
#include "player/korvelan_u_media.h"
#include "player/korvelan_u_pagecmd.h"
#include "player/korvelan_u_protocol.h"
#include "player/korvelan_u_showpage.h"
#include "player/korvelan_u_startup.h"
#include "player/korvelan_u_textpage.h"
#include "player/korvelan_u_toolbar.h"
#include "player/korvelan_u_window.h"
#include "player/pack1_u.h"

#include <QDateTime>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QScrollArea>
#include <QToolTip>

namespace korvelan_u {

namespace files = platform::files;

namespace {

void SetWindowColour(QWidget* w, const QColor& c) {
  QPalette p = w->palette();
  p.setColor(QPalette::Window, c);
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

// The flags that both opening and closing a show put back.
void ResetModeFlags(bool opening) {
  Show.ChessMode = Show.ChessMoveFileLoaded = Show.ChessGameStarted = false;
  if (opening) {
    Show.ChessRecordMode = Show.ChessModesSwitchable = false;
    Chess = {};
    SetChessStartPosition(Chess.Board);  // a show's board data start from the start position
  }
  Show.PageLinkFollowed = false;
  Show.FirstAskPage = true;
  Show.CaptionsOn = true;
  Show.ExamMode = Show.FunctionsLocked = Show.InfoTextShown = Show.InfoTextPresent =
      Show.SearchMode = false;
  Show.AutoRunPageScript = Show.EndReached = Show.AskFilePresent = Show.AskFreeMode =
      Show.RepeatQuestion = false;
  if (opening) Show.AtMark = false;
  Show.SlideShowOn = Show.TransitionOn = Show.TransitionDone = Show.ImageLarger =
      Show.ImageLargerSaved = false;
  Show.PageSoundOn = Show.BackSoundPresent = Show.PageVideoOn = Show.VideoBorder =
      Show.SoundOnPage = false;
  Show.ExternalPlayer = false;
  Show.VideoSizeMode = 2;
  if (opening) {
    Show.PageClickTotal = Show.PageHits = Show.PageClicks = Show.ClickTotal = Show.ClickHits = 0;
    Show.TotalQuestions = Show.GapCorrect = 0;
  }
  Page.PageJpegName.clear();
  Page.ExternalDocName.clear();
  Show.ShowActive = opening;
}

QString ReadShowText(const QString& name) {
  const auto path = FindInShowFolder(name);
  return path ? files::ReadCp1252(*path).value_or(QString()) : QString();
}

void LoadRich(platform::RichEdit* edit, const QString& name) {
  edit->SetPlainText(false);
  const auto path = FindInShowFolder(name);
  if (!path || !edit->LoadFromFile(*path)) edit->Clear();
}

void LoadSpecialFiles() {
  const SpecialProbe probe =
      ProbeSpecialFiles([](const QString& name) { return FindInShowFolder(name).has_value(); });
  auto& dlg = platform::dialogs::Get();
  // A new show starts with its own background sound name ("sc" changes it for one show).
  PageCommands.BackSoundName = BackSoundName;
  if (probe.Has(SpecialFile::BackSound)) {
    Show.BackSoundPresent = true;
    PlayMedia(BackSoundName);
  }
  if (probe.Has(SpecialFile::Title)) Form1->Memo2->SetText(ReadShowText(TitleFileName));
  if (probe.Has(SpecialFile::InfoText)) {
    Show.InfoTextPresent = true;
    Form1->RichEdit2->SetColor(QToolTip::palette().color(QPalette::ToolTipBase));
    LoadRich(Form1->RichEdit6, InfoFileName);
  }
  if (probe.Has(SpecialFile::Script)) Form1->Memo1->SetText(ReadShowText(ScriptFileName));
  if (probe.Has(SpecialFile::AskText)) {
    Form1->RichEdit2->SetColor(Qt::white);
    LoadRich(Form1->RichEdit4, AskFileName);
    Show.AskFilePresent = true;
  }
  if (probe.Has(SpecialFile::Search)) {
    const QString text = ReadShowText(SearchFileName);
    Form1->Memo4->SetText(text);
    Show.SearchMode = Show.FunctionsLocked = true;
    Show.ExamMode = SearchTextIsExam(text);
    if (Show.ExamMode) dlg.Message(ExamModeText);
  }
  if (probe.Has(SpecialFile::Chess0)) {
    Show.ChessMode = true;
    Show.ChessDir = Show.ShowFolder;
    Show.ChessRecordMode = FindInShowFolder(ChessRecordFileName).has_value();
    if (Show.ChessRecordMode) Show.ChessModesSwitchable = true;
    SetChessLabelHints();
  }
  if (probe.Has(SpecialFile::ChessMoves)) {
    Show.ChessMoveFileLoaded = true;
    Form1->RichEdit3->SetPlainText(true);
    Form1->RichEdit3->SetText(ReadShowText(ChessMoveFileName));
  }
}

void ShowCancelled() {
  pack1_u::Pack.PackIoFailed = 0;
  pack1_u::Pack.AutoUnpack = false;
  Show.ShowFolder = Startup.PlayerStartDir;
  platform::dialogs::Get().MessageAt(ShowCancelledText, Form1->x() + 10, Form1->y() + 10);
}

// Saves the exam protocol (the lines of Memo9) so that a cancelled or failed printout does not
// lose the result; the name carries the time of the end of the show.
QString SaveProtocolFile() {
  QString dir = ftools_u::Folders.ProtocolDir.isEmpty() ? Startup.PlayerStartDir
                                                        : ftools_u::Folders.ProtocolDir;
  dir = files::MapDrivePath(dir);
  if (!files::DirectoryExists(dir)) files::ForceDirectories(dir);
  const QString name = QStringLiteral("protokoll_") +
                       QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmss")) +
                       QStringLiteral(".txt");
  const QString path = files::JoinPath(dir, name);
  const QStringList lines = Form1->Memo9->Lines();
  return files::WriteLines(path, lines) ? path : QString();
}

}  // namespace

std::optional<QString> FindInShowFolder(const QString& name) {
  return files::FindCaseInsensitive(Show.ShowFolder, name);
}

void StartShow() {
  Form1->Memo1->hide();
  pack1_u::Pack.AutoUnpack = true;
  if (Form8) Form8->ShowModal();
  if (pack1_u::Pack.PackIoFailed != 1) {
    Show.ShowFolder = pack1_u::Pack.AutoUnpack ? pack1_u::Pack.ShowDir : Startup.PlayerStartDir;
    // The packer leaves the index text of the unpack for the index editor.
    if (pack1_u::Pack.AutoUnpack) Form1->RichEdit1->SetText(pack1_u::Pack.IndexText);
    if (OpenShowFolder()) {
      ShowPage();
      return;
    }
  }
  ShowCancelled();
}

bool OpenShowFolder() {
  const IndexSplit split = SplitIndexLines(Form1->RichEdit1->Lines());
  // A show without a single page file (only sounds, or only files of the folder scan) cannot
  // be played: it is refused before anything changes.
  if (!IndexHasPage(split.files)) return false;

  ResetModeFlags(true);
  Form1->Memo1->hide();
  Form1->RichEdit1->hide();
  SetWindowColour(Form1, Qt::black);
  Form1->ScrollBox1->setGeometry(Form1->rect());
  Form1->Image1->show();
  Form1->ScrollBox1->raise();
  Form1->ScrollBox1->show();
  Form1->Panel1->raise();
  Form1->Panel1->show();
  // The toolbar's labels in their order after the counter, with the captions of a picture show
  // (a chess show relabels them).
  ResetToolbarLabels();

  Show.PageFiles = split.files;
  Show.PageParams = split.params;
  Show.PageCount = Show.PageFiles.size();
  Show.PageIndex = 0;
  SetWindowFrameMode(false);
  // "Start SHOW" belongs to the start screen; the running show keeps the keys on the page, so
  // Space does not start the show again.
  Form1->Button1->hide();
  Form1->activateWindow();
  Form1->ScrollBox1->setFocus();
  LoadSpecialFiles();
  return true;
}

void CloseShow() {
  Form1->RichEdit7->lower();
  Form1->RichEdit7->hide();
  Show.ChessMode = Show.ChessMoveFileLoaded = Show.ChessGameStarted = false;
  StopMedia();
  SetWindowFrameMode(true);
  Form1->Timer1->SetEnabled(false);

  ResetModeFlags(false);
  Show.PageCount = 0;
  Show.PageIndex = 0;
  Show.PageFiles.clear();
  Show.PageParams.clear();

  Form1->ScrollBox1->hide();
  BlankPageImage(Form1->Image1, Qt::black, 1000, 750);
  SetWindowColour(Form1, QColor(150, 160, 180));
  // Panel1 holds "Start SHOW" in this window, so it stays for the start screen; its page
  // commands go.
  HideToolbarLabels();
  for (QWidget* p : {Form1->Panel2, Form1->Panel3, Form1->Panel4, Form1->Panel5}) p->hide();
  Form1->setWindowState(Qt::WindowNoState);
  Form1->move(0, 0);
  Form1->RichEdit2->Clear();
  Form1->RichEdit2->hide();
  Form1->RichEdit1->hide();
  Form1->Panel1->show();
  Form1->Label11->clear();
  Form1->Button1->show();
  Form1->Button1->setFocus();
}

void EndOfShow(bool fromPageTurn) {
  // The slide show must not turn pages while the results are shown.
  Form1->Timer1->SetEnabled(false);
  Show.SlideShowOn = false;
  auto& dlg = platform::dialogs::Get();
  ShowResults r;
  r.exerciseBuilt = Show.ExerciseBuilt;
  r.gapCorrect = Show.GapCorrect;
  r.totalQuestions = Show.TotalQuestions;
  r.searchMode = Show.SearchMode;
  r.clickHits = Show.ClickHits;
  r.clickTotal = Show.ClickTotal;
  if (Show.SearchMode || Show.AskFilePresent) dlg.Message(ResultLines(r).join(QChar('\r')));
  Show.SavedProtocolPath.clear();
  if (Show.ExamMode) {
    WriteTestProtocol();
    Show.SavedProtocolPath = SaveProtocolFile();
    dlg.Message(Show.SavedProtocolPath.isEmpty()
                    ? QStringLiteral("Das Protokoll konnte nicht gespeichert werden !")
                    : QStringLiteral("Das Protokoll wurde gespeichert: ") + Show.SavedProtocolPath);
  }
  HideTextPage();
  CloseShow();
  const bool unpacked = pack1_u::Pack.AutoUnpack;
  if (unpacked) {
    Show.ShowFolder = Startup.PlayerStartDir;
    files::SetCurrentDir(Startup.PlayerStartDir);
    Form1->RichEdit1->Clear();
    ftools_u::ClearFolder(pack1_u::Pack.ShowDir);
    // Fails while "worte.txt" is still in the folder; the program ends all the same.
    files::RemoveDir(pack1_u::Pack.ShowDir);
  }
  if (fromPageTurn || unpacked) {
    if (EndProgram)
      EndProgram();
    else
      platform::EndProgram(0);
    return;
  }
  pack1_u::Pack.AutoUnpack = false;
  Show.ShowFolder = Startup.PlayerStartDir;
}

}  // namespace korvelan_u

void TForm1::Button1Click() { korvelan_u::StartShow(); }
