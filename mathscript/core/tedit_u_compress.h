#pragma once
// Removing result lines. COMPRESS empties every line with "=" (assignments and result lines)
// from a start line on and shrinks runs of empty lines to one; ClearResultLines does the same
// for the lines below one command line, up to the next command line, before the command runs
// again outside a run.
//
// Both leave alone the lines that steer a run (pauses, selections, inputs, formula texts):
// a line containing one of ProtectedWords, case-sensitive, anywhere. A line beginning with "."
// is protected: COMPRESS only cuts an appended value off it (".a = 2*b = 6.00" -> ".a = 2*b "),
// ClearResultLines stops before it.

#include "mathscript/core/tedit_u_scripttext.h"

#include <QString>
#include <QStringList>

namespace tedit_u {

inline const QStringList ProtectedWords = {
    QStringLiteral("select"),  QStringLiteral("invar"),   QStringLiteral("input2"),
    QStringLiteral("input3"),  QStringLiteral("intex1"),  QStringLiteral("intex2"),
    QStringLiteral("pause"),   QStringLiteral("txt"),     QStringLiteral("tex"),
    QStringLiteral("txz"),     QStringLiteral("txv"),     QStringLiteral("setfun1"),
    QStringLiteral("setfun2"), QStringLiteral("setfun3"), QStringLiteral("setfun4"),
    QStringLiteral("setfun5"), QStringLiteral("zufun0"),  QStringLiteral("zufun1"),
    QStringLiteral("zufun2")};

// True when the line contains one of ProtectedWords.
bool IsProtectedLine(const QString& line);

enum class BlankRuns { Keep, Collapse };

// COMPRESS from line start to the end of the text; collapse makes each run of blanks in the
// remaining lines one blank. The caret goes to the start of line start.
void CompressScript(ScriptText& text, int start, BlankRuns blanks);
// The same, but the emptying pass ends before the line "end." (the control word "compress").
void CompressScriptBlock(ScriptText& text, int start, BlankRuns blanks);

// Removes the result lines below command line lineIndex (nothing when it is the last line).
void ClearResultLines(ScriptText& text, int lineIndex);

}  // namespace tedit_u
