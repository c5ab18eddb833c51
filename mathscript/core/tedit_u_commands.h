#pragma once
// The command executor: every script line of the form three letters, "(", arguments, ")" is
// a command. ExecuteCommand checks the word against CommandList, takes the arguments apart by
// the row's pattern, checks their count and runs the row's handler, which writes its results
// as result lines below the command line (tedit_u_results.h).
//
// One table, rows grouped in families. Each family lives in its own source file and lists its
// rows there:
//
//   // tedit_u_<family>.cpp
//   namespace tedit_u {
//   namespace { void Zuf(CommandCall& c) { ... c.results.Add(...); } }
//   CommandFamily ScalarCommands() {
//     static constexpr CommandRow kRows[] = {
//         {"ZUF", ArgPattern::Numbers, Exactly(2), Exactly(2), Zuf},
//     };
//     return kRows;
//   }
//   }
//
// and is added to the table by declaring its function below and naming it in kFamilies in
// tedit_u_commands.cpp (one line each). A word must stand in CommandList to be found; a word
// may have one row only (the table test checks both).
//
// Failures: a handler that meets a floating-point failure, a failed file operation or an
// index outside a table calls FailCommand (tedit_u_failure.h); the line executor catches it
// and sets ScriptError without a message. Result lines written before stay.
//
// Boxes: a handler shows messages and asks through ScriptMessage / ScriptInput
// (tedit_u_boxes.h), never through platform/dialogs, since the core links no Widgets.

#include "mathscript/core/tedit_u_results.h"
#include "mathscript/core/tedit_u_values.h"

#include <QString>

#include <cstdint>
#include <span>

namespace tedit_u {

// The words of the command language in their order (SKK stands twice; PIX has no command).
// ClearResultLines uses the same text to recognise command lines. Searched as a plain text.
inline const QString CommandList = QStringLiteral(
    ",ZUF,DEZ,MOD,GGT,KGV,DIF,INT,PEN,KOR,LIB,WIB,PFA,FIL,TXT,LNG,WIN,FLA,CLR,LIN,REC,HAP,SWP,"
    "GER,LOT,SYM,SSM,KRS,KSE,KBO,KRU,KRI,ELL,HYP,PAR,NUL,TKP,TNG,SGG,SKG,SFF,LGS,QUA,FUN,FNA,"
    "UMS,KXY,PFZ,KAL,EL2,HY2,PA1,PNT,STW,GWG,STP,TXV,PFT,SKK,TXG,TXF,TXR,TXN,DET,MLD,MIN,MAX,"
    "BOG,RVE,NSC,NDR,NSP,NST,SRD,SRK,TXZ,EBO,KPX,ADD,SUB,MUL,DIV,POT,WUR,POL,BIN,VEK,VSU,VDI,"
    "VFA,VPR,VSK,VLE,VWI,VFL,VOL,VEV,VNV,VNG,VNA,VGG,VEG,EET,GET,DZN,NZD,PFL,SCS,SCR,RAS,KOM,"
    "SKK,SCH,DRE,SPI,STR,ROU,CUT,BEW,PAG,SWI,ZZF,HZF,TEX,LPC,GAU,AFF,FNT,IND,LG2,LG3,LG4,PIX,"
    "DXY,SXY,LXY,WXY,RXY,IBO,IBX,IBY,ABS");

// How a row takes its argument text apart (the text is upper-cased and without blanks).
enum class ArgPattern {
  // Nothing is taken; the count is 0 and not checked (PAG, IND, MLD, WXY, RXY).
  None,
  // The argument text itself, for the handler to read (KAL); the count is not checked.
  Raw,
  // Variable letters replaced by their values (ScriptSubstituteVars), then split at "," into
  // NumList; the count is NumList[0] (0 when an argument is no plain number).
  Numbers,
  // Variable letters replaced, then the whole text as one number into CommandCall::number;
  // the count is 1 when it is a number, else 0.
  OneNumber,
  // Split at "," into ArgStrings; the count is the number of items.
  Texts,
  // Split at "," into ArgStrings, then ExpandArgs2D / ExpandArgs3D into NumList: a letter
  // gives the coordinates of its point, anything else one plain number. The count is the
  // number of values.
  Points2D,
  Points3D,
};

// The argument counts a row accepts. Any other count is reported: outside a run with the box
// " Auswertungsfehler ! ", inside a run by setting ScriptError; the handler does not run then,
// so nothing is computed from what the lists held before.
struct ArgCounts {
  int min = 0;
  int max = 0;
};
constexpr ArgCounts Exactly(int n) { return {n, n}; }
constexpr ArgCounts AtLeast(int n) { return {n, kMaxNumbers}; }
constexpr ArgCounts Between(int lo, int hi) { return {lo, hi}; }

// What a handler gets: its word, the argument text, its line and the writer of its results.
// The arguments themselves stand in NumList / ArgStrings (Values) as the pattern left them.
struct CommandCall {
  QString word;
  QString args;  // upper-cased, without blanks, as ExecuteScriptLine cut it from the line
  int lineIndex = 0;
  int count = 0;
  double number = 0;  // OneNumber: the value (0 when the text is no number)
  ResultWriter& results;
};
using CommandHandler = void (*)(CommandCall& call);

struct CommandRow {
  const char* word;
  ArgPattern pattern;
  ArgCounts outsideRun;
  ArgCounts insideRun;
  CommandHandler run;
};
using CommandFamily = std::span<const CommandRow>;

// The families, one source file each.
CommandFamily ScalarCommands();        // tedit_u_scalar.cpp: ZUF DEZ ROU CUT ZZF HZF MIN MAX ABS
                                       // KAL IND PAG MLD
CommandFamily NumberTheoryCommands();  // tedit_u_numbertheory.cpp: MOD KOM GAU GGT KGV PFT PFZ
                                       // DZN NZD
CommandFamily DataListCommands();      // tedit_u_datalist.cpp: DXY SXY LXY WXY RXY
CommandFamily TextCommands();          // tedit_u_textcmds.cpp: TXN TXF TXG TXR TXT TEX TXZ TXV
                                       // LIB WIB
CommandFamily EquationCommands();      // tedit_u_equations_commands.cpp: DET LGS LG2 LG3 LG4
                                       // QUA EET GET
CommandFamily ComplexCommands();       // tedit_u_complex_commands.cpp: KPX ADD SUB MUL DIV POT
                                       // WUR POL BIN
CommandFamily VectorCommands();        // tedit_u_vectors_commands.cpp: VEK VSU VDI VWI VFL VNV
                                       // VGG VEG VNG VNA VLE VFA VEV VPR VSK VOL
CommandFamily GraphicCommands();       // tedit_u_graphiccmds.cpp: KOR RAS CLR SCS SCR LPC PEN
                                       // PFA FIL PNT UMS KXY SRD SRK PFL
CommandFamily GeometryCommands();      // tedit_u_geometry_commands.cpp: SWI STW LNG WIN FLA
                                       // STP HAP SWP SCH DRE SPI STR GER LOT GWG SSM SYM SGG
                                       // REC LIN NSC NDR NSP NST
CommandFamily CalculusCommands();      // tedit_u_calculus_commands.cpp: FUN FNA FNT AFF BEW DIF
                                       // INT IBO IBX IBY NUL SFF TKP TNG
CommandFamily ConicCommands();         // tedit_u_conics_commands.cpp: KRS KRU KRI KSE KBO EBO
                                       // BOG RVE ELL HYP PAR EL2 HY2 PA1 SKG SKK

// Every row of every family, in family order.
std::span<const CommandRow* const> AllCommandRows();
// The row of a word, or nullptr.
const CommandRow* FindCommandRow(const QString& word);

// Runs the command Cmd (three upper-case letters) with its argument text on line LineIndex of
// the script text. Called by ExecuteScriptLine, which catches CommandFailure.
void ExecuteCommand(const QString& cmd, const QString& args, int lineIndex);

// Point arguments: each item whose first character is a letter gives the coordinates of its
// point (x, y or x, y, z), any other item its value as one plain number (0 when it is none);
// list[0] := the number of values.
void ExpandArgs2D(const TArgArray& items, const std::array<Point2D, kPointTableSize>& points,
                  TNumArray& list);
void ExpandArgs3D(const TArgArray& items, const std::array<Point3D, kPointTableSize>& points,
                  TNumArray& list);

// The count of NumList as a whole number (NumList[0] rounded).
int NumListCount();

// Helpers for handlers. The result text of a value starts with ValuePrefix ("z = ").
inline const QString ValuePrefix = QStringLiteral("z = ");
// The result line of one value: ValuePrefix and the number as results are written.
inline QString ValueResult(double v) { return ValuePrefix + FormatResultNumber(v); }
// Entry i of NumList.
inline double NumArg(int i) { return Values.NumList[size_t(i)]; }
// Rounded (half to even) into 32 or 64 bits; a value out of range fails the command. The 64-bit
// form also refuses the one value whose absolute value has no 64-bit form.
int RoundedArg(double v);
int64_t RoundedArg64(double v);

}  // namespace tedit_u
