#pragma once
// The toolbar Panel1 of a running show: the page counter and twelve clickable labels
// ([G] [>] [<] [?] [T] [D] [~] [M] [V] [W] [Z] [E]) in one row, their actions outside chess
// shows (chess shows route [?] [D] [~] [M] [V] [W] [Z] to the board's operations), the picture
// zoom of [Z] with ScalePageImage, and the floating panels that the mouse drags.

#include "platform/picture/image.h"

#include <QList>

class TForm1;

namespace korvelan_u {

inline constexpr double ZoomStep = 0.1;             // [Z] on a picture page
inline constexpr double SidePictureZoomStep = 0.2;  // [Z] on a question's side picture
inline constexpr double SidePictureZoomBase = 1.0;
// [Z] enlarges up to this factor; further presses do nothing.
inline constexpr double MaxZoomFactor = 4.0;
// A zoomed picture larger than this many pixels is not made (the zoom stays where it was).
inline constexpr qint64 MaxZoomPixels = 64LL * 1024 * 1024;

inline const QString TextPrintQuestion =
    QStringLiteral("Soll auch der Text gedruckt werden ?     ");

// Left edges of labels of the given widths in one row behind `start`, `gap` pixels apart.
QList<int> ToolbarLabelLefts(int start, const QList<int>& widths, int gap);

// The twelve labels in their order on Panel1, each as wide as its caption in its font, the
// panel as wide as the row and centred on the screen again; HideToolbarLabels takes them away.
// ResetToolbarLabels first gives every label its caption and hint outside chess shows;
// HideToolbarLabels also puts the bar back at its home place.
void ResetToolbarLabels();
void LayoutToolbar();
void HideToolbarLabels();

// F3 and [~]: the popup menu PopupMenu1 at the centre of [~], unless the slide-show menu
// conditions refuse it ("Funktion gesperrt !").
void OpenSlideShowMenu();

// The image's picture scaled by factor (new size: the nearest integers to width and height
// times factor) through the scratch image, which is left empty; false (nothing changed) for a
// size that is empty, too large or not a number.
bool ScalePageImage(platform::picture::Image* image, platform::picture::Image* scratch,
                    double factor);

// Makes the toolbar, the brightness, media, caption and grading panels and the side panel
// follow the mouse while a button is held on them.
void InstallPanelDrags(TForm1* form);

}  // namespace korvelan_u
