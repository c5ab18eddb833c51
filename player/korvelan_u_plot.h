#pragma once
// The side panel's function plot: a formula of x (with the coefficients a and b) drawn on axes
// from -g to g into Image5, the curve broken where it leaves the plot.

#include "player/show/korvelan_u_plotmath.h"

#include <QPointF>
#include <QString>

namespace korvelan_u {

struct PlotState {
  int PlotStyle = 0;  // 0 a new plot in red, 1 an added plot in blue
  int PlotWidth = 0, PlotHeight = 0;
  int PlotCentreX = 0, PlotCentreY = 0;
  double CoefA = 1.0, CoefB = 1.0;
  QString CoefText = CoefDefault;
};
inline PlotState Plot;

enum class Derivative { No, Yes };

// A plot request "fun,style,g,formula" (a plot link's inside).
void ShowFunctionPlot(const QString& params);
void PlotFunction(const QString& formula, Derivative derivative);
void DrawPlotAxes(int g);
// f(x) and f'(x) with a = CoefA, b = CoefB; a failed evaluation sets Startup.PlotError.
double PlotEvalFunction(const QString& formula, double x);
double PlotEvalDerivative(const QString& formula, double x);
// The pixel of a world point on the plot's picture.
QPoint PlotWorldToScreen(QPointF world);
// The message " x / y ".
void ShowWorldPoint(QPointF world);

}  // namespace korvelan_u
