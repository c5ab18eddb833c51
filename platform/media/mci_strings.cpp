/*
 * Splits a command line into words, picks a handler by the first word and lets it drive the
 * recorder that belongs to the alias in the second. The handlers share one process-wide map of
 * aliases: OPEN adds an entry, CLOSE erases it, and the others work on the entry in place. SET
 * only stores a format, which reaches the recorder with the next RECORD. The map has no lock, so
 * calls must not overlap across threads.
 */
#include "platform/media/mci_strings.h"

#include "platform/files.h"
#include "platform/media/audio_recorder.h"
#include "platform/text.h"

#include <QStringList>

#include <map>
#include <memory>

namespace platform::media {
namespace {

struct Device {
  std::unique_ptr<AudioRecorder> recorder;
  WavFormat format = kVoiceFormat;
};

// The open aliases, by their upper-case name.
std::map<QString, Device>& Devices() {
  static std::map<QString, Device> devices;
  return devices;
}

MciResult Fail(const QString& why) { return {false, why}; }

// Words separated by blanks; a word in double quotes keeps its blanks.
QStringList SplitWords(const QString& command) {
  QStringList words;
  QString word;
  bool quoted = false, inWord = false;
  for (QChar c : command) {
    if (c == QChar('"')) {
      quoted = !quoted;
      // A quote begins a word even if nothing follows inside it, so a pair of quotes alone yields
      // an empty word, which SAVE rejects as a missing file name. Quotes in mid-word only protect
      // blanks: a"b c" becomes the single word ab c.
      inWord = true;
    } else if (c.unicode() <= 32 && !quoted) {
      if (inWord) words << word;
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  // The last word has no blank behind it; an unclosed quote also ends here, with the rest of the
  // line in its word.
  if (inWord) words << word;
  return words;
}

bool Is(const QString& word, const char* keyword) {
  return text::SameText(word, QString::fromLatin1(keyword));
}

// The device of words[1]; null when the alias is not open.
Device* Find(const QStringList& words) {
  // Handlers call this before checking their word count, so a bare verb must not reach words[1].
  // The pointer returned stays valid until the alias is erased, as map entries do not move.
  if (words.size() < 2) return nullptr;
  auto it = Devices().find(text::UpperCase(words[1]));
  return it == Devices().end() ? nullptr : &it->second;
}

MciResult NotOpen() { return Fail(QStringLiteral("Das Gerät ist nicht geöffnet.")); }

MciResult Open(const QStringList& w) {
  if (w.size() != 6 || !Is(w[1], "NEW") || !Is(w[2], "TYPE") || !Is(w[3], "WAVEAUDIO") ||
      !Is(w[4], "ALIAS"))
    return Fail(QStringLiteral("Unbekannter OPEN-Befehl."));
  const QString alias = text::UpperCase(w[5]);
  // Without this check the assignment below would replace the recorder of an open alias and lose
  // its recording.
  if (Devices().count(alias)) return Fail(QStringLiteral("Der Alias ist schon vergeben."));
  Devices()[alias] = Device{CreateRecorder(), kVoiceFormat};
  return {};
}

MciResult Set(const QStringList& w) {
  Device* d = Find(w);
  if (!d) return NotOpen();
  if (d->recorder->Recording()) return Fail(QStringLiteral("Die Aufnahme läuft."));
  // Items are applied to a copy, so an error in a later item leaves the stored format untouched.
  WavFormat f = d->format;
  int bytesPerSec = -1, alignment = -1;
  // Writes `out` even when the value is refused. With CHANNELS 0 the copy holds 0, but no other
  // branch matches the keyword, so the last one returns and the copy is discarded.
  auto number = [&w](int i, int& out) {
    if (i >= w.size()) return false;
    bool ok = false;
    out = w[i].toInt(&ok);
    return ok && out > 0;
  };
  // No step in the loop header: each accepted item moves i past its own words, three or two.
  for (int i = 2; i < w.size();) {
    // Accepted without effect, since no command here takes or returns a time.
    if (Is(w[i], "TIME") && i + 2 < w.size() && Is(w[i + 1], "FORMAT") &&
        (Is(w[i + 2], "MS") || Is(w[i + 2], "MILLISECONDS"))) {
      i += 3;
    } else if (Is(w[i], "FORMAT") && i + 2 < w.size() && Is(w[i + 1], "TAG") &&
               Is(w[i + 2], "PCM")) {
      f.floatSamples = false;
      i += 3;
    } else if (Is(w[i], "BITSPERSAMPLE") && number(i + 1, f.bitsPerSample)) {
      i += 2;
    } else if (Is(w[i], "CHANNELS") && number(i + 1, f.channels)) {
      i += 2;
    } else if (Is(w[i], "SAMPLESPERSEC") && number(i + 1, f.sampleRate)) {
      i += 2;
    } else if (Is(w[i], "BYTESPERSEC") && number(i + 1, bytesPerSec)) {
      i += 2;
    } else if (Is(w[i], "ALIGNMENT") && number(i + 1, alignment)) {
      i += 2;
    } else {
      return Fail(QStringLiteral("Unbekannte Einstellung: ") + w[i]);
    }
  }
  // Checked after all items are read, so their order does not matter. For 2 channels of 16 bits at
  // 44100 the alignment is 4 and BYTESPERSEC must be 176400; -1 marks a value that was not given.
  // The product is taken in 64 bits because a large rate could overflow an int.
  const int align = WavBlockAlign(f);
  if (align == 0) return Fail(QStringLiteral("Aufnahmeformat nicht möglich."));
  if ((alignment > 0 && alignment != align) ||
      (bytesPerSec > 0 && static_cast<long long>(bytesPerSec) != 1LL * f.sampleRate * align))
    return Fail(QStringLiteral("Die Angaben zum Aufnahmeformat widersprechen sich."));
  d->format = f;
  return {};
}

MciResult Record(const QStringList& w) {
  Device* d = Find(w);
  if (!d || w.size() != 2) return NotOpen();
  if (!d->recorder->Start(d->format)) return Fail(d->recorder->ErrorText());
  return {};
}

MciResult Stop(const QStringList& w) {
  Device* d = Find(w);
  if (!d || w.size() != 2) return NotOpen();
  // Stopping an idle recorder does nothing and still counts as success.
  d->recorder->Stop();
  return {};
}

MciResult Save(const QStringList& w) {
  Device* d = Find(w);
  if (!d) return NotOpen();
  if (w.size() != 3 || w[2].isEmpty()) return Fail(QStringLiteral("Kein Dateiname."));
  if (!d->recorder->Save(files::MapDrivePath(w[2])))
    return Fail(QStringLiteral("Die Aufnahme konnte nicht gespeichert werden."));
  return {};
}

MciResult Close(const QStringList& w) {
  Device* d = Find(w);
  if (!d || w.size() != 2) return NotOpen();
  // Erasing destroys the recorder, which stops its input; a recording not saved by then is lost.
  Devices().erase(text::UpperCase(w[1]));
  return {};
}

struct Command {
  const char* verb;
  MciResult (*run)(const QStringList& words);
};
constexpr Command kCommands[] = {
    {"OPEN", Open}, {"SET", Set},   {"RECORD", Record},
    {"STOP", Stop}, {"SAVE", Save}, {"CLOSE", Close},
};

}  // namespace

MciResult MciSendString(const QString& command) {
  const QStringList words = SplitWords(command);
  if (words.isEmpty()) return Fail(QStringLiteral("Kein Befehl."));
  for (const Command& c : kCommands)
    if (Is(words[0], c.verb)) return c.run(words);
  return Fail(QStringLiteral("Unbekannter Befehl: ") + words[0]);
}

void MciCloseAll() { Devices().clear(); }

}  // namespace platform::media
