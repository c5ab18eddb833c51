// Page turn: Ctrl+F1 in the program's main window (created by the program block) until the next
// 1200 x 900 picture page is painted, interleaved in one process with a bare Qt picture viewer
// turning to its next page (the same JPEG files read with QImage, drawn centred in a window of
// the same size). Pages without transitions, on a 1280 x 1024 screen.
#include "app/program.h"
#include "bench/interleave.h"
#include "platform/files.h"
#include "platform/picture/bitmap.h"
#include "platform/picture/jpeg.h"
#include "platform/screen.h"
#include "player/korvelan_u.h"
#include "player/korvelan_u_show.h"
#include "player/korvelan_u_showpage.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kScreenW = 1280, kScreenH = 1024;
constexpr int kPageW = 1200, kPageH = 900;
constexpr int kPages = 4;

// Four photograph-like pages, each with its own colours.
QStringList WritePages(const QString& dir) {
  QStringList names;
  for (int p = 0; p < kPages; ++p) {
    platform::picture::Bitmap b(kPageW, kPageH);
    for (int y = 0; y < kPageH; ++y) {
      platform::picture::Bgrx* row = b.Row(y);
      for (int x = 0; x < kPageW; ++x) {
        const int stripe = ((x / 3 + y / 5) % 7) * 6;
        row[x].r = uint8_t(x * 200 / kPageW + stripe + p * 13);
        row[x].g = uint8_t(y * 200 / kPageH + stripe + p * 29);
        row[x].b = uint8_t((x + y) * 100 / (kPageW + kPageH) + 96 + stripe);
      }
    }
    const QString name = QStringLiteral("seite%1.jpg").arg(p + 1);
    if (!platform::picture::SaveJpeg(platform::files::JoinPath(dir, name), b)) std::exit(1);
    names << name;
  }
  return names;
}

// Notes that a widget has painted.
class PaintSeen : public QObject {
 public:
  bool seen = false;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) seen = true;
    return false;
  }
};

// Presses and releases a key on target, then lets the events run until watched has painted
// and nothing more is waiting.
void TurnAndWait(QWidget* target, Qt::Key key, Qt::KeyboardModifiers mods, PaintSeen& watched) {
  watched.seen = false;
  QTest::keyPress(target, key, mods);
  QTest::keyRelease(target, key, mods);
  for (int i = 0; i < 10000 && !watched.seen; ++i) QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  if (!watched.seen) {
    std::fprintf(stderr, "no page was painted\n");
    std::exit(1);
  }
}

// The bare viewer: the page's picture read with QImage and drawn centred on black.
class Viewer : public QWidget {
 public:
  explicit Viewer(QStringList files) : files_(std::move(files)) { Load(); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    p.drawImage((width() - image_.width()) / 2, (height() - image_.height()) / 2, image_);
  }
  void keyReleaseEvent(QKeyEvent* e) override {
    if (e->key() == Qt::Key_F1 && e->modifiers() == Qt::ControlModifier) {
      page_ = (page_ + 1) % int(files_.size());
      Load();
      update();
    }
  }

 private:
  void Load() { image_ = QImage(files_[page_]); }
  QStringList files_;
  int page_ = 0;
  QImage image_;
};

// The off-screen platform's own screen is 800 x 600: the main window, maximised to it, would
// show the page in a smaller box with scroll bars. Both windows get the 1280 x 1024 screen the
// program is made for.
void UseScreenSizedOffscreenPlatform(const QTemporaryDir& dir) {
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  if (!platform.isEmpty() && platform != "offscreen") return;
  const QString config = dir.filePath(QStringLiteral("screen.json"));
  QFile f(config);
  if (!f.open(QIODevice::WriteOnly)) std::exit(1);
  f.write(QStringLiteral("{\"screens\": [{\"name\": \"bench\", \"x\": 0, \"y\": 0, \"width\": "
                         "%1, \"height\": %2, \"logicalDpi\": 96, \"logicalBaseDpi\": 96, "
                         "\"dpr\": 1}]}")
              .arg(kScreenW)
              .arg(kScreenH)
              .toUtf8());
  f.close();
  qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toUtf8());
}

}  // namespace

int main(int argc, char** argv) {
  const QTemporaryDir configDir;
  UseScreenSizedOffscreenPlatform(configDir);
  QApplication app(argc, argv);
  if (QGuiApplication::primaryScreen()->geometry().size() != QSize(kScreenW, kScreenH)) {
    std::fprintf(stderr, "the screen is not %d x %d\n", kScreenW, kScreenH);
    return 1;
  }
  platform::screen::SetOverride({kScreenW, kScreenH, 96});
  program::PrepareApplication();
  program::CreateWindows();
  Form1->show();

  const QString dir =
      platform::files::JoinPath(platform::files::PrivateTempDir(), QStringLiteral("bench_pages"));
  QDir().mkpath(dir);
  const QStringList names = WritePages(dir);
  QStringList paths;
  for (const QString& n : names) paths << platform::files::JoinPath(dir, n);

  korvelan_u::Show.ShowFolder = dir;
  Form1->RichEdit1->SetText(names.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
  if (!korvelan_u::OpenShowFolder()) {
    std::fprintf(stderr, "the show folder cannot be opened\n");
    return 1;
  }
  korvelan_u::ShowPage();
  PaintSeen ours;
  Form1->Image1->installEventFilter(&ours);

  Viewer viewer(paths);
  viewer.resize(kScreenW, kScreenH);
  viewer.show();
  PaintSeen peer;
  viewer.installEventFilter(&peer);
  QCoreApplication::processEvents();

  const bench::Result r = bench::Interleave(
      [&](long n) {
        for (long i = 0; i < n; ++i) TurnAndWait(Form1, Qt::Key_F1, Qt::ControlModifier, ours);
      },
      [&](long n) {
        for (long i = 0; i < n; ++i) TurnAndWait(&viewer, Qt::Key_F1, Qt::ControlModifier, peer);
      },
      21, 0.2);
  bench::Report("page turn to the next 1200 x 900 picture page", bench::Time(r.projectSeconds),
                bench::Time(r.peerSeconds) + " (bare Qt picture viewer)", bench::TimeRatio(r),
                "<= 1.1x time", r.ratio <= 1.1);
  Form1->Image1->removeEventFilter(&ours);
  for (const QString& p : paths) platform::files::DeleteFile(p);
  QDir().rmdir(dir);
  program::DestroyWindows();
  return 0;
}
