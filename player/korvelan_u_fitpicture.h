#pragma once
// The picture routines of the page display: blank pages, filled rectangles, fitting a picture
// into a box or the window and centring it (the arithmetic is player/show/korvelan_u_fitmath.cpp).

#include "platform/picture/image.h"

#include <QColor>
#include <QRect>

namespace korvelan_u {

void BlankPageImage(platform::picture::Image* image, const QColor& colour, int w, int h);
void FillImageRect(platform::picture::Image* image, const QColor& colour, const QRect& r);
void FitImageInto(platform::picture::Image* source, platform::picture::Image* target, int W, int H);
// FitImageInto for a picture decoded smaller than its file: the rectangle is worked out from
// the file's size fullW x fullH.
void FitPictureInto(const platform::picture::Bitmap& picture, int fullW, int fullH,
                    platform::picture::Image* target, int W, int H);
void ComputeFitFactor(platform::picture::Image* image, bool fit);
void FitAndCentreImage(platform::picture::Image* image, bool fit);
void FitImageToBox(platform::picture::Image* image, int W, int H);

}  // namespace korvelan_u
