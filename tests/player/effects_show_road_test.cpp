// Transitions and media on the road of a real show: "gc" settings taking effect from the next
// page, the first transition page shown without fading, the cross-fade between later pages with
// the slide-show timer off, a video page stopped by the page turn, and the background sound
// replaced by a page sound and started again.
#include "platform/picture/image.h"
#include "platform/testing/fake_media.h"
#include "player/korvelan_u.h"
#include "player/korvelan_u_effects.h"
#include "player/korvelan_u_show.h"
#include "player/korvelan_u_showpage.h"
#include "player/korvelan_u_startup.h"
#include "tests/player/show_support.h"

#include <gtest/gtest.h>

#include <vector>

using namespace korvelan_u;
using showtest::JpegBytes;
using showtest::ShowScope;
namespace pic = platform::picture;
using platform::media::MediaState;

namespace {

bool Near(pic::Color a, pic::Color b) {
  return std::abs(a.r - b.r) < 8 && std::abs(a.g - b.g) < 8 && std::abs(a.b - b.b) < 8;
}

struct FrameWatch {
  std::vector<pic::Bitmap> frames;
  std::vector<bool> timerOn;
  FrameWatch() {
    OnTransitionFrame = [this](pic::Image* img) {
      frames.push_back(img->Picture());
      timerOn.push_back(Form1->Timer1->Enabled());
    };
  }
  ~FrameWatch() { OnTransitionFrame = nullptr; }
};

}  // namespace

TEST(EffectsShowRoad, CrossFadeFromTheSecondTransitionPageOn) {
  ShowScope s;
  s.BuildArchive({"a.jpg;Titel,gc,8,9", "b.jpg", "c.jpg", "d.jpg"},
                 {{"a.jpg", JpegBytes(300, 200, pic::colors::Red)},
                  {"b.jpg", JpegBytes(300, 200, pic::colors::Blue)},
                  {"c.jpg", JpegBytes(300, 200, pic::colors::Lime)},
                  {"d.jpg", JpegBytes(300, 200, pic::colors::Red)}});
  FrameWatch watch;
  s.PressStart();
  ASSERT_TRUE(Show.ShowActive);
  EXPECT_TRUE(Show.TransitionOn);
  EXPECT_EQ(Page.TransitionEffect, 8);
  EXPECT_EQ(Page.FadeSteps, 16) << "speed 9";
  EXPECT_TRUE(watch.frames.empty()) << "the gc page itself has no transition";
  Form1->Label4Click();
  EXPECT_TRUE(watch.frames.empty()) << "the first transition page of a run is not faded";
  Form1->Label4Click();
  ASSERT_EQ(watch.frames.size(), 17u);
  const int cx = Startup.TransitionW / 2, cy = Startup.TransitionH / 2;
  EXPECT_TRUE(Near(watch.frames.front().PixelAt(cx, cy), pic::colors::Blue));
  EXPECT_TRUE(Near(watch.frames.back().PixelAt(cx, cy), pic::colors::Lime));
  EXPECT_EQ(watch.frames.front().PixelAt(5, 5), pic::colors::Black) << "the page box around";
  ASSERT_TRUE(Show.SlideShowOn) << "gc on page 1 starts the automatic slide show";
  for (bool on : watch.timerOn) EXPECT_FALSE(on) << "no slide-show tick inside a transition";
  EXPECT_TRUE(Form1->Timer1->Enabled()) << "on again after the page";
  EXPECT_TRUE(Near(Form1->Image1->Picture().PixelAt(cx, cy), pic::colors::Lime));
}

TEST(EffectsShowRoad, VideoPageStoppedByThePageTurnAndSoundsReplaced) {
  ShowScope s(1920, 1080);
  s.BuildArchive({"a.jpg", "bild2.jpg", "film.wmv", "d.jpg"},
                 {{"a.jpg", JpegBytes(300, 200, pic::colors::Red)},
                  {"bild2.jpg", JpegBytes(300, 200, pic::colors::Blue)},
                  {"bild2.mp3", "ID3"},
                  {"film.wmv", "WMV"},
                  {"d.jpg", JpegBytes(300, 200, pic::colors::Lime)},
                  {"backsound.mp3", "ID3"}});
  s.PressStart();
  ASSERT_TRUE(Show.ShowActive);
  platform::media::FakeMediaPlayer& fake = *s.media().player();
  EXPECT_TRUE(fake.FileName().endsWith("/backsound.mp3"));
  fake.length = 100000;
  fake.FireLoaded();
  fake.SetPlayingPosition(40000);

  Form1->Label4Click();  // bild2.jpg with its page sound
  EXPECT_TRUE(fake.FileName().endsWith("/bild2.mp3"));
  EXPECT_EQ(fake.State(), MediaState::Playing);

  fake.calls.clear();
  Form1->Label4Click();  // film.wmv: the page sound is stopped, then the video starts
  EXPECT_TRUE(fake.FileName().endsWith("/film.wmv"));
  fake.length = 60000;
  fake.videoSize = QSize(1600, 900);
  fake.FireLoaded();
  EXPECT_EQ(Form1->Panel4->geometry(), QRect(500, 281, 920, 518));
  EXPECT_FALSE(Form1->Panel4->isHidden());
  fake.Pause();  // paused with the scroll bar or the Pause button

  fake.videoSize = QSize();
  Form1->Label4Click();  // d.jpg: the video is stopped and closed, the background sound again
  EXPECT_TRUE(Form1->Panel4->isHidden()) << "a paused video does not stay over the next page";
  EXPECT_TRUE(fake.FileName().endsWith("/backsound.mp3"));
  fake.length = 100000;
  fake.FireLoaded();
  EXPECT_EQ(fake.Position(), 0) << "from its beginning";
  EXPECT_EQ(fake.State(), MediaState::Playing);
}
