/*
 * Collects form life events into one list, through an observer that the first call installs once.
 */
#include "platform/testing/form_journal.h"

#include "platform/form.h"

namespace platform {

QStringList& FormJournal() {
  static QStringList journal;
  static const bool recording = [] {
    Form::SetLifeObserver([](const QString& event) { journal.append(event); });
    return true;
  }();
  (void)recording;
  return journal;
}

}  // namespace platform
