#pragma once
// The data-entry window's grid: its set-up before it is shown, the Enter check of a cell and
// the answer collected when it closes.

#include <QString>
#include <QStringList>

namespace input_u {

inline const QString GridPointLabel = QStringLiteral("Koordinaten von Punkt (Vektor) ");

struct InputGridState {
  int InputCols = 1;
  QStringList InputDefaultList;  // the cell texts, item i-1 for cell i-1
  QString InputLabelText;
  QString InputResult;
  int InputGridBaseWidth = 359;
};
inline InputGridState Grid;

// Prepares Form27 (mode 1: values with the prompt as label; 2 and 3: a point's coordinates).
void SetupInputGrid(int mode, int cols, const QString& pointName, const QString& defaults,
                    const QString& prompt);
// Joins the trimmed cells ("," made ".") with "," into InputResult and blanks the cells.
void CollectInputGrid();
// A cell's text after Enter: "," made "."; empty when it is no number (an empty cell neither).
QString CheckedCellText(const QString& text);

}  // namespace input_u
