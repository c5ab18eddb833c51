// Resetting a unit puts every field of every concern back to its start value, also those that
// the old hand-written resets forgot.
#include "player/korvelan_u.h"
#include "player/korvelan_u_effects.h"
#include "player/korvelan_u_keys.h"
#include "player/korvelan_u_media.h"
#include "player/korvelan_u_show.h"
#include "player/korvelan_u_showpage.h"
#include "player/korvelan_u_startup.h"
#include "player/korvelan_u_textdialogs.h"
#include "player/pack1_u_roads.h"

#include <gtest/gtest.h>

// Each field is first given a value that differs from its expected start value, so a field that
// ResetUnit skips keeps the written value and fails its own expectation.
TEST(UnitReset, PlayerStateOfEveryConcernReturnsToItsStartValues) {
  using namespace korvelan_u;
  Show.ImageFormat = 3;
  Show.TransitionOnSaved = true;
  Show.PageCount = 12;
  Show.CaptionsOn = false;
  Page.PageJpegName = QStringLiteral("bild.jpg");
  Page.TransitionEffect = 2;
  Effects.WipeStepFactor = 4;
  Media.BackSoundEnabled = false;
  Startup.DefaultPageSize = QSize(1, 1);
  TextFiles.TextFileName = QStringLiteral("a.txt");
  // Even a callback that does nothing counts as set, so the EXPECT_FALSE on EndProgram passes only
  // when the callback itself has been dropped.
  EndProgram = [] {};
  Keys.BackSoundStopped = true;
  Page.MathPageKeysActive = true;
  ResetUnit();
  EXPECT_FALSE(Keys.BackSoundStopped);
  EXPECT_FALSE(Page.MathPageKeysActive);
  EXPECT_EQ(Show.ImageFormat, 0) << "was reset nowhere before";
  EXPECT_FALSE(Show.TransitionOnSaved) << "was reset nowhere before";
  EXPECT_EQ(Show.PageCount, 0);
  EXPECT_TRUE(Show.CaptionsOn);
  EXPECT_TRUE(Page.PageJpegName.isEmpty());
  // Several start values are not zero or false, such as 8 here, 1 for the step factor and 1200 x
  // 900 for the page size, so clearing everything to zero would not be a correct reset.
  EXPECT_EQ(Page.TransitionEffect, 8);
  EXPECT_EQ(Effects.WipeStepFactor, 1);
  EXPECT_TRUE(Media.BackSoundEnabled);
  EXPECT_EQ(Startup.DefaultPageSize, QSize(1200, 900));
  EXPECT_TRUE(TextFiles.TextFileName.isEmpty());
  EXPECT_FALSE(EndProgram);
}

TEST(UnitReset, PackerStateReturnsToItsStartValuesAndKeepsTheWindowsView) {
  pack1_u::PackView view;
  pack1_u::View = &view;
  pack1_u::Pack.ArchivName.clear();
  pack1_u::Pack.ShowMode = true;
  pack1_u::Pack.ArchivCount = 5;
  // With the directory emptied, the reset has to build all RsdRecordCount entries again; leaving
  // the size at 0 fails below.
  pack1_u::Pack.RsdDirectory.clear();
  pack1_u::ResetUnit();
  EXPECT_EQ(pack1_u::Pack.ArchivName, QStringLiteral("archiv.txt"));
  EXPECT_FALSE(pack1_u::Pack.ShowMode);
  EXPECT_EQ(pack1_u::Pack.ArchivCount, 0);
  EXPECT_EQ(pack1_u::Pack.RsdDirectory.size(), size_t(pack1_u::RsdRecordCount));
  EXPECT_EQ(pack1_u::View, &view) << "the window stays wired";
  // View is global and the view object is local to this test, so the pointer must be cleared
  // before it dangles.
  pack1_u::View = nullptr;
}
