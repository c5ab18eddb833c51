// The small routines of pack1_u over its index lists, and the reset of its unit state.

#include "player/pack1_u_roads.h"
#include "platform/text.h"

namespace pack1_u {

// Converts between the parallel lists in Pack and a vector of entries, so callers can take a copy,
// change it and store it back whole. The count is kept apart from the lists, and loops over them
// stop at whichever is shortest.
std::vector<ArchivEntry> ArchivEntries() {
  std::vector<ArchivEntry> entries;
  for (int i = 0;
       i < Pack.ArchivCount && i < Pack.ArchivNames.size() && i < Pack.ArchivParams.size(); ++i)
    entries.push_back({Pack.ArchivNames[i], Pack.ArchivParams[i]});
  return entries;
}

void SetArchivEntries(const std::vector<ArchivEntry>& entries) {
  Pack.ArchivNames.clear();
  Pack.ArchivParams.clear();
  for (const ArchivEntry& e : entries) {
    Pack.ArchivNames.append(e.Name);
    Pack.ArchivParams.append(e.Param);
  }
  Pack.ArchivCount = int(entries.size());
}

bool IsListed(const QString& name) {
  for (int i = 0; i < Pack.ArchivCount && i < Pack.ArchivNames.size(); ++i)
    if (platform::text::SameText(Pack.ArchivNames[i], name)) return true;
  return false;
}

QStringList ArchivListLines(const QStringList& listItems) {
  // The index file's name is indented by 12 spaces (8 + 4), the listed names by 8, with one blank
  // line between.
  const QString margin(8, QChar(' '));
  QStringList lines;
  lines.append(margin + QString(4, QChar(' ')) + Pack.ArchivName);
  lines.append(margin);
  for (const QString& item : listItems) lines.append(margin + item);
  return lines;
}

// Assigning a default PackState brings back its member initialisers, so ArchivName is "archiv.txt"
// again, not empty.
void ResetUnit() { Pack = {}; }

}  // namespace pack1_u
