// The image control: picture at full size, plain, stretched or auto-sized, canvas, repaint.
#include "platform/files.h"
#include "platform/picture/image.h"
#include "platform/picture/jpeg.h"
#include "tests/platform/picture_support.h"
#include "tests/support/test_support.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

using namespace platform::picture;

namespace {

// Counts paint events and then hands them to Image, so the control still draws as usual while a
// test watches how often.
class CountingImage : public Image {
 public:
  using Image::Image;
  int paints = 0;

 protected:
  void paintEvent(QPaintEvent* e) override {
    ++paints;
    Image::paintEvent(e);
  }
};

// One colour for each corner, so a test can tell which source pixel it sees. Green at the lower
// left matters: that pixel gives the transparent colour.
Bitmap Quads() {
  Bitmap b(2, 2);
  b.SetPixelAt(0, 0, colors::Red);
  b.SetPixelAt(1, 0, colors::Blue);
  b.SetPixelAt(0, 1, colors::Green);
  b.SetPixelAt(1, 1, colors::Yellow);
  return b;
}

TEST(PictureImage, VisibleFlagOfANeverShownWindow) {
  QWidget window;
  // The window is the parent and deletes the control, so the test must not.
  Image* img = new Image(&window);
  // Visible() gives the control's own flag, while isVisible() of Qt is true only once the window
  // is on screen too. Code that asks before the window is shown needs the first.
  EXPECT_TRUE(img->Visible()) << "the window was never shown";
  EXPECT_FALSE(img->isVisible());
  img->SetVisible(false);
  EXPECT_FALSE(img->Visible());
  img->SetVisible(true);
  EXPECT_TRUE(img->Visible());
}

TEST(PictureImage, CanvasWithoutPictureMakesAWhiteOneOfTheControlSize) {
  Image img;
  // SetBounds takes left, top, width and height, unlike Rect, which takes right and bottom: the
  // control is 30 x 15.
  img.SetBounds(10, 20, 30, 15);
  EXPECT_FALSE(img.HasPicture());
  // Asking for the canvas is enough to create the picture. Later calls must return the same
  // canvas, or the red pen set here would be lost before the line is drawn.
  img.Canvas().pen.color = colors::Red;
  img.Canvas().MoveTo(0, 0);
  img.Canvas().LineTo(5, 0);
  ASSERT_TRUE(img.HasPicture());
  EXPECT_EQ(img.Picture().Width(), 30);
  EXPECT_EQ(img.Picture().Height(), 15);
  // LineTo leaves out its end point, so columns 0 to 4 are red and column 5 is still white.
  EXPECT_EQ(img.Picture().PixelAt(4, 0), colors::Red);
  EXPECT_EQ(img.Picture().PixelAt(5, 0), colors::White);
  img.ClearPicture();
  EXPECT_FALSE(img.HasPicture());
}

TEST(PictureImage, AutoSizeFollowsThePictureAndThePictureKeepsItsFullSize) {
  Image img;
  img.SetBounds(0, 0, 10, 10);
  img.SetPicture(Bitmap(40, 25));
  EXPECT_EQ(img.Width(), 10) << "no auto-size yet";
  EXPECT_EQ(img.Picture().Width(), 40) << "the picture is not cut to the control";
  // Switching auto-size on resizes at once to the picture already held; after that each new
  // picture resizes the control, as the 7 x 9 one does.
  img.SetAutoSize(true);
  EXPECT_EQ(img.Width(), 40);
  EXPECT_EQ(img.Height(), 25);
  img.SetPicture(Bitmap(7, 9));
  EXPECT_EQ(img.Width(), 7);
  Image other;
  other.AssignFrom(img);
  EXPECT_EQ(other.Picture().Height(), 9);
}

TEST(PictureImage, StretchedShowsNearestPixelsAndPlainShowsTopLeft) {
  Image img;
  img.SetBounds(0, 0, 8, 6);
  img.SetPicture(Quads());
  img.SetStretch(true);
  // The 2 x 2 picture in 8 x 6 pixels gives blocks of 4 x 3. The points checked lie around the
  // spot where all four meet, where smoothing would show first.
  const QImage shown = img.grab().toImage();
  ASSERT_EQ(shown.width(), 8);
  EXPECT_EQ(Color::FromQRgb(shown.pixel(0, 0)), colors::Red);
  EXPECT_EQ(Color::FromQRgb(shown.pixel(3, 2)), colors::Red);
  EXPECT_EQ(Color::FromQRgb(shown.pixel(4, 2)), colors::Blue);
  EXPECT_EQ(Color::FromQRgb(shown.pixel(4, 3)), colors::Yellow) << "no blended edge";
  EXPECT_EQ(Color::FromQRgb(shown.pixel(3, 3)), colors::Green);
  img.SetStretch(false);
  const QImage plain = img.grab().toImage();
  // Unstretched, (1, 1) is the picture's own lower right pixel; stretched it would still lie in
  // the red block.
  EXPECT_EQ(Color::FromQRgb(plain.pixel(1, 1)), colors::Yellow);
}

TEST(PictureImage, RepaintPaintsAtOnce) {
  QWidget window;
  window.resize(50, 50);
  CountingImage* img = new CountingImage(&window);
  img->SetBounds(0, 0, 20, 20);
  window.show();
  // Qt sends no paint events to a window that is not shown, so Repaint could not be counted before
  // this.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  img->SetPicture(Bitmap(20, 20));
  // Showing the window has already painted some number of times, so only the difference from here
  // on counts.
  const int before = img->paints;
  img->Canvas().FillRect(Rect{0, 0, 5, 5});
  img->Repaint();
  EXPECT_EQ(img->paints, before + 1) << "painted without running the event loop";
  // Nothing has changed since the last paint, yet Repaint paints again: it does not check whether
  // there is a need.
  img->Repaint();
  EXPECT_EQ(img->paints, before + 2);
}

TEST(PictureImage, LoadsAJpegAtFullSize) {
  const QString dir = testsupport::MakeTempFolder(QStringLiteral("imgjpeg"));
  const QString path = platform::files::JoinPath(dir, QStringLiteral("seite.jpg"));
  ASSERT_TRUE(SaveJpeg(path, picturetest::Gradient(90, 60)));
  Image img;
  img.SetAutoSize(true);
  ASSERT_TRUE(img.LoadJpeg(path));
  EXPECT_EQ(img.Width(), 90);
  EXPECT_EQ(img.Picture().Height(), 60);
  // The same path now holds text that is no JPEG, so the second load finds the file but cannot
  // decode it.
  testsupport::WriteFile(path, QByteArrayLiteral("kaputt"));
  QString error;
  EXPECT_FALSE(img.LoadJpeg(path, &error));
  EXPECT_EQ(img.Picture().Width(), 90) << "a failed load keeps the picture";
}

TEST(PictureImage, TransparentControlLeavesOutTheLowerLeftColour) {
  Image img;
  img.SetBounds(0, 0, 2, 2);
  img.SetPicture(Quads());
  img.SetTransparent(true);
  // The control passes its setting on to the picture, so the picture drawn on another canvas
  // leaves out green as well.
  EXPECT_EQ(img.Picture().TransparentColor(), colors::Green);
  Bitmap target(4, 4, colors::Black);
  target.Canvas().Draw(0, 0, img.Picture());
  EXPECT_EQ(target.PixelAt(0, 1), colors::Black);
  EXPECT_EQ(target.PixelAt(1, 1), colors::Yellow);
}

TEST(PictureImage, MouseHandlersGetControlPixels) {
  Image img;
  img.SetBounds(0, 0, 40, 30);
  img.SetPicture(Bitmap(4, 3));
  // Stretching enlarges the picture ten times. A click at (25, 12) falls on picture pixel (2, 1),
  // but the handlers get 25,12; a caller that wants picture pixels must convert them itself.
  img.SetStretch(true);
  std::vector<std::string> events;
  img.OnMouseDown = [&](Qt::MouseButton b, Qt::KeyboardModifiers, int x, int y) {
    events.push_back((b == Qt::RightButton ? "right down " : "left down ") + std::to_string(x) +
                     "," + std::to_string(y));
  };
  img.OnMouseUp = [&](Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
    events.push_back("up " + std::to_string(x) + "," + std::to_string(y));
  };
  img.OnClick = [&] { events.push_back("click"); };
  QTest::mouseClick(&img, Qt::RightButton, Qt::NoModifier, QPoint(25, 12));
  QTest::mouseClick(&img, Qt::LeftButton, Qt::NoModifier, QPoint(3, 4));
  // The right button sends down and up but no click. For the left button the click comes before
  // the up, so a click handler runs while the up handler is still to come.
  EXPECT_EQ(events, (std::vector<std::string>{"right down 25,12", "up 25,12", "left down 3,4",
                                              "click", "up 3,4"}));
}

}  // namespace
