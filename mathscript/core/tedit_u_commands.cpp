// The frame of every command: the word looked up, the arguments taken by the row's pattern,
// their count checked, the handler run.

#include "mathscript/core/tedit_u_commands.h"

#include "mathscript/core/tedit_u_failure.h"
#include "mathscript/core/tedit_u_lines.h"
#include "mathscript/core/tedit_u_run.h"
#include "mathscript/core/tedit_u_scripttext.h"
#include "mathscript/core/tedit_u_textops.h"
#include "platform/text.h"

#include <QHash>

#include <limits>
#include <vector>

namespace tedit_u {

namespace {

// The families of the table, in this order. A new family adds its function here.
constexpr CommandFamily (*kFamilies[])() = {
    ScalarCommands,   NumberTheoryCommands, DataListCommands, EquationCommands,
    ComplexCommands,  VectorCommands,       GraphicCommands,  TextCommands,
    GeometryCommands, CalculusCommands,     ConicCommands,
};

struct Table {
  std::vector<const CommandRow*> rows;
  QHash<QString, const CommandRow*> byWord;
};

const Table& TheTable() {
  static const Table table = [] {
    Table t;
    for (auto family : kFamilies)
      for (const CommandRow& row : family()) {
        t.rows.push_back(&row);
        t.byWord.insert(QString::fromLatin1(row.word), &row);
      }
    return t;
  }();
  return table;
}

// The value of an item that is no point letter: one plain number, 0 when it is none.
double PlainNumber(const QString& item) { return platform::text::TextToNumber(item).value_or(0); }

template <class Point, class Put>
void ExpandArgs(const TArgArray& items, const std::array<Point, kPointTableSize>& points,
                TNumArray& list, Put put) {
  const int n = items[0].toInt();
  int count = 0;
  for (int i = 1; i <= n && i <= kMaxArgItems; ++i) {
    const QString& item = items[size_t(i)];
    const std::optional<int> index = item.isEmpty() ? std::nullopt : PointIndexOf(item[0]);
    if (index)
      put(points[size_t(*index)], list, count);
    else
      list[size_t(++count)] = PlainNumber(item);
  }
  list[0] = count;
}

// Takes the arguments apart by the row's pattern; the count of arguments found.
int TakeArguments(const CommandRow& row, CommandCall& call) {
  switch (row.pattern) {
    case ArgPattern::None:
    case ArgPattern::Raw:
      return 0;
    case ArgPattern::Numbers: {
      QString a = call.args;
      ScriptSubstituteVars(a);
      ScriptSplitNumberList(a, QChar(','), Values.NumList);
      return NumListCount();
    }
    case ArgPattern::OneNumber: {
      QString a = call.args;
      ScriptSubstituteVars(a);
      const std::optional<double> v = platform::text::TextToNumber(a);
      call.number = v.value_or(0);
      return v ? 1 : 0;
    }
    case ArgPattern::Texts:
      SplitArgList(call.args, Values.ArgStrings);
      return Values.ArgStrings[0].toInt();
    case ArgPattern::Points2D:
      SplitArgList(call.args, Values.ArgStrings);
      ExpandArgs2D(Values.ArgStrings, Values.Points2D, Values.NumList);
      return NumListCount();
    case ArgPattern::Points3D:
      SplitArgList(call.args, Values.ArgStrings);
      ExpandArgs3D(Values.ArgStrings, Values.Points3D, Values.NumList);
      return NumListCount();
  }
  return 0;
}

bool CountFits(const CommandRow& row, int count) {
  if (row.pattern == ArgPattern::None || row.pattern == ArgPattern::Raw) return true;
  const ArgCounts c = Run.ScriptRunning ? row.insideRun : row.outsideRun;
  return count >= c.min && count <= c.max;
}

}  // namespace

std::span<const CommandRow* const> AllCommandRows() { return TheTable().rows; }

const CommandRow* FindCommandRow(const QString& word) { return TheTable().byWord.value(word); }

int RoundedArg(double v) {
  const std::optional<int> r = platform::text::RoundToInt(v);
  if (!r) FailCommand();
  return *r;
}

int64_t RoundedArg64(double v) {
  const std::optional<int64_t> r = platform::text::RoundToInt64(v);
  if (!r || *r == std::numeric_limits<int64_t>::min()) FailCommand();
  return *r;
}

int NumListCount() { return platform::text::RoundToInt(Values.NumList[0]).value_or(0); }

void ExpandArgs2D(const TArgArray& items, const std::array<Point2D, kPointTableSize>& points,
                  TNumArray& list) {
  ExpandArgs(items, points, list, [](const Point2D& p, TNumArray& l, int& count) {
    l[size_t(++count)] = p.x;
    l[size_t(++count)] = p.y;
  });
}

void ExpandArgs3D(const TArgArray& items, const std::array<Point3D, kPointTableSize>& points,
                  TNumArray& list) {
  ExpandArgs(items, points, list, [](const Point3D& p, TNumArray& l, int& count) {
    l[size_t(++count)] = p.x;
    l[size_t(++count)] = p.y;
    l[size_t(++count)] = p.z;
  });
}

void ExecuteCommand(const QString& cmd, const QString& args, int lineIndex) {
  ScriptText* text = Script.Text;
  if (!text) return;
  // Every row's word stands in CommandList (the table test checks it), so the list text is
  // searched only for words without a row.
  const CommandRow* row = FindCommandRow(cmd);
  if (!row) {
    // Outside the list: reported outside a run. PIX, or a piece of the list text that is no
    // word: nothing.
    if (platform::text::Pos(cmd, CommandList) == 0 && !Run.ScriptRunning) ReportEvalError();
    return;
  }
  ResultWriter results(*text, lineIndex);
  CommandCall call{cmd, args, lineIndex, 0, 0, results};
  call.count = TakeArguments(*row, call);
  if (!CountFits(*row, call.count)) return ReportEvalError();
  row->run(call);
}

}  // namespace tedit_u
