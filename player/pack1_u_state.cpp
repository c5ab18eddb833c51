// The unit variables of pack1_u and the small routines over its index lists.

#include "platform/text.h"
#include "player/show/pack1_u_archive.h"

namespace pack1_u {

// Holds the packer's state as separate namespace variables, with routines that turn the two index
// lists into entries and back, search them, lay out lines for printing and reset everything but
// View. ArchivNames and ArchivParams are parallel: position i in both describes one file, and
// ArchivCount says how many positions are in use.
bool AutoUnpack = false;
int PackIoFailed = 0;
QString ShowRoot;
QString ShowDir;
bool ShowMode = false;
QString PackStartDir;
QString PackCurDir;
QString RsdPath;
QString ArchivName = QStringLiteral("archiv.txt");
QString RsdName = QStringLiteral("show.rsd");
RsdDirectoryArray RsdDirectory = FreeDirectory();
QStringList ArchivNames;
QStringList ArchivParams;
int ArchivCount = 0;
QString IndexText;
PackView* View = nullptr;

std::vector<ArchivEntry> ArchivEntries() {
  std::vector<ArchivEntry> entries;
  // Stops at the shortest of the count and the two lists, so a count of 5 with 3 names yields at
  // most 3 entries.
  for (int i = 0; i < ArchivCount && i < ArchivNames.size() && i < ArchivParams.size(); ++i)
    entries.push_back({ArchivNames[i], ArchivParams[i]});
  return entries;
}

void SetArchivEntries(const std::vector<ArchivEntry>& entries) {
  ArchivNames.clear();
  ArchivParams.clear();
  for (const ArchivEntry& e : entries) {
    ArchivNames.append(e.Name);
    ArchivParams.append(e.Param);
  }
  // Taken from the same vector as the lists, which keeps all three in step.
  ArchivCount = int(entries.size());
}

bool IsListed(const QString& name) {
  for (int i = 0; i < ArchivCount && i < ArchivNames.size(); ++i)
    if (platform::text::SameText(ArchivNames[i], name)) return true;
  return false;
}

QStringList ArchivListLines(const QStringList& listItems) {
  const QString margin(8, QChar(' '));
  QStringList lines;
  lines.append(margin + QString(4, QChar(' ')) + ArchivName);
  lines.append(margin);
  for (const QString& item : listItems) lines.append(margin + item);
  return lines;
}

// Each variable is reset by hand, so a new one needs its own line here with the same start value
// as its definition.
void ResetUnit() {
  AutoUnpack = false;
  PackIoFailed = 0;
  ShowRoot.clear();
  ShowDir.clear();
  ShowMode = false;
  PackStartDir.clear();
  PackCurDir.clear();
  RsdPath.clear();
  ArchivName = QStringLiteral("archiv.txt");
  RsdName = QStringLiteral("show.rsd");
  RsdDirectory = FreeDirectory();
  ArchivNames.clear();
  ArchivParams.clear();
  ArchivCount = 0;
  IndexText.clear();
}

}  // namespace pack1_u
