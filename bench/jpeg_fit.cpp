// A 2400 x 1800 page picture read and fitted into the 1200 x 900 page box through the
// program's own road (LoadJpegForBox, then FitPictureInto as a transition page does), against
// libjpeg decoding the same file at full size in the same process, interleaved. For reference
// the road of a page without the box (full-size decode, then the same fit) is measured too.
#include "bench/interleave.h"
#include "platform/files.h"
#include "platform/picture/bitmap.h"
#include "platform/picture/canvas.h"
#include "platform/picture/image.h"
#include "platform/picture/jpeg.h"
#include "player/korvelan_u_fitpicture.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <vector>

extern "C" {
#include <jpeglib.h>
}

namespace {

using platform::picture::Bitmap;
using platform::picture::Color;

constexpr int kPictureW = 2400, kPictureH = 1800;
constexpr int kBoxW = 1200, kBoxH = 900;

// A photograph-like test picture: smooth gradients with fine stripes and a few shapes, so the
// encoder has real detail to code.
QString WriteTestFile() {
  Bitmap b(kPictureW, kPictureH);
  for (int y = 0; y < kPictureH; ++y) {
    platform::picture::Bgrx* row = b.Row(y);
    for (int x = 0; x < kPictureW; ++x) {
      const int stripe = ((x / 3 + y / 5) % 7) * 6;
      row[x].r = uint8_t((x * 255 / kPictureW + stripe) & 0xFF);
      row[x].g = uint8_t((y * 255 / kPictureH + stripe / 2) & 0xFF);
      row[x].b = uint8_t(((x ^ y) & 0x3F) + 96);
    }
  }
  auto& cv = b.Canvas();
  cv.brush.color = Color::Rgb(30, 160, 60);
  for (int i = 0; i < 12; ++i) cv.Ellipse(i * 190, 200 + i * 90, i * 190 + 400, 600 + i * 90);
  const QString file = platform::files::JoinPath(platform::files::PrivateTempDir(),
                                                 QStringLiteral("bench_page.jpg"));
  if (!platform::picture::SaveJpeg(file, b, platform::picture::kJpegSaveQuality)) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
    std::exit(1);
  }
  return file;
}

// libjpeg on its own: the file read and decoded at full size into rows of 4 bytes per pixel.
std::vector<unsigned char> peerRows;
void LibjpegDecode(const QString& file) {
  const QByteArray data = *platform::files::ReadBytes(file);
  jpeg_decompress_struct cinfo;
  jpeg_error_mgr err;
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(data.constData()),
               static_cast<unsigned long>(data.size()));
  jpeg_read_header(&cinfo, TRUE);
  cinfo.out_color_space = JCS_EXT_BGRX;
  jpeg_start_decompress(&cinfo);
  const size_t stride = size_t(cinfo.output_width) * 4;
  peerRows.resize(stride * cinfo.output_height);
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = peerRows.data() + stride * cinfo.output_scanline;
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
}

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const QString file = WriteTestFile();
  platform::picture::Image box;
  unsigned sink = 0;
  auto peer = [&](long n) {
    for (long i = 0; i < n; ++i) LibjpegDecode(file);
    sink += peerRows[peerRows.size() / 2];
  };
  const bench::Result r = bench::Interleave(
      [&](long n) {
        for (long i = 0; i < n; ++i) {
          Bitmap picture;
          platform::picture::JpegSize full;
          if (!platform::picture::LoadJpegForBox(file, kBoxW, kBoxH, picture, full)) std::exit(1);
          korvelan_u::FitPictureInto(picture, full.width, full.height, &box, kBoxW, kBoxH);
        }
        sink += box.Picture().Row(kBoxH / 2)[kBoxW / 2].g;
      },
      peer, 21, 0.1);
  const bench::Result whole = bench::Interleave(
      [&](long n) {
        for (long i = 0; i < n; ++i) {
          Bitmap picture;
          if (!platform::picture::LoadJpeg(file, picture)) std::exit(1);
          korvelan_u::FitPictureInto(picture, picture.Width(), picture.Height(), &box, kBoxW,
                                     kBoxH);
        }
        sink += box.Picture().Row(kBoxH / 2)[kBoxW / 2].g;
      },
      peer, 11, 0.1);
  std::printf("  (decoded whole and fitted: %s, %s of libjpeg's full-size decode)\n",
              bench::Time(whole.projectSeconds).c_str(), bench::TimeRatio(whole).c_str());
  bench::Report("JPEG 2400 x 1800 read and fitted to 1200 x 900", bench::Time(r.projectSeconds),
                bench::Time(r.peerSeconds) + " (libjpeg full-size decode, same process)",
                bench::TimeRatio(r), "<= 0.8x time", r.ratio <= 0.8);
  platform::files::DeleteFile(file);
  if (sink == 1) std::printf(" ");
  return 0;
}
