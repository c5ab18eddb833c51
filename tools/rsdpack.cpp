// rsdpack <folder> <output.rsd>: packs the folder by its "archiv.txt" into a show archive with
// the packer's own code (the files it lists, then the folder's other page files), no dialogs.

#include "platform/text.h"
#include "player/show/pack1_u_archive.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  platform::text::UseCNumericLocale();
  const QStringList args = QCoreApplication::arguments();
  if (args.size() != 3) {
    std::fputs("usage: rsdpack <folder> <output.rsd>\n", stderr);
    return 2;
  }
  const pack1_u::PackResult r = pack1_u::PackFolder(args[1], args[2]);
  if (r.status != pack1_u::PackStatus::Ok) {
    std::fprintf(stderr, "rsdpack: %s\n", pack1_u::PackFailureText(r).toLocal8Bit().constData());
    return 1;
  }
  std::printf("rsdpack: %s: %d files\n", args[2].toLocal8Bit().constData(), r.written);
  return 0;
}
