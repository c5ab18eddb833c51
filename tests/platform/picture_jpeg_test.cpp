// JPEG through libjpeg: round trips, clean failures on bad files, safe saving.
#include "platform/files.h"
#include "platform/picture/bitmap.h"
#include "platform/picture/jpeg.h"
#include "tests/platform/picture_support.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstdlib>

extern "C" {
#include <jpeglib.h>
}

using namespace platform::picture;

namespace {

// A smooth picture (JPEG keeps such pictures close).
Bitmap Smooth(int w, int h) {
  Bitmap b(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      b.SetPixelAt(x, y, Color::Rgb(x * 255 / w, y * 255 / h, 128 + (x - y) * 64 / (w + h)));
    }
  }
  return b;
}

int MaxChannelError(const Bitmap& a, const Bitmap& b) {
  int worst = 0;
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) {
      const Color p = a.PixelAt(x, y), q = b.PixelAt(x, y);
      worst = std::max({worst, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
    }
  }
  return worst;
}

// A grey JPEG written with libjpeg directly (the system writes colour pictures only).
QByteArray GreyJpeg(int w, int h) {
  jpeg_compress_struct c;
  jpeg_error_mgr err;
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  unsigned char* buf = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&c, &buf, &size);
  c.image_width = JDIMENSION(w);
  c.image_height = JDIMENSION(h);
  c.input_components = 1;
  c.in_color_space = JCS_GRAYSCALE;
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, 95, TRUE);
  jpeg_start_compress(&c, TRUE);
  std::vector<JSAMPLE> row(size_t(w), 0);
  while (c.next_scanline < c.image_height) {
    for (int x = 0; x < w; ++x) row[size_t(x)] = JSAMPLE((x * 4 + int(c.next_scanline)) & 0xFF);
    JSAMPROW r[1] = {row.data()};
    jpeg_write_scanlines(&c, r, 1);
  }
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  QByteArray out(reinterpret_cast<const char*>(buf), qsizetype(size));
  std::free(buf);
  return out;
}

// A CMYK JPEG as libjpeg writes it: with the Adobe marker, samples stored inverted (255 = no
// ink), as Adobe's programs do.
QByteArray CmykJpeg(int w, int h, const uint8_t stored[4]) {
  jpeg_compress_struct c;
  jpeg_error_mgr err;
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  unsigned char* buf = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&c, &buf, &size);
  c.image_width = JDIMENSION(w);
  c.image_height = JDIMENSION(h);
  c.input_components = 4;
  c.in_color_space = JCS_CMYK;
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, 100, TRUE);
  jpeg_start_compress(&c, TRUE);
  std::vector<JSAMPLE> row(size_t(w) * 4);
  for (int x = 0; x < w; ++x) std::copy_n(stored, 4, row.begin() + x * 4);
  while (c.next_scanline < c.image_height) {
    JSAMPROW r[1] = {row.data()};
    jpeg_write_scanlines(&c, r, 1);
  }
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  QByteArray out(reinterpret_cast<const char*>(buf), qsizetype(size));
  std::free(buf);
  return out;
}

TEST(PictureJpeg, CmykPicturesAreRead) {
  struct Case {
    const char* why;
    uint8_t stored[4];
    Color expected;
  };
  const Case cases[] = {
      {"no ink is white", {255, 255, 255, 255}, colors::White},
      {"full magenta and yellow is red", {255, 0, 0, 255}, colors::Red},
      {"full black", {255, 255, 255, 0}, colors::Black},
  };
  for (const Case& c : cases) {
    Bitmap b;
    ASSERT_TRUE(DecodeJpeg(CmykJpeg(16, 8, c.stored), b)) << c.why;
    const Color got = b.PixelAt(7, 3);
    EXPECT_NEAR(got.r, c.expected.r, 3) << c.why;
    EXPECT_NEAR(got.g, c.expected.g, 3) << c.why;
    EXPECT_NEAR(got.b, c.expected.b, 3) << c.why;
  }
}

TEST(PictureJpeg, SavedAndLoadedKeepsSizeAndStaysClose) {
  const QString dir = testsupport::MakeTempFolder(QStringLiteral("jpeg"));
  const QString path = platform::files::JoinPath(dir, QStringLiteral("bild.jpg"));
  const Bitmap original = Smooth(123, 77);  // sizes that are no multiple of the block size
  ASSERT_TRUE(SaveJpeg(path, original));
  const QByteArray bytes = testsupport::ReadFile(path);
  ASSERT_GE(bytes.size(), 4);
  EXPECT_EQ(uchar(bytes[0]), 0xFF);
  EXPECT_EQ(uchar(bytes[1]), 0xD8);
  Bitmap loaded;
  QString error;
  ASSERT_TRUE(LoadJpeg(path, loaded, &error)) << error.toStdString();
  EXPECT_EQ(loaded.Width(), 123);
  EXPECT_EQ(loaded.Height(), 77);
  EXPECT_LE(MaxChannelError(original, loaded), 12);
  EXPECT_EQ(loaded.Row(5)[5].x, 255);
}

TEST(PictureJpeg, QualityChangesTheSizeOfTheFile) {
  const Bitmap noisy = picturetest::Gradient(64, 64);
  const auto q90 = EncodeJpeg(noisy, 90);
  const auto q30 = EncodeJpeg(noisy, 30);
  const auto q100 = EncodeJpeg(noisy, 100);
  ASSERT_TRUE(q90 && q30 && q100);
  EXPECT_LT(q30->size(), q90->size());
  EXPECT_LT(q90->size(), q100->size());
  EXPECT_EQ(kJpegSaveQuality, 90);
}

TEST(PictureJpeg, GreyPicturesAreRead) {
  Bitmap b;
  ASSERT_TRUE(DecodeJpeg(GreyJpeg(40, 20), b));
  EXPECT_EQ(b.Width(), 40);
  EXPECT_EQ(b.Height(), 20);
  const Color c = b.PixelAt(10, 3);
  EXPECT_EQ(c.r, c.g);
  EXPECT_EQ(c.g, c.b);
  EXPECT_NEAR(c.r, 43, 4);
}

TEST(PictureJpeg, BadFilesFailCleanlyAndLeaveTheBitmap) {
  const QByteArray good = *EncodeJpeg(Smooth(64, 48), 90);
  const QByteArray endedEarly = good.left(good.size() / 2) + QByteArray::fromHex("FFD9");
  struct Case {
    const char* why;
    QByteArray data;
  };
  const Case cases[] = {
      {"truncated to half", good.left(good.size() / 2)},
      {"truncated before the scan", good.left(200)},
      {"only the start marker", good.left(2)},
      {"a file of zeros", QByteArray(4096, '\0')},
      {"an empty file", QByteArray()},
      {"a text file", QByteArrayLiteral("Dies ist kein Bild.\r\n")},
      {"a PNG header", QByteArray::fromHex("89504E470D0A1A0A0000000D49484452")},
      {"scan cut short by an end marker", endedEarly},
  };
  for (const Case& c : cases) {
    Bitmap b(3, 2, colors::Red);
    QString error;
    EXPECT_FALSE(DecodeJpeg(c.data, b, &error)) << c.why;
    EXPECT_FALSE(error.isEmpty()) << c.why;
    EXPECT_EQ(b.Width(), 3) << c.why;
    EXPECT_EQ(b.PixelAt(0, 0), colors::Red) << c.why;
  }
  Bitmap b;
  EXPECT_FALSE(LoadJpeg(QStringLiteral("/nonexistent/none.jpg"), b));
}

TEST(PictureJpeg, WarningsAboutDataBesideThePictureDoNotRefuseIt) {
  const Bitmap original = Smooth(64, 48);
  const QByteArray good = *EncodeJpeg(original, 90);
  Bitmap reference;
  ASSERT_TRUE(DecodeJpeg(good, reference));
  const qsizetype sos = good.indexOf(QByteArray::fromHex("FFDA"));
  const qsizetype jfif = good.indexOf("JFIF");
  ASSERT_GT(sos, 0);
  ASSERT_GT(jfif, 0);
  QByteArray padded = good;
  padded.insert(sos, QByteArray::fromHex("123456"));  // stray bytes before the scan marker
  QByteArray newer = good;
  newer[jfif + 5] = 2;  // JFIF version 2.01
  struct Case {
    const char* why;
    QByteArray data;
  };
  for (const Case& c :
       {Case{"stray bytes between markers", padded}, Case{"an unknown JFIF version", newer}}) {
    Bitmap b;
    QString error;
    ASSERT_TRUE(DecodeJpeg(c.data, b, &error)) << c.why << ": " << error.toStdString();
    EXPECT_TRUE(picturetest::SamePixels(b, reference)) << c.why;
  }
  // A warning about the picture data still refuses the file.
  QByteArray cut = good.left(good.size() - 40);
  Bitmap b(3, 2, colors::Red);
  EXPECT_FALSE(DecodeJpeg(cut, b));
  EXPECT_EQ(b.Width(), 3);
}

TEST(PictureJpeg, HugeDeclaredSizesAreRefused) {
  QByteArray data = *EncodeJpeg(Smooth(16, 16), 90);
  // Patch the frame header (FF C0, length, precision, height, width) to 60000 x 60000.
  const qsizetype sof = data.indexOf(QByteArray::fromHex("FFC0"));
  ASSERT_GT(sof, 0);
  for (qsizetype at : {sof + 5, sof + 7}) {
    data[at] = char(0xEA);
    data[at + 1] = char(0x60);
  }
  Bitmap b;
  QString error;
  EXPECT_FALSE(DecodeJpeg(data, b, &error));
  EXPECT_TRUE(b.Empty());
}

// Writes entropy-coded bits, most significant first, with 0xFF bytes stuffed as FF 00.
class BitWriter {
 public:
  explicit BitWriter(QByteArray& out) : out_(out) {}
  void Put(uint32_t bits, int count) {
    for (int i = count - 1; i >= 0; --i) {
      acc_ = (acc_ << 1) | ((bits >> i) & 1u);
      if (++used_ == 8) Flush();
    }
  }
  // Pads the last byte with 1 bits, as the end of a scan is written.
  void End() {
    while (used_ != 0) Put(1, 1);
  }

 private:
  void Flush() {
    out_.append(char(acc_));
    if (acc_ == 0xFF) out_.append('\0');
    acc_ = 0;
    used_ = 0;
  }
  QByteArray& out_;
  uint32_t acc_ = 0;
  int used_ = 0;
};

void Segment(QByteArray& out, uint8_t marker, const QByteArray& body) {
  out.append(char(0xFF));
  out.append(char(marker));
  const int length = int(body.size()) + 2;
  out.append(char(length >> 8));
  out.append(char(length & 0xFF));
  out.append(body);
}

// A valid grey progressive JPEG of w x h with every coefficient zero (a flat grey picture) and
// 1 + 2 x bands scans: the DC scan, then for each AC coefficient 1..bands a first scan at
// bit 1 and its refinement. The AC scans are end-of-band runs, a few bytes each, so the file is
// small whatever the picture's size: a decompression bomb like those sent as show pictures.
QByteArray ProgressiveBomb(int w, int h, int bands) {
  QByteArray out = QByteArray::fromHex("FFD8");
  Segment(out, 0xDB, QByteArray(1, '\0') + QByteArray(64, '\1'));
  QByteArray sof = QByteArray::fromHex("08");
  for (int v : {h, w}) {
    sof.append(char(v >> 8));
    sof.append(char(v & 0xFF));
  }
  Segment(out, 0xC2, sof + QByteArray::fromHex("01011100"));
  // DC table 0: category 0 only, code "0". AC table 0: EOB0..EOB14 with the 4-bit codes 0..14.
  QByteArray dht =
      QByteArray::fromHex("00") + QByteArray(1, '\1') + QByteArray(15, '\0') + QByteArray(1, '\0');
  QByteArray acBits(16, '\0');
  acBits[3] = 15;
  dht += QByteArray::fromHex("10") + acBits;
  for (int r = 0; r <= 14; ++r) dht.append(char(r << 4));
  Segment(out, 0xC4, dht);
  const int64_t blocks = int64_t((w + 7) / 8) * ((h + 7) / 8);
  const auto scan = [&](int ss, int se, int ah, int al) {
    Segment(out, 0xDA, QByteArray::fromHex("010100") + char(ss) + char(se) + char(ah << 4 | al));
    BitWriter bits(out);
    if (ss == 0) {
      for (int64_t b = 0; b < blocks; ++b) bits.Put(0, 1);  // every DC difference 0
    } else {
      for (int64_t left = blocks; left > 0;) {  // end-of-band runs of up to 32767 blocks
        const int64_t run = std::min<int64_t>(left, 32767);
        int r = 0;
        while ((int64_t(2) << r) <= run) ++r;
        bits.Put(uint32_t(r), 4);
        bits.Put(uint32_t(run - (int64_t(1) << r)), r);
        left -= run;
      }
    }
    bits.End();
  };
  scan(0, 0, 0, 0);
  for (int k = 1; k <= bands; ++k) {
    scan(k, k, 0, 1);
    scan(k, k, 1, 0);
  }
  out.append(QByteArray::fromHex("FFD9"));
  return out;
}

TEST(PictureJpeg, ManyScansOfASmallPictureAreRead) {
  // 127 valid scans: the same file as the bomb below, at a size a photograph's work allows.
  Bitmap b;
  QString error;
  ASSERT_TRUE(DecodeJpeg(ProgressiveBomb(64, 48, 63), b, &error)) << error.toStdString();
  EXPECT_EQ(b.Width(), 64);
  EXPECT_EQ(b.Height(), 48);
  EXPECT_EQ(b.PixelAt(10, 10), Color::Rgb(128, 128, 128)) << "all coefficients zero: mid grey";
}

TEST(PictureJpeg, AProgressiveBombIsRefusedBeforeItIsDecoded) {
  // 7745 x 7745 passes the pixel limit and 127 scans pass the scan limit; together they cost
  // far more than any photograph (a hundred scans at the pixel limit).
  const QByteArray bomb = ProgressiveBomb(7745, 7745, 63);
  ASSERT_LT(bomb.size(), 200 * 1024) << "a small file";
  ASSERT_LT(int64_t(7745) * 7745, kMaxJpegPixels);
  ASSERT_GT(int64_t(127) * 7745 * 7745, kMaxJpegScanPixels);
  Bitmap b = picturetest::Gradient(3, 2);
  const Bitmap before = b;
  QString error;
  EXPECT_FALSE(DecodeJpeg(bomb, b, &error));
  EXPECT_EQ(error, QStringLiteral("too many scans"));
  EXPECT_EQ(b.Width(), 3) << "the bitmap is left as it was";
  EXPECT_EQ(MaxChannelError(b, before), 0);
}

TEST(PictureJpeg, FailedSaveLeavesAnExistingFileUntouched) {
  const QString dir = testsupport::MakeTempFolder(QStringLiteral("jpegsave"));
  const QString path = platform::files::JoinPath(dir, QStringLiteral("alt.jpg"));
  const QByteArray old = QByteArrayLiteral("old contents");
  testsupport::WriteFile(path, old);
  EXPECT_FALSE(SaveJpeg(path, Bitmap())) << "nothing to encode";
  EXPECT_EQ(testsupport::ReadFile(path), old);
  // A write that runs out of room (file size limit) fails and keeps the old file.
  struct rlimit saved;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  small.rlim_cur = 100;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool saved100 = SaveJpeg(path, picturetest::Gradient(200, 200));
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(saved100);
  EXPECT_EQ(testsupport::ReadFile(path), old);
  EXPECT_EQ(platform::files::ListFiles(dir), QStringList{QStringLiteral("alt.jpg")})
      << "no temporary file is left behind";
}

}  // namespace

TEST(PictureJpeg, ScaleForTheBoxIsTheLargestFractionThePictureStillCovers) {
  const struct {
    int w, h, boxW, boxH, denominator;
    const char* why;
  } cases[] = {
      {2400, 1800, 1200, 900, 2, "twice the box"},
      {2399, 1799, 1200, 900, 1, "just under twice the box"},
      {2400, 900, 1200, 900, 2, "twice as wide as the box: the width decides the fit"},
      {1000, 3600, 1200, 900, 4, "four times as high"},
      {4000, 3000, 1200, 900, 2, "3.3 times: halved, the fit scales the rest"},
      {9600, 7200, 1200, 900, 8, "eight times"},
      {20000, 15000, 1200, 900, 8, "no finer fraction than 1/8"},
      {1000, 750, 1200, 900, 1, "smaller than the box"},
      {2400, 1800, 0, 0, 1, "no box"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(JpegScaleDenominator(c.w, c.h, c.boxW, c.boxH), c.denominator) << c.why;
}

TEST(PictureJpeg, DecodingForABoxScalesLargePicturesAndTellsTheFullSize) {
  const QString dir = testsupport::MakeTempFolder(QStringLiteral("jpegbox"));
  const struct {
    int w, h, boxW, boxH, outW, outH;
  } cases[] = {
      {800, 600, 400, 300, 400, 300},
      {801, 601, 400, 300, 401, 301},  // libjpeg rounds the scaled size up: never below the fit
      {800, 600, 100, 75, 100, 75},
      {800, 600, 1200, 900, 800, 600},
  };
  for (const auto& c : cases) {
    const QString path = platform::files::JoinPath(dir, QStringLiteral("p.jpg"));
    ASSERT_TRUE(SaveJpeg(path, Smooth(c.w, c.h)));
    Bitmap out;
    JpegSize full;
    ASSERT_TRUE(LoadJpegForBox(path, c.boxW, c.boxH, out, full));
    EXPECT_EQ(out.Width(), c.outW) << c.w << " into " << c.boxW;
    EXPECT_EQ(out.Height(), c.outH) << c.w << " into " << c.boxW;
    EXPECT_EQ(full.width, c.w);
    EXPECT_EQ(full.height, c.h);
    EXPECT_EQ(out.Row(out.Height() - 1)[out.Width() - 1].x, 255);
  }
  Bitmap out;
  JpegSize full;
  EXPECT_FALSE(LoadJpegForBox(platform::files::JoinPath(dir, QStringLiteral("none.jpg")), 10, 10,
                              out, full));
}
