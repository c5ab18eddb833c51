// The data-list commands DXY, SXY, LXY and the xy list file of WXY and RXY.

#include "mathscript/core/tedit_u_datalist.h"

#include "formula/zunkal_u_routines.h"
#include "mathscript/core/tedit_u_commands.h"
#include "mathscript/core/tedit_u_failure.h"
#include "mathscript/core/tedit_u_folders.h"
#include "mathscript/core/tedit_u_lines.h"
#include "mathscript/core/tedit_u_run.h"
#include "mathscript/core/tedit_u_textops.h"
#include "platform/files.h"
#include "platform/text.h"

#include <algorithm>
#include <optional>

namespace tedit_u {

namespace {

namespace files = platform::files;
using platform::text::Trim;

// The data-list index of a OneNumber argument: the rounded number, 0..100, else nothing.
std::optional<int> ListIndex(const CommandCall& c) {
  // SXY and LXY take a missing argument, a number that cannot be rounded and an index outside the
  // list alike: they get nothing back and return without setting an error.
  if (c.count != 1) return std::nullopt;
  const std::optional<int> k = platform::text::RoundToInt(c.number);
  if (!k || *k < 0 || *k >= kDataListSize) return std::nullopt;
  return k;
}

void Dxy(CommandCall& c) {
  // Assigning a fresh state zeroes both arrays, so the count in DatX[0] becomes 0 as well. An
  // argument that does not round to 0, such as 1, leaves the list alone.
  if (c.count == 1 && platform::text::RoundHalfEven(c.number) == 0) DataList = {};
}

void Sxy(CommandCall& c) {
  const std::optional<int> k = ListIndex(c);
  if (!k) return;
  // The variables are read through text: "X,Y" is replaced by their values and split at the comma
  // into Values.NumList, where x stands at 1 and y at 2. This overwrites the shared number list.
  QString xy = QStringLiteral("X,Y");
  ScriptSubstituteVars(xy);
  ScriptSplitNumberList(xy, QChar(','), Values.NumList);
  DataList.DatX[size_t(*k)] = Values.NumList[1];
  DataList.DatY[size_t(*k)] = Values.NumList[2];
}

void Lxy(CommandCall& c) {
  const std::optional<int> k = ListIndex(c);
  if (!k) return;
  auto untrimmed = [](double v) {
    return platform::text::FormatFixed(v, zunkal_u::Format.NumWidth, zunkal_u::Format.Decimals);
  };
  c.results.Add(QStringLiteral("x = ") + untrimmed(DataList.DatX[size_t(*k)]));
  c.results.Add(QStringLiteral("y = ") + untrimmed(DataList.DatY[size_t(*k)]));
}

const QString kPrompt = QStringLiteral(
    "xyfile*.txt (* = beliebige Nummer)\r"
    "mit den Zahlenwerten  X; Y  ......\r"
    " \r");

// The name the user gives the file (the default when cancelled), trimmed.
QString AskFileName(const QString& title) { return Trim(ScriptInput(title, kPrompt, XYFileName)); }

// The folder is tested at each call, so a LastTextFolder that has vanished since falls back to the
// current one.
QString ListFolder() {
  return files::DirectoryExists(StartEnv.LastTextFolder) ? StartEnv.LastTextFolder
                                                         : files::CurrentDir();
}

// The name with ".txt" added when it has no "." (only the name is looked at, never the folder).
QString WithExtension(const QString& name) {
  return name.contains(QChar('.')) ? name : name + QStringLiteral(".txt");
}

void Wxy(CommandCall&) {
  const std::optional<QString> path = files::ResolveDataName(
      ListFolder(), WithExtension(AskFileName(QStringLiteral("Speichern eines Textfiles"))));
  // Cleared before the first possible failure, because a thrown CommandFailure makes the line
  // executor set the flag again.
  Run.ScriptError = false;
  if (!path) FailCommand();
  // Checked rejects a NaN or infinite count before it is rounded.
  const std::optional<int> count = platform::text::RoundToInt(Checked(DataList.DatX[0]));
  if (!count) FailCommand();
  QStringList lines;
  // The bound is inclusive because entry 0 is the count itself: a count of 3 gives four lines, 250
  // stops at entry 100, and a negative count gives none.
  for (int i = 0; i <= std::min(*count, kDataListSize - 1); ++i)
    lines << FormatResultNumber(DataList.DatX[size_t(i)]) + QChar(';') +
                 FormatResultNumber(DataList.DatY[size_t(i)]);
  // The file is written only once all lines are formatted.
  if (!files::WriteLines(*path, lines)) FailCommand();
}

void Rxy(CommandCall&) {
  const QString name = AskFileName(QStringLiteral("Laden eines Textfiles"));
  const std::optional<QString> path = files::ResolveDataName(ListFolder(), WithExtension(name));
  // A name that cannot be resolved or found is answered with a message and a plain return, unlike
  // a failed read below, which throws.
  if (!path || !files::FileExists(*path)) {
    Run.ScriptError = true;
    ScriptMessage(QChar('"') + name + QStringLiteral("\"nicht gefunden !"));
    return;
  }
  Run.ScriptError = false;
  const std::optional<QStringList> lines = files::ReadLines(*path);
  if (!lines) FailCommand();
  // The line number is the entry index, and the list is not cleared first: a file of four lines
  // replaces entries 0 to 3 and leaves 4 to 100 as they were.
  for (int i = 0; i < kDataListSize && i < lines->size(); ++i) {
    const QString line = Trim((*lines)[i]);
    if (line.isEmpty()) continue;  // an empty line leaves its entry as it was
    ScriptSplitNumberList(line, QChar(';'), Values.NumList);
    // A line with a single number changes x only and keeps the old y.
    const int n = NumListCount();
    if (n >= 1) DataList.DatX[size_t(i)] = Values.NumList[1];
    if (n >= 2) DataList.DatY[size_t(i)] = Values.NumList[2];
  }
}

}  // namespace

CommandFamily DataListCommands() {
  static constexpr CommandRow kRows[] = {
      {"DXY", ArgPattern::OneNumber, Between(0, 1), Between(0, 1), Dxy},
      {"SXY", ArgPattern::OneNumber, Between(0, 1), Between(0, 1), Sxy},
      {"LXY", ArgPattern::OneNumber, Between(0, 1), Between(0, 1), Lxy},
      {"WXY", ArgPattern::None, Exactly(0), Exactly(0), Wxy},
      {"RXY", ArgPattern::None, Exactly(0), Exactly(0), Rxy},
  };
  return kRows;
}

}  // namespace tedit_u
