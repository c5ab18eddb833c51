// The window-free part of the page commands: the argument rule of the command table, the page
// sections of the section files, the dots of "line", the zoom plans and frames, the region of
// "izoom", the mosaic blocks and the size of a pasted picture.
#include "player/show/korvelan_u_pagecmd.h"

#include <gtest/gtest.h>

using namespace korvelan_u;
using platform::picture::Bitmap;
using platform::picture::Color;
using platform::picture::Rect;
namespace colors = platform::picture::colors;

namespace {

// SplitParamList fills a list passed by reference; returning it by value allows the split to be
// written inside a call.
ParamList Items(const QString& params) {
  ParamList items;
  SplitParamList(params, items);
  return items;
}

}  // namespace

TEST(ParsePageCommand, IntegerRunAndFurtherItem) {
  struct Case {
    const char* params;
    bool runs;
    // Counts only when runs is true. In the rows for unknown or missing words, Time is just a
    // filler.
    PageCommandWord word;
    std::vector<int> ints;
    const char* extra;
    const char* why;
  };
  using W = PageCommandWord;
  // The word is the second item, and each word demands an exact number of integers. Text, pip and
  // sc also need one non-blank item behind them, while a trailing item that is empty does no harm.
  const Case cases[] = {
      {"cap,img,1,2,50,10", true, W::Img, {1, 2, 50, 10}, "", "four integers"},
      {"cap, IMG ,1, 2 ,50,10", true, W::Img, {1, 2, 50, 10}, "", "word and items trimmed"},
      {"cap,img,1,2,50", false, W::Img, {}, "", "three integers are too few"},
      {"cap,img,1,2,50,10,3", false, W::Img, {}, "", "five are too many"},
      {"cap,img,1,x,50,10", false, W::Img, {}, "", "an item that is no integer"},
      {"cap,img,1,2,50,10,abc", false, W::Img, {}, "", "no further item after img's integers"},
      {"cap,img,1,2,50,10,", true, W::Img, {1, 2, 50, 10}, "", "an empty trailing item"},
      {"cap,text,20,1,10,30,Hallo Welt",
       true,
       W::Text,
       {20, 1, 10, 30},
       "Hallo Welt",
       "the text item follows the four integers"},
      {"cap,text,20,1,10,30,40,Hallo",
       false,
       W::Text,
       {},
       "",
       "the text command with five integer items does nothing"},
      {"cap,text,20,1,10,30", false, W::Text, {}, "", "text without its text"},
      {"cap,text,20,1,10,30, ", false, W::Text, {}, "", "a blank text is no text"},
      {"cap,pip,300,5,0,10,20,bild.jpg",
       true,
       W::Pip,
       {300, 5, 0, 10, 20},
       "bild.jpg",
       "pip: five integers and the file"},
      {"cap,sc,musik.mp3", true, W::Sc, {}, "musik.mp3", "sc: the sound file"},
      {"cap,sc", false, W::Sc, {}, "", "sc without a file"},
      {"cap,zoom,-150,20", true, W::Zoom, {-150, 20}, "", "a negative percent"},
      {"cap,line,1,0,0,0,100,0,10,0", true, W::Line, {1, 0, 0, 0, 100, 0, 10, 0}, "", "eight"},
      {"cap,rect,2,2,10,10,50,50", true, W::Rect, {2, 2, 10, 10, 50, 50}, "", "six"},
      {"cap,izoom,200,10,0,0,50,50,1", true, W::IZoom, {200, 10, 0, 0, 50, 50, 1}, "", "seven"},
      {"cap,blob,100", true, W::Blob, {100}, "", "one"},
      {"cap,time,0", true, W::Time, {0}, "", "time 0"},
      {"cap,time", false, W::Time, {}, "", "time without its value"},
      {"cap,wobble,1", false, W::Time, {}, "", "an unknown word"},
      {"cap,,1", false, W::Time, {}, "", "no word"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const std::optional<PageCommandCall> call = ParsePageCommand(Items(c.params));
    ASSERT_EQ(call.has_value(), c.runs) << c.params;
    // A rejected command has no word, integers or text to compare.
    if (!call) continue;
    EXPECT_EQ(call->word, c.word);
    // A row lists just the integers its word takes, and the loop runs over those.
    for (size_t i = 0; i < c.ints.size(); ++i) EXPECT_EQ(call->ints[i], c.ints[i]) << i;
    EXPECT_EQ(call->extra, QString::fromUtf8(c.extra));
  }
}

TEST(CommandColour, CodesZeroOneTwoAndOthers) {
  EXPECT_EQ(CommandColour(0), colors::Black);
  EXPECT_EQ(CommandColour(1), colors::Yellow);
  EXPECT_EQ(CommandColour(2), colors::Red);
  // Codes other than 1 and 2 fall back to black, negative ones included.
  EXPECT_EQ(CommandColour(3), colors::Black);
  EXPECT_EQ(CommandColour(-1), colors::Black);
}

// The result starts behind the "#" and ends before the next one, so it still begins with the page
// number: page 2 gives "2", a line break and the commands.
TEST(PageSectionText, FirstOccurrenceMissingMarkerAndUnclosed) {
  // The order matters: the search for "#1" is a plain text search, and "#10" in front of it
  // matches first.
  const QString text = QStringLiteral("#10\r\nzoom,110,5\r\n#1\r\nblob,100\r\n#2\r\ntime,0\r\n#");
  EXPECT_EQ(PageSectionText(text, 1), QStringLiteral("10\r\nzoom,110,5\r\n"))
      << "#10 before #1: page 1 finds the section of #10";
  EXPECT_EQ(PageSectionText(text, 2), QStringLiteral("2\r\ntime,0\r\n"));
  EXPECT_EQ(PageSectionText(QStringLiteral("first\r\nblob,50\r\n#5\r\n"), 3),
            QStringLiteral("first\r\nblob,50\r\n"))
      << "without the marker the section starts at the beginning";
  // The closing "#" is required even for the last section, which is why the text above ends with
  // one.
  EXPECT_EQ(PageSectionText(QStringLiteral("#4\r\nblob,50\r\n"), 4), QString())
      << "a section that no # closes is empty";
}

TEST(LineDot, HalfEvenRoundingAndStraightLines) {
  struct Case {
    QPoint from, to;
    int steps;
    // Dot k stands at index k - 1, since dots count from 1: the start point gets none and the last
    // dot lands on the end point.
    std::vector<QPoint> dots;
    const char* why;
  };
  const Case cases[] = {
      {{0, 0}, {10, 10}, 4, {{2, 2}, {5, 5}, {8, 8}, {10, 10}}, "2.5 gives 2, 7.5 gives 8"},
      {{0, 0},
       {100, 0},
       10,
       {{10, 0}, {20, 0}, {30, 0}, {40, 0}, {50, 0}, {60, 0}, {70, 0}, {80, 0}, {90, 0}, {100, 0}},
       "no dot at the start"},
      {{5, 0}, {5, 9}, 2, {{5, 4}, {5, 9}}, "vertical: x stays, 4.5 gives 4"},
      {{3, 3}, {3, 3}, 5, {}, "equal ends draw nothing"},
      {{0, 0}, {10, 0}, 0, {}, "no steps draw nothing"},
      {{0, 0}, {10, 0}, -3, {}, "negative steps draw nothing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // The count is 0 for equal ends and for steps of 0 or less, so the loop below does not call
    // LineDot with a step count it would have to divide by.
    const int n = LineDotCount(c.from, c.to, c.steps);
    ASSERT_EQ(n, int(c.dots.size()));
    // Dot k lies k/steps of the way along, with halves going to the even number: from 0 to 10 in 4
    // steps, 2.5 becomes 2 and 7.5 becomes 8.
    for (int k = 1; k <= n; ++k) EXPECT_EQ(LineDot(c.from, c.to, c.steps, k), c.dots[k - 1]) << k;
  }
}

TEST(ZoomPlans, ImageAndRegionRules) {
  // The sign gives the direction and the amount the factor: -150 means back, with 150 / 100 = 1.5.
  const ZoomPlan z = PlanImageZoom(-150, 20);
  EXPECT_TRUE(z.back);
  EXPECT_DOUBLE_EQ(z.factor, 1.5);
  EXPECT_EQ(z.steps, 20);
  EXPECT_EQ(PlanImageZoom(200, 0).steps, 1) << "steps below 1 become 1";
  // The two kinds of zoom treat bad step counts differently: the image zoom raises them to 1, the
  // region zoom replaces them with 100. A count of 1000 is still accepted, 1001 is not.
  EXPECT_EQ(PlanRegionZoom(200, 0).steps, 100) << "region zoom: steps 0 uses 100";
  EXPECT_EQ(PlanRegionZoom(200, 1001).steps, 100);
  EXPECT_EQ(PlanRegionZoom(200, 1000).steps, 1000);
  EXPECT_EQ(RegionZoomRepeats(11), 2) << "repeats 11 uses 2";
  EXPECT_EQ(RegionZoomRepeats(0), 2);
  EXPECT_EQ(RegionZoomRepeats(10), 10);
  EXPECT_DOUBLE_EQ(PlanRegionZoom(50000, 10).factor, 10.0) << "percent capped at 1000";
  // The limit applies to the amount without its sign, so -50000 also ends at factor 10 and still
  // runs backwards.
  const ZoomPlan back = PlanRegionZoom(-50000, 10);
  EXPECT_TRUE(back.back);
  EXPECT_DOUBLE_EQ(back.factor, 10.0);
}

// The scale moves evenly from 1 at frame 0 to the factor at the last frame. At frame 10 of 20 with
// factor 1.5 it is 1.25, so 200 x 100 becomes 250 x 125.
TEST(ZoomFrameSize, ScalesRoundsAndRefusesEmptyOrHuge) {
  const ZoomPlan z = PlanImageZoom(150, 20);
  EXPECT_EQ(ZoomFrameSize(200, 100, z, 0), QSize(200, 100));
  EXPECT_EQ(ZoomFrameSize(200, 100, z, 20), QSize(300, 150));
  EXPECT_EQ(ZoomFrameSize(200, 100, z, 10), QSize(250, 125));
  const ZoomPlan half = PlanImageZoom(50, 4);
  EXPECT_EQ(ZoomFrameSize(10, 10, half, 1), QSize(9, 9)) << "8.75 rounds to 9";
  // Factor 0 with a single step brings the scale to 0, and a frame without pixels is refused.
  EXPECT_EQ(ZoomFrameSize(10, 10, PlanImageZoom(0, 1), 1), std::nullopt) << "an empty frame";
  EXPECT_EQ(ZoomFrameSize(1200, 900, PlanImageZoom(100000, 1), 1), std::nullopt)
      << "a frame that is too large";
}

TEST(DrawZoomFrame, GrowsShrinksAndTheFirstFrameIsThePicture) {
  // Left half red, right half blue.
  Bitmap src(40, 20, colors::Red);
  for (int y = 0; y < 20; ++y)
    for (int x = 20; x < 40; ++x) src.SetPixelAt(x, y, colors::Blue);
  // The same frame bitmap serves all three sizes below, so DrawZoomFrame has to fit it to the
  // requested size on each call.
  Bitmap frame, dest(40, 20, colors::White);
  DrawZoomFrame(src, frame, QSize(40, 20), dest, QPoint(0, 0));
  EXPECT_EQ(dest.Image(), src.Image()) << "scale 1 copies the picture";
  // The frame is twice as large as the target and centred, so columns 20 to 59 of it are visible.
  // The colour change at its column 40 lands on target column 20.
  DrawZoomFrame(src, frame, QSize(80, 40), dest, QPoint(0, 0));
  EXPECT_EQ(dest.PixelAt(0, 0), colors::Red);
  EXPECT_EQ(dest.PixelAt(19, 10), colors::Red);
  EXPECT_EQ(dest.PixelAt(20, 10), colors::Blue) << "the centre stays the centre";
  EXPECT_EQ(dest.PixelAt(39, 19), colors::Blue);
  // A fresh white target is needed: the frame does not cover the margin, where the pixels of the
  // previous drawing would remain.
  Bitmap small(40, 20, colors::White);
  // 20 x 10 centred in 40 x 20 covers columns 10 to 29 and rows 5 to 14, so (29, 14) is the last
  // pixel inside and (30, 15) the first outside.
  DrawZoomFrame(src, frame, QSize(20, 10), small, QPoint(0, 0));
  EXPECT_EQ(small.PixelAt(0, 0), colors::White) << "a smaller frame leaves the margin";
  EXPECT_EQ(small.PixelAt(10, 5), colors::Red);
  EXPECT_EQ(small.PixelAt(29, 14), colors::Blue);
  EXPECT_EQ(small.PixelAt(30, 15), colors::White);
}

TEST(ZoomRegionRect, OrderedClippedAndEmpty) {
  // The extra parentheses keep the macro from splitting its arguments at the commas inside the
  // braces.
  EXPECT_EQ(ZoomRegionRect(10, 20, 30, 40, 100, 100), (Rect{10, 20, 30, 40}));
  EXPECT_EQ(ZoomRegionRect(30, 40, 10, 20, 100, 100), (Rect{10, 20, 30, 40})) << "put in order";
  // Clipping limits the corners to 0 and to the picture size: -50 becomes 0 and 500 becomes 100.
  EXPECT_EQ(ZoomRegionRect(-50, 90, 50, 500, 100, 100), (Rect{0, 90, 50, 100})) << "clipped";
  EXPECT_EQ(ZoomRegionRect(10, 10, 10, 50, 100, 100), std::nullopt) << "no width";
  EXPECT_EQ(ZoomRegionRect(200, 200, 300, 300, 100, 100), std::nullopt) << "outside";
}

TEST(Mosaic, GeometryAndBlockCounts) {
  // The block width is a twentieth of the picture width, so 19 pixels would give a block of width
  // 0.
  EXPECT_EQ(MosaicGeometryFor(19), std::nullopt) << "narrower than 20 pixels: nothing";
  const std::optional<MosaicGeometry> narrow = MosaicGeometryFor(40);
  ASSERT_TRUE(narrow);
  EXPECT_EQ(narrow->bw, 2);
  EXPECT_EQ(narrow->samples, 1) << "at least one sample below 80 pixels";
  const std::optional<MosaicGeometry> g = MosaicGeometryFor(1200);
  ASSERT_TRUE(g);
  // 1200 / 20 = 60 wide, and two thirds of that, 40, high.
  EXPECT_EQ(g->bw, 60);
  EXPECT_EQ(g->bh, 40);
  EXPECT_EQ(g->samples, 15);
  EXPECT_EQ(MosaicGeometryFor(60)->bh, 2) << "3 * 2/3 = 2";
  // Counts outside the accepted range are replaced by 500, and one block is added in each case: 5
  // gives 501, while 10 and 1000 are kept and give 11 and 1001.
  EXPECT_EQ(MosaicBlockCount(5, false), 501) << "count 5 uses 500";
  EXPECT_EQ(MosaicBlockCount(1000, false), 1001);
  EXPECT_EQ(MosaicBlockCount(1001, false), 501);
  // The halving comes before the extra block: 100 / 2 + 1 = 51.
  EXPECT_EQ(MosaicBlockCount(100, true), 51) << "halved on a fitted picture";
  EXPECT_EQ(MosaicBlockCount(10, false), 11);
}

TEST(Mosaic, SamplesStayInsideThePicture) {
  // A picture of one colour: every block at an edge or corner averages to that colour (a sample
  // outside the picture would read foreign memory).
  Bitmap b(100, 50, Color::Rgb(10, 200, 30));
  const MosaicGeometry g = *MosaicGeometryFor(b.Width());
  // A fixed seed makes each run draw the same positions, so a failure can be repeated.
  QRandomGenerator random(7);
  for (QPoint centre : {QPoint(0, 0), QPoint(99, 49), QPoint(0, 49), QPoint(99, 0)})
    for (int i = 0; i < 50; ++i)
      EXPECT_EQ(MosaicColour(b, centre, g, random), Color::Rgb(10, 200, 30)) << centre.x();
}

TEST(Mosaic, AveragesPerChannel) {
  // Two columns: black and white, many samples: the average lies strictly between.
  Bitmap b(400, 400, colors::Black);
  for (int y = 0; y < 400; ++y)
    for (int x = 200; x < 400; ++x) b.SetPixelAt(x, y, colors::White);
  const MosaicGeometry g = *MosaicGeometryFor(b.Width());
  // The seed matters here: a width of 400 gives 5 samples, and the strict limits below need at
  // least one on each side of column 200. Changing the seed or the order of the draws can put them
  // all on one side.
  QRandomGenerator random(3);
  const Color c = MosaicColour(b, QPoint(200, 200), g, random);
  EXPECT_GT(c.r, 0);
  EXPECT_LT(c.r, 255);
  // Black and white have equal channels, so averages taken over the same samples must stay equal
  // too.
  EXPECT_EQ(c.r, c.g);
  EXPECT_EQ(c.g, c.b);
  EXPECT_EQ(MosaicColour(b, QPoint(10, 10), g, random), colors::Black) << "all samples black";
}

TEST(PastedHeight, ProportionalRoundedAndRefused) {
  // The arguments are height, width and new width: 100 * 150 / 200 = 75.
  EXPECT_EQ(PastedHeight(100, 200, 150), 75);
  EXPECT_EQ(PastedHeight(5, 2, 1), 2) << "2.5 rounds to 2";
  EXPECT_EQ(PastedHeight(0, 200, 150), std::nullopt);
  EXPECT_EQ(PastedHeight(100, 0, 150), std::nullopt);
  // The result would be 1,000,000,000 pixels. The product on the way, 100000 * 100000, does not
  // even fit into a 32-bit int.
  EXPECT_EQ(PastedHeight(100000, 10, 100000), std::nullopt) << "too large";
}

TEST(FadeStepsForSpeed, SpeedTable) {
  // Entry 0 is a filler, so that the speed can serve as the index. From speed 1 on, the steps
  // halve after every second speed, down to 16 at speed 9.
  const int expected[10] = {0, 256, 256, 128, 128, 64, 64, 32, 32, 16};
  for (int s = 1; s <= 9; ++s) EXPECT_EQ(FadeStepsForSpeed(s), expected[s]) << s;
  // Speeds outside 1 to 9 give no value instead of the nearest entry.
  EXPECT_EQ(FadeStepsForSpeed(0), std::nullopt);
  EXPECT_EQ(FadeStepsForSpeed(10), std::nullopt);
}
