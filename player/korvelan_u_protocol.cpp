// The test protocol of an exam show.
#include "player/korvelan_u_protocol.h"

#include "platform/dialogs.h"
#include "platform/text.h"
#include "player/korvelan_u.h"
#include "player/korvelan_u_print.h"
#include "player/korvelan_u_show.h"
#include "player/korvelan_u_startup.h"
#include "player/show/korvelan_u_exercisetext.h"

namespace korvelan_u {

// Completes the protocol in Memo9 with a result block and prints the memo if the printer set-up is
// confirmed. The block is collected in a list first and appended line by line before the print
// question, so the results stay in the memo even when printing is declined.
void WriteTestProtocol() {
  auto& dlg = platform::dialogs::Get();
  QString name;
  while (name.isEmpty())
    name = platform::text::Trim(dlg.Input(CandidateCaption, CandidatePrompt, CandidateDefault));
  QStringList block{QStringLiteral(" ")};
  // Gap answers and picture clicks exclude each other here: with both flags set, or neither, the
  // block carries no score, only the program name, the day's text and the candidate's name.
  if (Show.AskFilePresent && !Show.SearchMode) {
    block << (Show.ExerciseBuilt ? QStringLiteral("Richtige Lücken-Antworten: ") +
                                       QString::number(Show.GapCorrect) + QStringLiteral(" von ") +
                                       QString::number(Show.TotalQuestions)
                                 : QString())
          << PercentLine(Show.GapCorrect, Show.TotalQuestions);
  } else if (Show.SearchMode && !Show.AskFilePresent) {
    block << QStringLiteral("Richtige Grafik-Klicks: ") + QString::number(Show.ClickHits) +
                 QStringLiteral(" von ") + QString::number(Show.ClickTotal)
          << PercentLine(Show.ClickHits, Show.ClickTotal);
  }
  block << QStringLiteral(" ") << Startup.ProgramFileName << Startup.TodayText
        << QStringLiteral(" ") << QStringLiteral("Name: ") + name << QStringLiteral(" ");
  for (const QString& line : block) Form1->Memo9->appendPlainText(line);
  if (dlg.PrintSetup()) PrintMemoText(Form1->Memo9);
}

void RemoveEmptyMemoLines(platform::Memo* memo) {
  for (int i = memo->LinesCount() - 1; i >= 0; --i)
    if (platform::text::Trim(memo->Line(i)).isEmpty()) memo->DeleteLine(i);
}

}  // namespace korvelan_u
