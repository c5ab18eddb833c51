#include "platform/picture/jpeg.h"

#include "platform/files.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

extern "C" {
#include <jerror.h>
#include <jpeglib.h>
}

namespace platform::picture {

namespace {

// libjpeg reports errors through error_exit, which must not return; ours jumps back to the
// call that started the work. Warnings (level -1) end the work the same way, so a truncated or
// corrupt file fails instead of showing grey, except the few that lose no picture data (see
// HarmlessWarning). Trace messages are dropped, nothing is printed.
struct ErrorManager {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void Fail(j_common_ptr cinfo) {
  auto* e = reinterpret_cast<ErrorManager*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, e->message);
  std::longjmp(e->jump, 1);
}

void OnErrorExit(j_common_ptr cinfo) { Fail(cinfo); }

// Warnings about data around the picture, not in it: stray bytes between two markers (cameras
// and editors pad files so), an unknown JFIF version, Adobe colour transform or ICC profile
// chunk, and unusual scan parameters of a sequential file. The picture decodes whole.
bool HarmlessWarning(int code) {
  switch (code) {
    case JWRN_EXTRANEOUS_DATA:
    case JWRN_JFIF_MAJOR:
    case JWRN_ADOBE_XFORM:
    case JWRN_BOGUS_ICC:
    case JWRN_NOT_SEQUENTIAL:
      return true;
    default:
      return false;
  }
}

void OnEmitMessage(j_common_ptr cinfo, int level) {
  if (level < 0 && !HarmlessWarning(cinfo->err->msg_code)) Fail(cinfo);
}

void OnOutputMessage(j_common_ptr) {}

void InstallErrorManager(ErrorManager& e) {
  jpeg_std_error(&e.pub);
  e.pub.error_exit = OnErrorExit;
  e.pub.emit_message = OnEmitMessage;
  e.pub.output_message = OnOutputMessage;
  e.message[0] = '\0';
}

// A crafted progressive file can hold thousands of scans, each a pass over the whole picture.
constexpr int kMaxScans = 1000;
// Memory libjpeg may take for one picture (progressive files keep all coefficients).
constexpr long kMaxLibjpegMemory = 1024L * 1024L * 1024L;

struct ProgressGuard {
  jpeg_progress_mgr pub;
  int64_t pixels = 0;
};

// Whether scans passes over a picture of pixels exceed the work a picture may cost.
bool TooMuchWork(int64_t scans, int64_t pixels) {
  return scans > kMaxScans || (pixels > 0 && scans > kMaxJpegScanPixels / pixels);
}

void OnProgress(j_common_ptr cinfo) {
  if (!cinfo->is_decompressor) return;
  auto* d = reinterpret_cast<j_decompress_ptr>(cinfo);
  const auto* guard = reinterpret_cast<const ProgressGuard*>(cinfo->progress);
  if (TooMuchWork(d->input_scan_number, guard->pixels)) {
    auto* e = reinterpret_cast<ErrorManager*>(cinfo->err);
    std::snprintf(e->message, sizeof e->message, "too many scans");
    std::longjmp(e->jump, 1);
  }
}

// The number of scans (SOS markers) in a JPEG stream, counted by walking its markers: segments
// are skipped by their length and entropy-coded data up to the next marker that is neither a
// stuffed 0xFF nor a restart marker. Counting first lets a file whose scans would cost too much
// be refused before libjpeg allocates or decodes anything.
int64_t CountScans(const unsigned char* d, size_t n) {
  int64_t scans = 0;
  size_t i = 2;  // after SOI
  while (i + 1 < n) {
    if (d[i] != 0xFF || d[i + 1] == 0xFF) {  // stray or fill bytes between markers
      ++i;
      continue;
    }
    const unsigned char m = d[i + 1];
    i += 2;
    if (m == 0xD9) break;                                              // EOI
    if (m == 0x00 || m == 0x01 || (m >= 0xD0 && m <= 0xD7)) continue;  // no length
    if (i + 1 >= n) break;
    const size_t length = size_t(d[i]) << 8 | d[i + 1];
    if (length < 2) break;
    i += length;
    if (m != 0xDA) continue;
    ++scans;
    while (i + 1 < n) {
      const void* ff = std::memchr(d + i, 0xFF, n - i - 1);
      if (!ff) return scans;
      i = size_t(static_cast<const unsigned char*>(ff) - d);
      const unsigned char next = d[i + 1];
      if (next != 0x00 && !(next >= 0xD0 && next <= 0xD7)) break;
      i += 2;
    }
  }
  return scans;
}

// Everything the decoder touches lives here, outside the frame that calls setjmp, so nothing
// is lost or left undestroyed when libjpeg jumps back.
struct DecodeJob {
  const unsigned char* data = nullptr;
  unsigned long size = 0;
  int boxWidth = 0, boxHeight = 0;  // 0: full size
  JpegSize fullSize;
  QImage image;
  ErrorManager err;
  ProgressGuard progress;
  jpeg_decompress_struct cinfo;
};

bool RunDecode(DecodeJob* job) {
  jpeg_decompress_struct& cinfo = job->cinfo;
  cinfo.err = &job->err.pub;
  if (setjmp(job->err.jump) != 0) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  jpeg_create_decompress(&cinfo);
  cinfo.mem->max_memory_to_use = kMaxLibjpegMemory;
  job->progress.pub.progress_monitor = OnProgress;
  cinfo.progress = &job->progress.pub;
  jpeg_mem_src(&cinfo, job->data, job->size);
  jpeg_read_header(&cinfo, TRUE);
  const int64_t pixels = int64_t(cinfo.image_width) * int64_t(cinfo.image_height);
  if (cinfo.image_width == 0 || cinfo.image_height == 0 || pixels > kMaxJpegPixels) {
    std::snprintf(job->err.message, sizeof job->err.message, "picture too large");
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  // The work grows with scans x pixels: refuse what no real photograph needs before decoding;
  // OnProgress holds the same bound while the scans are read.
  job->progress.pixels = pixels;
  if (TooMuchWork(CountScans(job->data, job->size), pixels)) {
    std::snprintf(job->err.message, sizeof job->err.message, "too many scans");
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
  cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRX;
  job->fullSize = {int(cinfo.image_width), int(cinfo.image_height)};
  cinfo.scale_num = 1;
  cinfo.scale_denom = unsigned(JpegScaleDenominator(int(cinfo.image_width), int(cinfo.image_height),
                                                    job->boxWidth, job->boxHeight));
  cinfo.dct_method = JDCT_ISLOW;
  cinfo.do_fancy_upsampling = TRUE;
  cinfo.do_block_smoothing = TRUE;
  cinfo.quantize_colors = FALSE;
  jpeg_start_decompress(&cinfo);
  job->image = QImage(int(cinfo.output_width), int(cinfo.output_height), QImage::Format_RGB32);
  if (job->image.isNull()) {
    std::snprintf(job->err.message, sizeof job->err.message, "out of memory");
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  // CMYK rows come through a scratch row of libjpeg's pool, freed with the decoder.
  JSAMPARRAY scratch = nullptr;
  if (cmyk) {
    scratch = (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE,
                                         cinfo.output_width * 4, 1);
  }
  // Adobe's CMYK files store the samples inverted.
  const bool inverted = cinfo.saw_Adobe_marker;
  while (cinfo.output_scanline < cinfo.output_height) {
    const int y = int(cinfo.output_scanline);
    uchar* row = job->image.scanLine(y);
    if (!cmyk) {
      JSAMPROW rows[1] = {row};
      jpeg_read_scanlines(&cinfo, rows, 1);
      continue;
    }
    jpeg_read_scanlines(&cinfo, scratch, 1);
    auto* out = reinterpret_cast<Bgrx*>(row);
    const JSAMPLE* in = scratch[0];
    for (JDIMENSION x = 0; x < cinfo.output_width; ++x, in += 4) {
      int c = in[0], m = in[1], ye = in[2], k = in[3];
      if (!inverted) {
        c = 255 - c;
        m = 255 - m;
        ye = 255 - ye;
        k = 255 - k;
      }
      out[x] = Bgrx{uint8_t(ye * k / 255), uint8_t(m * k / 255), uint8_t(c * k / 255), 255};
    }
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return true;
}

struct EncodeJob {
  const QImage* image = nullptr;
  int quality = kJpegSaveQuality;
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  ErrorManager err;
  jpeg_compress_struct cinfo;
};

bool RunEncode(EncodeJob* job) {
  jpeg_compress_struct& cinfo = job->cinfo;
  cinfo.err = &job->err.pub;
  if (setjmp(job->err.jump) != 0) {
    jpeg_destroy_compress(&cinfo);
    return false;
  }
  jpeg_create_compress(&cinfo);
  jpeg_mem_dest(&cinfo, &job->buffer, &job->size);
  cinfo.image_width = JDIMENSION(job->image->width());
  cinfo.image_height = JDIMENSION(job->image->height());
  cinfo.input_components = 4;
  cinfo.in_color_space = JCS_EXT_BGRX;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, job->quality, TRUE);
  cinfo.dct_method = JDCT_ISLOW;
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    // libjpeg does not write through its row pointers.
    JSAMPROW rows[1] = {const_cast<JSAMPLE*>(job->image->constScanLine(int(cinfo.next_scanline)))};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  return true;
}

void SetError(QString* error, const char* message) {
  if (error) *error = QString::fromLatin1(message);
}

bool Decode(const QByteArray& data, int boxWidth, int boxHeight, Bitmap& out, JpegSize* fullSize,
            QString* error) {
  auto job = std::make_unique<DecodeJob>();
  InstallErrorManager(job->err);
  job->data = reinterpret_cast<const unsigned char*>(data.constData());
  job->size = static_cast<unsigned long>(data.size());
  job->boxWidth = boxWidth;
  job->boxHeight = boxHeight;
  if (!RunDecode(job.get())) {
    SetError(error, job->err.message);
    return false;
  }
  out.SetImage(job->image);
  if (fullSize) *fullSize = job->fullSize;
  return true;
}

}  // namespace

int JpegScaleDenominator(int width, int height, int boxWidth, int boxHeight) {
  if (boxWidth <= 0 || boxHeight <= 0) return 1;
  for (const int d : {8, 4, 2})
    if (int64_t(width) >= int64_t(d) * boxWidth || int64_t(height) >= int64_t(d) * boxHeight)
      return d;
  return 1;
}

bool DecodeJpeg(const QByteArray& data, Bitmap& out, QString* error) {
  return Decode(data, 0, 0, out, nullptr, error);
}

bool LoadJpegForBox(const QString& path, int boxWidth, int boxHeight, Bitmap& out,
                    JpegSize& fullSize, QString* error) {
  const std::optional<QByteArray> data = files::ReadBytes(path);
  if (!data) {
    SetError(error, "file cannot be read");
    return false;
  }
  return Decode(*data, boxWidth, boxHeight, out, &fullSize, error);
}

bool LoadJpeg(const QString& path, Bitmap& out, QString* error) {
  const std::optional<QByteArray> data = files::ReadBytes(path);
  if (!data) {
    SetError(error, "file cannot be read");
    return false;
  }
  return DecodeJpeg(*data, out, error);
}

std::optional<QByteArray> EncodeJpeg(const Bitmap& bitmap, int quality, QString* error) {
  if (bitmap.Empty()) {
    SetError(error, "no picture");
    return std::nullopt;
  }
  auto job = std::make_unique<EncodeJob>();
  InstallErrorManager(job->err);
  job->image = &bitmap.Image();
  job->quality = quality < 1 ? 1 : (quality > 100 ? 100 : quality);
  const bool ok = RunEncode(job.get());
  std::optional<QByteArray> result;
  if (ok) {
    result = QByteArray(reinterpret_cast<const char*>(job->buffer), qsizetype(job->size));
  } else {
    SetError(error, job->err.message);
  }
  std::free(job->buffer);
  return result;
}

bool SaveJpeg(const QString& path, const Bitmap& bitmap, int quality, QString* error) {
  const std::optional<QByteArray> data = EncodeJpeg(bitmap, quality, error);
  if (!data) return false;
  if (!files::WriteBytesAtomic(path, *data)) {
    SetError(error, "file cannot be written");
    return false;
  }
  return true;
}

}  // namespace platform::picture
